// Which tools of a recipe wait for the child, read from the scene every frame and never from a
// script's state. The idle hint shows the gesture of the last of them; the framing camera keeps
// them all on the screen. Both read it the same way, with what each calls "the screen": the idle
// hint the screen as the camera shows it now, the framing camera the scene's authored view.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/math.hpp"

namespace engine {
class GameObject;
}

namespace mechanics {

// How long each tool of a list has stood still: a tool still moving (coming in, going out) does
// not wait for the child yet.
class ToolStillness {
public:
    // Once a frame, with the same list each time.
    void follow(double now, const std::vector<engine::GameObject*>& tools);
    // The tool at this place of the list has stood still for a quarter of a second.
    bool has_come_in(std::size_t i, double now) const;

private:
    struct Seen {
        engine::Vec3 at{};
        double still_since = 0;
    };
    std::vector<Seen> seen_;
};

// The child can work with the tool: its object is active, its `idle_hint_step` enabled, its
// collider on, and its `done_with` (the object whose animation says its work is done) not
// animating. Whether it is on the screen and nothing lies over it is for the caller to ask.
bool ready_for_child(const engine::GameObject& tool);

// Where a finger takes the tool: its own point when that lies in its pointer area (a dragged tool
// is held there), else the middle of the area.
engine::Vec3 grab_point(const engine::GameObject& tool);

}  // namespace mechanics
