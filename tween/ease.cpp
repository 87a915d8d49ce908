// The easing curves. The back curves use the usual overshoot constant 1.70158 (and 1.70158 *
// 1.525 for the in-out form).
#include "tween/ease.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

namespace tween {

namespace {
constexpr float kBack = 1.70158f;
// The larger constant makes up for each half of the in-out curve being drawn at half height.
constexpr float kBackInOut = kBack * 1.525f;
constexpr float kPi = 3.14159265358979f;
float clamp01(float t) { return std::clamp(t, 0.0f, 1.0f); }
}  // namespace

float linear(float t) { return clamp01(t); }

// Below zero until t is about 0.63: at 0.5 it gives 0.25 * (1.35079 - 1.70158), about -0.088. The
// return at 1 avoids a rounding error at the end.
float ease_in_back(float t) {
    t = clamp01(t);
    if (t >= 1) return 1;
    return t * t * ((kBack + 1) * t - kBack);
}

// The in curve turned round, 1 - in(1 - t), so 0.5 gives about 1.088.
float ease_out_back(float t) {
    t = clamp01(t);
    if (t >= 1) return 1;
    float u = t - 1;
    return u * u * ((kBack + 1) * u + kBack) + 1;
}

float ease_in_out_back(float t) {
    t = clamp01(t);
    if (t >= 1) return 1;
    float u = t * 2;
    if (u < 1) return 0.5f * (u * u * ((kBackInOut + 1) * u - kBackInOut));
    // Now u runs from -1 to 0. At -1 the formula gives 0.5, where the first half ends.
    u -= 2;
    return 0.5f * (u * u * ((kBackInOut + 1) * u + kBackInOut) + 2);
}

float ease_in_quad(float t) {
    t = clamp01(t);
    return t * t;
}

float ease_out_quad(float t) {
    t = clamp01(t);
    return t * (2 - t);
}

float ease_in_out_quad(float t) {
    t = clamp01(t);
    return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
}

float ease_in_out_sine(float t) {
    t = clamp01(t);
    if (t >= 1) return 1;
    return 0.5f * (1 - std::cos(kPi * t));
}

float ease_out_bounce(float t) {
    t = clamp01(t);
    if (t >= 1) return 1;
    if (t < 1 / 2.75f) return 7.5625f * t * t;
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

// The match is exact, capitals included. Callers must test for nullptr before calling the result.
Ease ease_by_name(std::string_view name) {
    static constexpr std::pair<std::string_view, Ease> curves[] = {
        {"linear", linear},
        {"easeInBack", ease_in_back},
        {"easeOutBack", ease_out_back},
        {"easeInOutBack", ease_in_out_back},
        {"easeInQuad", ease_in_quad},
        {"easeOutQuad", ease_out_quad},
        {"easeInOutQuad", ease_in_out_quad},
        {"easeInOutSine", ease_in_out_sine},
        {"easeOutBounce", ease_out_bounce},
    };
    for (auto& [n, f] : curves)
        if (n == name) return f;
    return nullptr;
}

}  // namespace tween
