// The draggable-tool helpers.
#include "mechanics/draggable.hpp"

#include <algorithm>

#include "engine/game_object.hpp"
#include "engine/runtime.hpp"
#include "tween/tween.hpp"

namespace mechanics {

namespace {
// How far in front of the main camera a dragged tool is held, in world units.
constexpr float kDragDepth = 1;
}  // namespace

void store_pointer(const engine::Behaviour& tool, float& x, float& y) {
    engine::Vec2 p = tool.rt().pointer_position();
    x = p.x;
    y = p.y;
}

void follow_pointer(engine::Behaviour& tool, float x, float y, float screen_offset_y) {
    tool.transform().set_position(tool.rt().screen_to_world({x, y + screen_offset_y, kDragDepth}));
}

void put(engine::Transform& t, const Place& place) {
    if (place.coords == Coords::local)
        t.set_local_position(place.at);
    else
        t.set_position(place.at);
}

engine::Vec3 position_in(const engine::Transform& t, Coords coords) {
    return coords == Coords::local ? t.local_position() : t.position();
}

bool strictly_inside(const Window& w, engine::Vec3 p) {
    return p.x > w.left && p.x < w.right && p.y > w.bottom && p.y < w.top;
}

bool in_window(const engine::Transform& t, const Window& w) { return strictly_inside(w, position_in(t, w.coords)); }

void clamp_flat(engine::Transform& t, const Rect& r) {
    engine::Vec3 p = t.position();
    t.set_position({std::clamp(p.x, r.left, r.right), std::clamp(p.y, r.bottom, r.top), 0});
}

bool trigger_check(const engine::Behaviour& tool, const engine::BoxCollider& other, std::string_view target,
                   std::string_view own) {
    return other.game_object().name() == target && tool.name() == own;
}

bool poured(engine::GameObject& pour_animation) { return pour_animation.animator().enabled; }

bool hold_if_poured(engine::Transform& t, engine::GameObject& pour_animation, engine::Vec3 pour_position) {
    if (!poured(pour_animation)) return false;
    t.set_position(pour_position);
    return true;
}

void show_sprite(engine::GameObject& o, bool on) { o.sprite().enabled = on; }

void show_sprite(engine::GameObject* o, bool on) {
    if (o) show_sprite(*o, on);
}

void pause_attention(engine::Behaviour& motion) {
    motion.set_enabled(false);
    tween::pause(motion.game_object());
}

bool resume_attention_if_home(engine::Behaviour& motion, engine::Vec3 start) {
    if (!engine::same_position(motion.transform().position(), start)) return false;
    motion.set_enabled(true);
    tween::resume(motion.game_object());
    return true;
}

}  // namespace mechanics
