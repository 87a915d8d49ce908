// The motions recipe 3's steps ask of the tweening facility: every one of them works on the local
// values (relative to the object's parent) and plays once, so only the target, the time, the delay
// and the curve differ.
#pragma once

#include <string_view>

#include "engine/math.hpp"

namespace engine {
class GameObject;
}

namespace sugar_soap {

// The curves, by the facility's names.
inline constexpr std::string_view kLinear = "linear";
inline constexpr std::string_view kInBack = "easeInBack";
inline constexpr std::string_view kInOutBack = "easeInOutBack";

// Moves to `to` over `time` seconds, after `delay` seconds.
void move_local(engine::GameObject& o, engine::Vec3 to, float time, float delay, std::string_view ease = kLinear);
// Turns to `degrees` about z.
void rotate_local(engine::GameObject& o, float degrees, float time, float delay);
// Scales to `to`.
void scale_local(engine::GameObject& o, engine::Vec3 to, float time, float delay, std::string_view ease = kLinear);

}  // namespace sugar_soap
