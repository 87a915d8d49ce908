// The draggable-tool helpers.
#include "mechanics/draggable.hpp"

#include <algorithm>

#include "engine/game_object.hpp"
#include "engine/geometry.hpp"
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

// The move comes first, because the reach check measures the collider where the tool now stands.
// Its correction changes x and y only, so the drag depth is kept.
void follow_pointer(engine::Behaviour& tool, float x, float y, float screen_offset_y) {
    tool.transform().set_position(tool.rt().screen_to_world({x, y + screen_offset_y, kDragDepth}));
    keep_within_reach(tool.game_object());
}

namespace {
// How far the range [low, high] must move to lie within [min, max]; centred when it is wider.
float shift_into(float low, float high, float min, float max) {
    // Tested first, since a range too wide to fit would be pushed out at one edge by being pulled
    // in at the other. With [-1, 9] in [0, 6] the shift is (0 + 6 + 1 - 9) / 2 = -1, giving [-2,
    // 8], centred on 3. A range that fits, such as [2, 5] in [0, 4], moves by 4 - 5 = -1.
    if (high - low > max - min) return (min + max - low - high) / 2;
    if (low < min) return min - low;
    if (high > max) return max - high;
    return 0;
}
}  // namespace

void keep_within_reach(engine::GameObject& tool) {
    const engine::BoxCollider* collider = tool.find_collider();
    if (!collider) return;
    engine::Runtime& rt = tool.runtime();
    engine::Box2 area = engine::pointer_box(*collider);
    // Half extents along the world axes, so that a turned box is measured by its upright bounds.
    float half_w = engine::projected_radius(area, {1, 0}), half_h = engine::projected_radius(area, {0, 1});
    const engine::Services& s = rt.services();
    // Screen y grows upwards here: the bottom strip raises the lower bound and the top strip
    // lowers the upper one.
    engine::Vec3 low = rt.screen_to_world({0, s.covered_bottom, 0});
    engine::Vec3 high = rt.screen_to_world({rt.screen_size().x, rt.screen_size().y - s.covered_top, 0});
    float dx = shift_into(area.c.x - half_w, area.c.x + half_w, low.x, high.x);
    float dy = shift_into(area.c.y - half_h, area.c.y + half_h, low.y, high.y);
    if (dx == 0 && dy == 0) return;
    engine::Vec3 p = tool.transform().position();
    // The shift was found for the collider's box but moves the object's own point, so an offset
    // between the two is kept.
    tool.transform().set_position({p.x + dx, p.y + dy, p.z});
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

// std::clamp needs left <= right and bottom <= top; a rectangle with swapped edges is undefined
// behaviour.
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

// The start is compared with the world position, so a rest place given in local coordinates must
// be converted before it is passed.
bool resume_attention_if_home(engine::Behaviour& motion, engine::Vec3 start) {
    if (!engine::same_position(motion.transform().position(), start)) return false;
    motion.set_enabled(true);
    tween::resume(motion.game_object());
    return true;
}

}  // namespace mechanics
