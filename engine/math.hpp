// Small value types of the scene: vectors, rotations and colours, in single precision like the
// scene data, with the equality rules the game's checks rely on.
#pragma once

#include <cmath>

namespace engine {

struct Vec2 {
    float x = 0, y = 0;
    friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
    friend bool operator==(Vec2, Vec2) = default;
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend Vec3 operator-(Vec3 a) { return {-a.x, -a.y, -a.z}; }
    float sqr_length() const { return x * x + y * y + z * z; }
    float length() const { return std::sqrt(sqr_length()); }
    // Exact, component-wise; the game's own checks use same_position() instead.
    friend bool operator==(Vec3, Vec3) = default;
};

inline Vec3 scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
inline Vec3 lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }

// Two positions count as equal when the squared distance between them is below this bound.
inline constexpr float kPositionEpsilonSqr = 9.99999944e-11f;
inline bool same_position(Vec3 a, Vec3 b) { return (a - b).sqr_length() < kPositionEpsilonSqr; }

inline constexpr float kDegToRad = 0.017453292519943295f;
inline constexpr float kRadToDeg = 57.29577951308232f;

// A unit quaternion. Euler angles follow the usual game-engine order: a rotation by
// (x, y, z) degrees turns about z first, then x, then y.
struct Quat {
    float x = 0, y = 0, z = 0, w = 1;

    static Quat identity() { return {}; }
    static Quat axis_angle(Vec3 axis, float degrees);
    static Quat about_z(float degrees) { return axis_angle({0, 0, 1}, degrees); }
    static Quat euler(Vec3 degrees);

    // Angles in degrees, each in [0, 360).
    Vec3 to_euler() const;
    Quat normalized() const;

    friend Quat operator*(Quat a, Quat b) {
        return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
                a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
                a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x,
                a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
    }
    friend Vec3 operator*(Quat q, Vec3 v) {
        // v + 2w(q x v) + 2 q x (q x v)
        Vec3 u{q.x, q.y, q.z};
        Vec3 t{2 * (u.y * v.z - u.z * v.y), 2 * (u.z * v.x - u.x * v.z), 2 * (u.x * v.y - u.y * v.x)};
        return {v.x + q.w * t.x + (u.y * t.z - u.z * t.y), v.y + q.w * t.y + (u.z * t.x - u.x * t.z),
                v.z + q.w * t.z + (u.x * t.y - u.y * t.x)};
    }
    Quat inverse() const { return {-x, -y, -z, w}; }
    friend bool operator==(Quat, Quat) = default;
};

inline float dot(Quat a, Quat b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
// Two rotations count as equal when the dot product of their unit quaternions exceeds this.
inline constexpr float kRotationDotMin = 0.999999f;
inline bool same_rotation(Quat a, Quat b) { return dot(a, b) > kRotationDotMin; }

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    static Color white(float alpha) { return {1, 1, 1, alpha}; }
    friend bool operator==(Color, Color) = default;
};

}  // namespace engine
