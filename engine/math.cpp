// Quaternion construction and Euler conversion.
#include "engine/math.hpp"

#include <algorithm>

namespace engine {

Quat Quat::axis_angle(Vec3 axis, float degrees) {
    float len = axis.length();
    if (len == 0) return identity();
    float half = degrees * kDegToRad * 0.5f;
    float s = std::sin(half) / len;
    return {axis.x * s, axis.y * s, axis.z * s, std::cos(half)};
}

Quat Quat::euler(Vec3 d) {
    // z first, then x, then y: q = qy * qx * qz.
    return axis_angle({0, 1, 0}, d.y) * axis_angle({1, 0, 0}, d.x) * axis_angle({0, 0, 1}, d.z);
}

Quat Quat::normalized() const {
    float n = std::sqrt(x * x + y * y + z * z + w * w);
    if (n == 0) return identity();
    return {x / n, y / n, z / n, w / n};
}

static float wrap360(float deg) {
    float r = std::fmod(deg, 360.0f);
    if (r < 0) r += 360.0f;
    if (r >= 360.0f) r -= 360.0f;
    return r;
}

Vec3 Quat::to_euler() const {
    // Inverse of euler() for the y * x * z order.
    float sinx = 2.0f * (w * x - y * z);
    sinx = std::clamp(sinx, -1.0f, 1.0f);
    float ax, ay, az;
    if (std::fabs(sinx) > 0.9999995f) {
        // Gimbal lock: fold z into y.
        ax = std::copysign(90.0f, sinx);
        ay = std::atan2(2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z)) * kRadToDeg;
        az = 0;
        // atan2 form above gives the combined angle with the opposite sign convention.
        ay = -ay;
    } else {
        ax = std::asin(sinx) * kRadToDeg;
        ay = std::atan2(2.0f * (w * y + x * z), 1.0f - 2.0f * (x * x + y * y)) * kRadToDeg;
        az = std::atan2(2.0f * (w * z + x * y), 1.0f - 2.0f * (x * x + z * z)) * kRadToDeg;
    }
    return {wrap360(ax), wrap360(ay), wrap360(az)};
}

}  // namespace engine
