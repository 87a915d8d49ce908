// Hierarchical transforms with cached world values.
#include "engine/transform.hpp"

#include <algorithm>

namespace engine {

// Computes world position, rotation and scale lazily: setters change the local values and mark the
// cached world values stale down the tree, and the next world read recomputes them, going up
// through the parents first. set_position and set_rotation work backwards from a world value to a
// local one, then keep the given value in the cache. An axis where the parent's scale is 0 gets
// local 0 instead of a division by zero.
static Vec3 safe_inverse_scale(Vec3 v, Vec3 s) {
    return {s.x != 0 ? v.x / s.x : 0, s.y != 0 ? v.y / s.y : 0, s.z != 0 ? v.z / s.z : 0};
}

void Transform::set_parent(Transform* parent) {
    if (parent_ == parent) return;
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    invalidate_world();
}

void Transform::invalidate_world() {
    ++moves_;
    // A stale leaf can stop here, but a stale parent still goes on, since the moves_ of its
    // descendants must rise too.
    if (!world_valid_ && children_.empty()) return;
    world_valid_ = false;
    for (Transform* c : children_) c->invalidate_world();
}

void Transform::refresh_world() const {
    if (world_valid_) return;
    if (!parent_) {
        world_pos_ = local_pos_;
        world_rot_ = local_rot_;
        world_scale_ = local_scale_;
    } else {
        Vec3 pp = parent_->position();
        Quat pr = parent_->rotation();
        Vec3 ps = parent_->lossy_scale();
        // With an unrotated parent at x = 1 and scale 2, local x = 3 gives 1 + 2 * 3 = 7.
        world_pos_ = pp + pr * engine::scale(ps, local_pos_);
        world_rot_ = pr * local_rot_;
        world_scale_ = engine::scale(ps, local_scale_);
    }
    world_valid_ = true;
}

void Transform::set_local_position(Vec3 p) {
    local_pos_ = p;
    invalidate_world();
}

void Transform::set_local_rotation(Quat q) {
    local_rot_ = q;
    invalidate_world();
}

void Transform::set_local_scale(Vec3 s) {
    local_scale_ = s;
    invalidate_world();
}

Vec3 Transform::position() const {
    refresh_world();
    return world_pos_;
}

Quat Transform::rotation() const {
    refresh_world();
    return world_rot_;
}

Vec3 Transform::lossy_scale() const {
    refresh_world();
    return world_scale_;
}

void Transform::set_position(Vec3 p) {
    if (parent_) {
        Vec3 rel = parent_->rotation().inverse() * (p - parent_->position());
        local_pos_ = safe_inverse_scale(rel, parent_->lossy_scale());
    } else {
        local_pos_ = p;
    }
    // Fills the whole cache before one value is overwritten; were it left stale, the next read
    // would recompute the position and lose p. Only the children are invalidated, for the same
    // reason.
    refresh_world();
    for (Transform* c : children_) c->invalidate_world();
    ++moves_;
    world_pos_ = p;  // read back exactly as set
}

void Transform::set_rotation(Quat q) {
    local_rot_ = parent_ ? parent_->rotation().inverse() * q : q;
    refresh_world();
    for (Transform* c : children_) c->invalidate_world();
    ++moves_;
    world_rot_ = q;
}

void Transform::rotate(Vec3 euler_degrees, Space space) {
    Quat r = Quat::euler(euler_degrees);
    // Multiplying on the right turns about the object's own axes, on the left about the world's;
    // normalizing keeps rounding errors from building up over many turns.
    if (space == Space::self)
        set_local_rotation((local_rot_ * r).normalized());
    else
        set_rotation((r * rotation()).normalized());
}

Vec3 Transform::transform_point(Vec3 local) const {
    return position() + rotation() * engine::scale(lossy_scale(), local);
}

}  // namespace engine
