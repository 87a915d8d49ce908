// The tweening facility: moves, rotations and scalings of one object over time, asked for with a
// table of named parameters.
//
//     tween::move_to(obj, {{"x", 2.0f}, {"y", 4.0f}, {"time", 1.0f}, {"easetype", "easeInOutBack"}});
//
// Parameter names (any other name is logged once and ignored):
//   "x", "y", "z"   target position components (move to), target angles in degrees (rotate to),
//                   amounts in whole turns (rotate by), target scale components (scale to);
//                   a component not given keeps the value the object had when the motion began
//   "scale"         target scale as a vector (scale to)
//   "time"          duration in seconds (default 1)
//   "speed"         instead of "time": world units per second (move), degrees per second
//                   (rotate to, rotate by), scale units per second (scale)
//   "delay"         seconds to wait before the motion begins (default 0)
//   "islocal"       work on the local values, relative to the parent (default false: world);
//                   a scale is always the local scale
//   "easetype"      easing curve by name (default "linear"); see ease.hpp
//   "looptype"      "none" (default), "loop" (start over) or "pingPong" (there and back, again)
//
// A motion takes the object's values when its delay is over and sets absolute values
// interpolated from them every frame, so a step that snaps the object somewhere does not stop a
// running move from carrying it on. A motion that ends sets its target values exactly. A request
// identical to one still running on the same object is discarded; a different one runs beside it
// (the later one wins where both set the same value). Motions advance only while their object
// is active.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string_view>
#include <variant>

#include "engine/math.hpp"

namespace engine {
class GameObject;
}

namespace tween {

struct Param {
    using Value = std::variant<float, bool, std::string_view, engine::Vec3>;
    Param(std::string_view n, float v) : name(n), value(v) {}
    Param(std::string_view n, double v) : name(n), value(float(v)) {}
    Param(std::string_view n, int v) : name(n), value(float(v)) {}
    Param(std::string_view n, bool v) : name(n), value(v) {}
    Param(std::string_view n, const char* v) : name(n), value(std::string_view(v)) {}
    Param(std::string_view n, std::string_view v) : name(n), value(v) {}
    Param(std::string_view n, engine::Vec3 v) : name(n), value(v) {}
    std::string_view name;
    Value value;
};
using Params = std::initializer_list<Param>;

void move_to(engine::GameObject& obj, Params params);
void rotate_to(engine::GameObject& obj, Params params);
void rotate_by(engine::GameObject& obj, Params params);
void scale_to(engine::GameObject& obj, Params params);

// All motions of one object: stop removes them, pause holds them where they are, resume goes on.
void stop(engine::GameObject& obj);
void pause(engine::GameObject& obj);
void resume(engine::GameObject& obj);

// Motions of the object not yet ended (waiting, running or paused).
std::size_t count(const engine::GameObject& obj);
// Where, in the world, a move of the object that comes to rest and has not ended (waiting, running
// or paused) is taking it; the later of several. Nothing when it has none.
std::optional<engine::Vec3> destination(const engine::GameObject& obj);

}  // namespace tween
