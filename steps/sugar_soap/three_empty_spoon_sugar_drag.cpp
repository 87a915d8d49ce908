// The first empty sugar spoon's handlers and its hint.
#include "steps/sugar_soap/three_empty_spoon_sugar_drag.hpp"

#include "engine/actions.hpp"
#include "engine/game_object.hpp"
#include "mechanics/draggable.hpp"
#include "mechanics/motion_scripts.hpp"
#include "steps/sugar_soap/press_and_return.hpp"
#include "steps/sugar_soap/spoon_places.hpp"

namespace sugar_soap {

// Lets the spoon be dragged and turns its arrival over the plate into a scoop. The drag handler
// moves the spoon by the stored x and y, and the update tests its position alone, so the scoop
// needs no release. A release only sends it home.
void three_empty_spoon_sugar_drag::bind(engine::Binder& b) {
    b.field("spoon_trigger", spoon_trigger);
    b.field("pick_snd", pick_snd);
    b.field("leave_snd", leave_snd);
    b.field("finger_indicator_1", finger_indicator_1);
}

void three_empty_spoon_sugar_drag::on_start() { start(tool_entersnd()); }

void three_empty_spoon_sugar_drag::on_update() {
    mechanics::store_pointer(*this, x, y);
    if (mechanics::in_window(transform(), kScoopWindow)) {
        engine::set_active(spoon_trigger, true);
        // The hint check below runs in this same call, so the hint goes together with the spoon.
        game_object().set_active(false);
        plate_heap->script<mechanics::Obj_Movement>().set_enabled(true);
    }
    if (!game_object().active()) engine::set_active(finger_indicator_1, false);
}

void three_empty_spoon_sugar_drag::on_mouse_down() { picked_up(pick_snd, finger_indicator_1); }

void three_empty_spoon_sugar_drag::on_mouse_drag() { mechanics::follow_pointer(*this, x, y); }

void three_empty_spoon_sugar_drag::on_mouse_up() {
    sent_back(game_object(), kSpoonPlace, kBackToPlace, leave_snd, finger_indicator_1);
}

// The waits add up: the hint appears 3.9 + 1.9 = 5.8 s after the start.
engine::Routine three_empty_spoon_sugar_drag::tool_entersnd() {
    co_await engine::wait(3.9f);
    co_await engine::wait(1.9f);
    engine::set_active(finger_indicator_1, true);
}

}  // namespace sugar_soap
