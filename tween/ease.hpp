// Easing curves: pure functions of normalised time in [0, 1] (clamped) giving the fraction of
// the way covered. Every curve gives 0 at 0 and 1 at 1; the back curves overshoot in between.
#pragma once

#include <string_view>

namespace tween {

using Ease = float (*)(float t);

float linear(float t);
float ease_in_back(float t);
float ease_out_back(float t);
float ease_in_out_back(float t);
float ease_in_quad(float t);
float ease_out_quad(float t);
float ease_in_out_quad(float t);
float ease_in_out_sine(float t);
float ease_out_bounce(float t);

// By the names the scenes use: "linear", "easeInBack", "easeOutBack", "easeInOutBack",
// "easeInQuad", "easeOutQuad", "easeInOutQuad", "easeInOutSine", "easeOutBounce".
// nullptr for an unknown name.
Ease ease_by_name(std::string_view name);

}  // namespace tween
