// What the parts of the scene reader share: reading a file, the JSON forms of vectors and colours,
// and the list of a file's faults, each naming the file and the place in it.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math.hpp"

namespace engine::scene_json {

using nlohmann::json;

// The largest scene file, build order or asset manifest read: some fifteen times the largest
// scene of the game.
constexpr std::size_t kMaxFileBytes = 1u << 20;
// How deep arrays and objects may nest in a scene file: each level of "children" takes two, so
// objects nest some thirty levels deep; the game's scenes use five.
constexpr int kMaxDepth = 64;

// Reads a regular file of at most kMaxFileBytes. False with `problem` saying what is wrong, to
// follow the file's name ("cannot be read: no such file", "is larger than 1 MiB").
bool read_file(const std::filesystem::path& file, std::string& out, std::string& problem);

// Parses a scene file's text once, refusing text longer than kMaxFileBytes, nesting deeper than
// kMaxDepth and numbers beyond single precision. False with `fault` saying what and where. When
// `stop` is given and turns true, the parse ends at its next value as a fault (a file read ahead on
// a worker that nobody will take).
bool parse(std::string_view text, json& out, std::string& fault, const std::atomic<bool>* stop = nullptr);

std::string in_quotes(std::string_view s);
// Whether two keys are the same text: lengths first, then letter by letter in place. Keys are
// short, and a reader compares each key with several; a call for each comparison cost more than
// the comparing.
inline bool same(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i]) return false;
    return true;
}
// The value of the key in j, or nullptr when j is no object or lacks the key: one lookup, and no
// text made for the key.
inline const json* member(const json& j, std::string_view key) {
    if (!j.is_object()) return nullptr;
    auto it = j.find(key);
    return it == j.end() ? nullptr : &*it;
}
// A whole number that an int holds.
bool read_int(const json& j, int& out);
// [x, y] or [x, y, z]; a missing z is fill_z.
bool read_vec3(const json& j, Vec3& out, float fill_z);
bool read_vec2(const json& j, Vec2& out);
// [r, g, b] or [r, g, b, a].
bool read_color(const json& j, Color& out);

// The faults of one scene file, as "<file>: <where>: <what>". A `where` is a text, or a function
// that makes it: most places are put into words only once a fault is told there.
class Faults {
public:
    Faults(std::string file, std::vector<std::string>& into) : file_(std::move(file)), errors_(&into) {}
    template <class Where>
    void add(const Where& where, std::string_view what) {
        std::string line = file_ + ": ";
        if constexpr (std::is_invocable_v<const Where&>) line += where();
        else line += where;
        line += ": ";
        line += what;
        errors_->push_back(std::move(line));
    }
    // A fault of the file as a whole.
    void add_file(const std::string& what) { errors_->push_back(file_ + ": " + what); }
    bool any() const { return !errors_->empty(); }
    const std::string& file() const { return file_; }

    // Calls each(key, value) for every key of the object j that is allowed; reports the others, and
    // a j that is no object. Keys are compared as views, length first, so a key costs a few integer
    // comparisons against the keys it is not.
    template <class Where, class F>
    void keys(const json& j, const Where& where, std::initializer_list<std::string_view> allowed, F&& each) {
        keys_at(j, where, allowed, [&each](std::size_t, std::string_view key, const json& v) { each(key, v); });
    }
    // The same, with the key's position among the allowed ones: each(position, key, value), for a
    // reader of many keys that would otherwise compare each key again to tell which it is.
    template <class Where, class F>
    void keys_at(const json& j, const Where& where, std::initializer_list<std::string_view> allowed, F&& each) {
        if (!j.is_object()) {
            add(where, "must be a JSON object");
            return;
        }
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string& key = it.key();
            auto found = std::find_if(allowed.begin(), allowed.end(), [&key](std::string_view a) { return same(a, key); });
            if (found == allowed.end()) {
                add(where, "unknown key " + in_quotes(key));
                continue;
            }
            each(std::size_t(found - allowed.begin()), std::string_view(key), *it);
        }
    }

private:
    std::string file_;
    std::vector<std::string>* errors_;
};

}  // namespace engine::scene_json
