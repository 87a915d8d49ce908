// Separating-axis tests for oriented boxes.
#include "engine/geometry.hpp"

#include <cmath>

#include "engine/components.hpp"
#include "engine/game_object.hpp"

namespace engine {

namespace {
// Turns a collider's size and offset into an oriented box in the xy plane, and tests such boxes
// against each other and against points. The trigger and pointer boxes are kept on the collider
// and worked out again only when their inputs change.
float dot2(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }

Box2 box_of(const BoxCollider& col, Vec2 size, Vec2 offset) {
    const Transform& t = col.game_object().transform();
    Vec3 s = t.lossy_scale();
    Quat r = t.rotation();
    Vec3 ax = r * Vec3{1, 0, 0};
    Vec3 ay = r * Vec3{0, 1, 0};
    Vec3 centre = t.transform_point({offset.x, offset.y, 0});
    Vec2 u{ax.x, ax.y}, v{ay.x, ay.y};
    // The flattened axis length is the foreshortening: turned 60 degrees about y, a box 2 wide at
    // scale 1 has ul = 0.5, so its half width is 2 * 0.5 * 0.5 = 0.5.
    float ul = std::sqrt(dot2(u, u)), vl = std::sqrt(dot2(v, v));
    // An axis seen end-on has length 0 and must not be divided by.
    if (ul > 0) u = u * (1 / ul);
    if (vl > 0) v = v * (1 / vl);
    // A box tilted out of the xy plane shows a shorter extent.
    return {{centre.x, centre.y}, u, v, std::fabs(size.x * s.x) * 0.5f * ul, std::fabs(size.y * s.y) * 0.5f * vl};
}
}  // namespace

// The box kept when its object has not moved and the collider kept its size and offset.
Box2 kept_box_of(const BoxCollider& col, Vec2 size, Vec2 offset, BoxCollider::KeptBox& kept) {
    const Transform& t = col.game_object().transform();
    if (kept.transform != &t || kept.moves != t.moves() || kept.size.x != size.x || kept.size.y != size.y ||
        kept.offset.x != offset.x || kept.offset.y != offset.y)
        kept = {&t, t.moves(), size, offset, box_of(col, size, offset)};
    return kept.box;
}

Box2 world_box(const BoxCollider& col) { return kept_box_of(col, col.size, col.offset, col.kept_world); }

Box2 pointer_box(const BoxCollider& col) {
    return col.pointer_size ? kept_box_of(col, *col.pointer_size, col.pointer_offset, col.kept_pointer) : world_box(col);
}

// Half the length of the box's shadow on the axis n.
float projected_radius(const Box2& b, Vec2 n) { return b.hu * std::fabs(dot2(b.u, n)) + b.hv * std::fabs(dot2(b.v, n)); }

// For two rectangles their four edge directions suffice: one axis with a gap proves them apart.
// Touching counts as overlap, as a centre distance of 2 does not exceed radii 1 + 1.
bool overlap(const Box2& a, const Box2& b) {
    Vec2 d = b.c - a.c;
    const Vec2 axes[4] = {a.u, a.v, b.u, b.v};
    for (Vec2 n : axes)
        if (std::fabs(dot2(d, n)) > projected_radius(a, n) + projected_radius(b, n)) return false;
    return true;
}

bool contains(const Box2& b, Vec2 p) {
    Vec2 d = p - b.c;
    return std::fabs(dot2(d, b.u)) <= b.hu && std::fabs(dot2(d, b.v)) <= b.hv;
}

}  // namespace engine
