// The second empty sugar spoon's handlers.
#include "steps/sugar_soap/three_empty_spoon_sugar_drag_1.hpp"

#include "engine/actions.hpp"
#include "engine/game_object.hpp"
#include "mechanics/draggable.hpp"
#include "mechanics/motion_scripts.hpp"
#include "steps/sugar_soap/local_motion.hpp"
#include "steps/sugar_soap/press_and_return.hpp"
#include "steps/sugar_soap/spoon_places.hpp"

namespace sugar_soap {

namespace {
// Handles the second scoop much as the first, but its hint shows at the start without a wait. The
// update watches the position, swaps this spoon for the full one and hands the heap its final
// size. That size is absolute, not a factor on the current scale, and is the same on all three
// axes.
constexpr float kLastOfTheHeap = 0.421795f;
}

void three_empty_spoon_sugar_drag_1::bind(engine::Binder& b) {
    b.field("pick_snd", pick_snd);
    b.field("leave_snd", leave_snd);
    b.field("spoon_trigger_2", spoon_trigger_2);
    b.field("finger_indicator_1", finger_indicator_1);
}

void three_empty_spoon_sugar_drag_1::on_start() { engine::set_active(finger_indicator_1, true); }

void three_empty_spoon_sugar_drag_1::on_update() {
    mechanics::store_pointer(*this, x, y);
    if (mechanics::in_window(transform(), kScoopWindow)) {
        engine::set_active(spoon_trigger_2, true);
        game_object().set_active(false);
        // The first scoop switched this script on; it is switched off before the heap gets its
        // last scaling.
        plate_heap->script<mechanics::Obj_Movement>().set_enabled(false);
        // Starts 0.8 s after the scoop and takes 0.7 s, so the heap reaches its last size at 1.5
        // s.
        scale_local(*plate_heap, {kLastOfTheHeap, kLastOfTheHeap, kLastOfTheHeap}, 0.7f, 0.8f);
    }
    if (!game_object().active()) engine::set_active(finger_indicator_1, false);
}

void three_empty_spoon_sugar_drag_1::on_mouse_down() { picked_up(pick_snd, finger_indicator_1); }

void three_empty_spoon_sugar_drag_1::on_mouse_drag() { mechanics::follow_pointer(*this, x, y); }

void three_empty_spoon_sugar_drag_1::on_mouse_up() {
    sent_back(game_object(), kSpoonPlace, kBackToPlace, leave_snd, finger_indicator_1);
}

}  // namespace sugar_soap
