// The script registry: each script class name of the scene data mapped to its factory.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/behaviour.hpp"

namespace engine {

class ScriptRegistry {
public:
    using Factory = std::unique_ptr<Behaviour> (*)();

    template <class T>
    void add(std::string_view class_name) {
        add(class_name, [] { return std::unique_ptr<Behaviour>(new T); });
    }
    void add(std::string_view class_name, Factory make);

    // nullptr for an unknown class.
    std::unique_ptr<Behaviour> create(std::string_view class_name) const;
    bool knows(std::string_view class_name) const;
    // The registered spelling of the name (lives as long as the registry).
    std::string_view canonical(std::string_view class_name) const;
    std::vector<std::string_view> names() const;

private:
    std::map<std::string, Factory, std::less<>> factories_;
};

}  // namespace engine
