// A test script that writes down every engine call it receives, in order, in a shared journal.
#pragma once

#include <string>
#include <vector>

#include "engine/game_object.hpp"
#include "engine/runtime.hpp"

namespace testing_support {

inline std::vector<std::string>& journal() {
    static std::vector<std::string> lines;
    return lines;
}

struct probe : engine::Behaviour {
    int starts = 0;
    int enables = 0;
    std::string tag;  // set in the scene; defaults to the object's name

    void bind(engine::Binder& b) override {
        b.field("tag", tag);
        b.operation("ping", [this] { note("ping"); });
    }
    std::string who() const { return tag.empty() ? name() : tag; }
    void note(const std::string& what) const {
        journal().push_back(who() + ":" + what + "@" + std::to_string(rt().frame()));
    }
    void on_enable() override {
        ++enables;
        note("enable");
    }
    void on_start() override {
        ++starts;
        note("start");
    }
    void on_update() override { note("update"); }
    void on_mouse_down() override { note("down"); }
    void on_mouse_drag() override { note("drag"); }
    void on_mouse_up() override { note("up"); }
    void on_trigger_enter(engine::BoxCollider& other) override { note("trigger " + other.game_object().name()); }
};

// Lines of the journal without their frame, for one object ("a:") or one kind of call ("a:up").
inline std::vector<std::string> journal_of(const std::string& prefix) {
    std::vector<std::string> out;
    for (auto& l : journal()) {
        if (prefix.empty() || l.rfind(prefix, 0) != 0) continue;
        char next = l.size() > prefix.size() ? l[prefix.size()] : '@';
        if (prefix.back() == ':' || next == '@' || next == ' ') out.push_back(l.substr(0, l.find('@')));
    }
    return out;
}

}  // namespace testing_support
