// The script registry: each script class name of the scene data mapped to its factory, and whether
// the class handles trigger overlaps (only colliders of such scripts' objects, and what they touch,
// take part in the trigger phase).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/behaviour.hpp"

namespace engine {

class ScriptRegistry {
public:
    using Factory = std::unique_ptr<Behaviour> (*)();

    // A name registered already is refused (the first class keeps it) and noted in refused();
    // the answer says whether the class was added.
    template <class T>
    bool add(std::string_view class_name) {
        return add(class_name, [] { return std::unique_ptr<Behaviour>(new T); }, overrides_trigger_enter<T>);
    }
    // A factory alone does not tell whether its class handles triggers: it is taken to.
    bool add(std::string_view class_name, Factory make, bool hears_triggers = true);
    const std::vector<std::string>& refused() const { return refused_; }

    // Whether T (or a base of T other than Behaviour) declares on_trigger_enter.
    template <class T>
    static constexpr bool overrides_trigger_enter =
        !std::is_same_v<decltype(&T::on_trigger_enter), void (Behaviour::*)(BoxCollider&)>;

    // nullptr for an unknown class.
    std::unique_ptr<Behaviour> create(std::string_view class_name) const;
    // A new script of the class with the registered spelling of its name (which lives as long as
    // the registry), from one lookup; no script for an unknown class.
    struct Made {
        std::unique_ptr<Behaviour> script;
        std::string_view class_name;
    };
    Made make(std::string_view class_name) const;

private:
    struct Entry {
        Factory make;
        bool hears_triggers;
    };
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    // Hashed: a scene looks a class up for each of its scripts, among some two hundred classes.
    std::unordered_map<std::string, Entry, NameHash, std::equal_to<>> factories_;
    std::vector<std::string> refused_;
};

}  // namespace engine
