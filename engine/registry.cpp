// The script registry.
#include "engine/registry.hpp"

namespace engine {

void ScriptRegistry::add(std::string_view class_name, Factory make) { factories_[std::string(class_name)] = make; }

std::unique_ptr<Behaviour> ScriptRegistry::create(std::string_view class_name) const {
    auto it = factories_.find(class_name);
    return it == factories_.end() ? nullptr : it->second();
}

bool ScriptRegistry::knows(std::string_view class_name) const { return factories_.find(class_name) != factories_.end(); }

std::string_view ScriptRegistry::canonical(std::string_view class_name) const {
    auto it = factories_.find(class_name);
    return it == factories_.end() ? std::string_view{} : std::string_view(it->first);
}

std::vector<std::string_view> ScriptRegistry::names() const {
    std::vector<std::string_view> out;
    for (auto& [name, make] : factories_) out.push_back(name);
    return out;
}

}  // namespace engine
