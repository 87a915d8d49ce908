// Position, rotation and scale of a scene object in a parent hierarchy.
//
// A world value that was set directly is kept exactly as given and read back unchanged until the
// object or one of its parents moves: the game compares a few rest positions with float equality.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/math.hpp"

namespace engine {

class GameObject;

enum class Space { self, world };

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& game_object() const { return *owner_; }
    Transform* parent() const { return parent_; }
    const std::vector<Transform*>& children() const { return children_; }
    // Keeps the local values; the world values follow the new parent.
    void set_parent(Transform* parent);
    void detach_children_for_destruction() { children_.clear(); }
    // Room for this many children, when it is known how many come (a scene's reader).
    void reserve_children(std::size_t n) { children_.reserve(n); }

    Vec3 local_position() const { return local_pos_; }
    Quat local_rotation() const { return local_rot_; }
    Vec3 local_scale() const { return local_scale_; }
    void set_local_position(Vec3 p);
    void set_local_rotation(Quat q);
    void set_local_scale(Vec3 s);

    Vec3 position() const;
    Quat rotation() const;
    Vec3 lossy_scale() const;
    void set_position(Vec3 p);
    void set_rotation(Quat q);

    Vec3 euler_angles() const { return rotation().to_euler(); }
    Vec3 local_euler_angles() const { return local_rot_.to_euler(); }
    // Turns by Euler angles in degrees, about the object's own axes or the world's.
    void rotate(Vec3 euler_degrees, Space space = Space::self);

    // World point of a point given in this object's local frame.
    Vec3 transform_point(Vec3 local) const;

    // Changes whenever the world position, rotation or scale may have changed (also through a
    // parent), so that a cache of something placed by this transform knows when to look again.
    std::uint32_t moves() const { return moves_; }

private:
    friend class Runtime;
    void invalidate_world();
    void refresh_world() const;

    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 local_pos_{};
    Quat local_rot_{};
    Vec3 local_scale_{1, 1, 1};

    std::uint32_t moves_ = 0;
    mutable bool world_valid_ = false;
    mutable Vec3 world_pos_{};
    mutable Quat world_rot_{};
    mutable Vec3 world_scale_{1, 1, 1};
};

}  // namespace engine
