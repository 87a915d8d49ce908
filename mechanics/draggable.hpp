// What every draggable tool shares: the pointer kept every frame, following it while dragged,
// placement windows, rest and pour positions, and the few variations that several tools add.
// Each tool script calls these in its own handlers, in the order its step gives:
//
//     void on_update() override {
//         mechanics::store_pointer(*this, x, y);
//         if (mechanics::in_window(transform(), kWindow)) ...
//     }
//     void on_mouse_drag() override { mechanics::follow_pointer(*this, x, y); ... }
//     void on_mouse_up() override { mechanics::put(transform(), kRest); engine::play(up_sound); }
#pragma once

#include <string_view>

#include "engine/behaviour.hpp"
#include "engine/math.hpp"

namespace engine {
class GameObject;
class Transform;
struct BoxCollider;
}  // namespace engine

namespace mechanics {

// ---- the pointer

// The pointer's screen position (pixels) into the tool's `x` and `y`; the first thing a tool does
// every frame.
void store_pointer(const engine::Behaviour& tool, float& x, float& y);

// The tool's world position becomes the screen point (x, y + screen_offset_y) seen 1 world unit
// in front of the main camera, so a dragged tool is nearer the camera than the scene at z = 0.
// x and y are the values stored by the last per-frame handler: the tool trails the pointer by at
// most a frame.
// Wherever the finger goes, the tool stays within reach (below).
void follow_pointer(engine::Behaviour& tool, float x, float y, float screen_offset_y = 0);

// A tool is always left where a finger can pick it up again: when its pointer area reaches past
// an edge of the screen, or into the strip that the system covers there (the advertising
// banner's), the tool is moved in until the whole area is on the free screen (centred on it where
// the area is larger). A tool without a collider stays where it is.
void keep_within_reach(engine::GameObject& tool);

// ---- positions

// Whether a position is the object's place in the scene or relative to its parent.
enum class Coords { world, local };

// A rest or pour position as a tool states it.
struct Place {
    Coords coords;
    engine::Vec3 at;
};
void put(engine::Transform& t, const Place& place);
engine::Vec3 position_in(const engine::Transform& t, Coords coords);

// A placement window: strict bounds on x and y of the world or local position; z is not tested.
struct Window {
    Coords coords;
    float left, right, bottom, top;
};
bool strictly_inside(const Window& w, engine::Vec3 p);
bool in_window(const engine::Transform& t, const Window& w);

// A rectangle that a dragged tool is kept in, bounds included.
struct Rect {
    float left, right, bottom, top;
};
// Clamps the world x and y into the rectangle and puts the tool at z = 0.
void clamp_flat(engine::Transform& t, const Rect& r);

// ---- trigger check

// The tool's trigger area began to overlap `other`: the step runs only when that object is named
// `target` and the tool's own object `own` (exact, case-sensitive names).
bool trigger_check(const engine::Behaviour& tool, const engine::BoxCollider& other, std::string_view target,
                   std::string_view own);

// ---- variations

// A tool's step has begun while the animation controller of its pour animation object is enabled.
bool poured(engine::GameObject& pour_animation);

// Pour-animation hold: a poured tool is put back at its (world) pour position, however it is
// dragged or wherever it is released. Answers whether it was poured.
bool hold_if_poured(engine::Transform& t, engine::GameObject& pour_animation, engine::Vec3 pour_position);

// Indicators, shadows and a tool's own picture are shown and hidden by their sprite renderers. A
// field that the scene left empty does nothing.
void show_sprite(engine::GameObject& o, bool on);
void show_sprite(engine::GameObject* o, bool on);

// Attention motion: while the tool is dragged, its looping motion script is switched off and
// every motion of the tweening facility on the tool is held.
void pause_attention(engine::Behaviour& motion);
// Back exactly at its start position (equal positions), the tool gets its attention motion back;
// anywhere else it stays held. Answers whether it resumed.
bool resume_attention_if_home(engine::Behaviour& motion, engine::Vec3 start);

}  // namespace mechanics
