// Objects found by their exact name: one array sorted by the names' hashes, made again in one go
// when a scene comes in, without an allocation for each object (a hash map's nodes and lists took
// a third of the work of putting a scene in). Objects of the same name keep the order they were
// added in.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

// The hash that objects are found by; an object works its own out once, when it is made.
inline std::size_t name_hash(std::string_view name) { return std::hash<std::string_view>{}(name); }

class NameIndex {
public:
    void clear() { entries_.clear(); }
    void reserve(std::size_t n) { entries_.reserve(n); }
    // Adds without ordering: call sort() once all are added. The name must live as long as the
    // entry (an object's own name); `hash` is its name_hash().
    void add(std::string_view name, std::size_t hash, GameObject* object) {
        entries_.push_back({hash, std::uint32_t(entries_.size()), name, object});
    }
    void sort() { std::sort(entries_.begin(), entries_.end(), Before{}); }
    // Adds in its place, after the objects of the same name.
    void insert(std::string_view name, std::size_t hash, GameObject* object) {
        Entry e{hash, std::uint32_t(entries_.size()), name, object};
        entries_.insert(std::upper_bound(entries_.begin(), entries_.end(), e, Before{}), e);
    }

    // Calls each(object) for the objects of that name in the order they were added, until it
    // answers true; answers the object it stopped at, or nullptr.
    template <class F>
    GameObject* find_if(std::string_view name, F&& each) const {
        const std::size_t h = name_hash(name);
        auto it = std::lower_bound(entries_.begin(), entries_.end(), h, [](const Entry& e, std::size_t key) { return e.hash < key; });
        for (; it != entries_.end() && it->hash == h; ++it)
            if (it->name == name && each(it->object)) return it->object;
        return nullptr;
    }
    GameObject* first(std::string_view name) const {
        return find_if(name, [](GameObject*) { return true; });
    }

private:
    struct Entry {
        std::size_t hash;
        std::uint32_t order;
        std::string_view name;
        GameObject* object;
    };
    // By hash, then (for the rare hashes two names share) by name, then in the order added.
    struct Before {
        bool operator()(const Entry& a, const Entry& b) const {
            if (a.hash != b.hash) return a.hash < b.hash;
            if (a.name != b.name) return a.name < b.name;
            return a.order < b.order;
        }
    };
    std::vector<Entry> entries_;
};

}  // namespace engine
