// Where a tool of recipe 3 that is carried to the bowl may be let go, where it is then held, and
// where it goes back to otherwise: eight numbers set in the scene, all relative to the tool's
// parent. The two full sugar spoons and the hand-soap bottle have them.
#pragma once

#include "engine/binder.hpp"
#include "engine/math.hpp"
#include "mechanics/draggable.hpp"

namespace sugar_soap {

struct DropPlaces {
    // The drop window: strict bounds.
    float max_Left_x = 0;
    float max_right_x = 0;
    float max_up_y = 0;
    float max_down_y = 0;
    // Where the tool is held over the bowl.
    float fix_pos_x = 0;
    float fix_pos_y = 0;
    // Its rest position.
    float mouseup_x = 0;
    float mouseup_y = 0;

    void bind(engine::Binder& b);
    mechanics::Window drop_window() const {
        return {mechanics::Coords::local, max_Left_x, max_right_x, max_down_y, max_up_y};
    }
    engine::Vec3 fix() const { return {fix_pos_x, fix_pos_y, 0}; }
    engine::Vec3 rest() const { return {mouseup_x, mouseup_y, 0}; }
};

}  // namespace sugar_soap
