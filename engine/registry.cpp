// The script registry.
#include "engine/registry.hpp"

namespace engine {

// Maps class names to factories and builds scripts from them: the first factory added under a name
// stays, and make() also copies its trigger flag onto each new script.
bool ScriptRegistry::add(std::string_view class_name, Factory make, bool hears_triggers) {
    auto [it, fresh] = factories_.emplace(std::string(class_name), Entry{make, hears_triggers});
    if (!fresh) refused_.emplace_back(class_name);
    return fresh;
}

std::unique_ptr<Behaviour> ScriptRegistry::create(std::string_view class_name) const { return make(class_name).script; }

ScriptRegistry::Made ScriptRegistry::make(std::string_view class_name) const {
    auto it = factories_.find(class_name);
    if (it == factories_.end()) return {};
    std::unique_ptr<Behaviour> script = it->second.make();
    script->hears_triggers_ = it->second.hears_triggers;
    // Returns the map's own key, which stays put when the table grows.
    return {std::move(script), it->first};
}

}  // namespace engine
