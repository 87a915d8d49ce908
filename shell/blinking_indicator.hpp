// An indicator that blinks at random intervals, to draw the eye to the recipes. It works on its
// own object's sprite or, when the object has none, on its user-interface image.
#pragma once

#include "engine/behaviour.hpp"

namespace shell {

struct selection_indicate_blinking : engine::Behaviour {
    void on_enable() override;
    void on_disable() override;
    engine::Routine Eye_Blink();

private:
    // One blinking at a time: enabling the script again while the object stays active must not
    // add a second, faster blinking on top of the first.
    engine::RoutineHandle blinking_;
};

}  // namespace shell
