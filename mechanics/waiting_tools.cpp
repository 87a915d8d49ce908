// Reading from the scene which tools wait for the child.
#include "mechanics/waiting_tools.hpp"

#include "engine/game_object.hpp"
#include "engine/geometry.hpp"
#include "mechanics/idle_hint.hpp"

namespace mechanics {

namespace {
// Judges a tool by what the scene shows: how long its position has not changed, whether its parts
// let the child use it, and where a finger would take it. The stillness times are the only state
// kept, matched to tools by their place in the list, so the list's order must hold from frame to
// frame.
constexpr double kStillFor = 0.25;
}

void ToolStillness::follow(double now, const std::vector<engine::GameObject*>& tools) {
    seen_.resize(tools.size());
    for (std::size_t i = 0; i < tools.size(); ++i) {
        if (!tools[i]) continue;
        engine::Vec3 at = tools[i]->transform().position();
        // Only a change of place restarts the clock: a tool that last moved at 2.0 has come in
        // from 2.25 on.
        if (!engine::same_position(at, seen_[i].at)) seen_[i] = {at, now};
    }
}

bool ToolStillness::has_come_in(std::size_t i, double now) const {
    return i < seen_.size() && now - seen_[i].still_since >= kStillFor;
}

bool ready_for_child(const engine::GameObject& tool) {
    if (!tool.active()) return false;
    const idle_hint_step* step = tool.find_script<idle_hint_step>();
    if (!step || !step->enabled()) return false;
    const engine::BoxCollider* c = tool.find_collider();
    if (!c || !c->enabled) return false;
    const engine::GameObject* done = step->done_with;
    return !(done && done->find_animator() && done->find_animator()->enabled);
}

engine::Vec3 grab_point(const engine::GameObject& tool) {
    engine::Vec3 at = tool.transform().position();
    const engine::BoxCollider* c = tool.find_collider();
    if (!c) return at;
    engine::Box2 area = engine::pointer_box(*c);
    if (engine::contains(area, {at.x, at.y})) return at;
    // The area is flat, so the depth stays the tool's own.
    return {area.c.x, area.c.y, at.z};
}

}  // namespace mechanics
