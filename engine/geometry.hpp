// Oriented boxes in the xy plane: the colliders' shapes for presses and trigger overlaps.
// Depth is ignored.
#pragma once

#include "engine/math.hpp"

namespace engine {

struct BoxCollider;

struct Box2 {
    Vec2 c{}, u{1, 0}, v{0, 1};  // centre and unit axes
    float hu = 0, hv = 0;        // half extents along u and v
};

// The collider's trigger box in world space, turned and scaled with its object.
Box2 world_box(const BoxCollider& collider);
// The box a press must fall in: the pointer area where the collider has one, else the trigger box.
Box2 pointer_box(const BoxCollider& collider);
// Half the width of the box projected on the unit axis n.
float projected_radius(const Box2& b, Vec2 n);
// Boxes that touch on an edge overlap.
bool overlap(const Box2& a, const Box2& b);
bool contains(const Box2& b, Vec2 p);

}  // namespace engine
