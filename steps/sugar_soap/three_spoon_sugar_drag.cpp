// The first full sugar spoon's handlers, its pour and its timed sequences.
#include "steps/sugar_soap/three_spoon_sugar_drag.hpp"

#include "engine/actions.hpp"
#include "engine/game_object.hpp"
#include "mechanics/draggable.hpp"
#include "steps/sugar_soap/full_spoon.hpp"
#include "steps/sugar_soap/local_motion.hpp"
#include "steps/sugar_soap/press_and_return.hpp"
#include "steps/sugar_soap/spoon_places.hpp"

namespace sugar_soap {

namespace {
// Moves a full spoon with the pointer and, when it is let go inside the drop window, empties it
// into the bowl and sends it away. The pointer position stored in x and y on each update is what
// the drag handler follows. The pour only starts the movement and the sounds; on_update notices
// the arrival by comparing positions and then swaps the spoon for spoon_2.
constexpr float kBowlHeapAfterFirstSpoon = 0.77f;
}

void three_spoon_sugar_drag::bind(engine::Binder& b) {
    b.field("archive_snd", archive_snd);
    b.field("pick_snd", pick_snd);
    b.field("leave_snd", leave_snd);
    b.field("fixpos_snd", fixpos_snd);
    b.field("powder_snd", powder_snd);
    b.field("after_powder_snd", after_powder_snd);
    places.bind(b);
    b.field("sugar_fall_particle", sugar_fall_particle);
    b.field("spoon_2", spoon_2);
    b.field("finger_indicator_1", finger_indicator_1);
}

void three_spoon_sugar_drag::on_start() {
    engine::play(archive_snd);
    start(indicator());
}

void three_spoon_sugar_drag::on_update() {
    mechanics::store_pointer(*this, x, y);
    const engine::Vec3 at = transform().local_position();
    // Its animation brings it up from the plate and ends exactly at its rest.
    if (engine::same_position(at, places.rest())) game_object().animator().enabled = false;
    // Both conditions are needed: a spoon whose collider is still on stays active even if it
    // stands exactly here.
    if (engine::same_position(at, kSpoonPlace) && !game_object().collider().enabled) {
        game_object().set_active(false);
        engine::set_active(spoon_2, true);
    }
    // Comes after the swap, so the same call that puts the spoon away also clears its hint.
    if (!game_object().active()) engine::set_active(finger_indicator_1, false);
}

void three_spoon_sugar_drag::on_mouse_down() { picked_up(pick_snd, finger_indicator_1); }

void three_spoon_sugar_drag::on_mouse_drag() { mechanics::follow_pointer(*this, x, y); }

void three_spoon_sugar_drag::on_mouse_up() {
    if (mechanics::in_window(transform(), places.drop_window()))
        pour();
    else
        let_go_elsewhere(game_object(), places, leave_snd, finger_indicator_1);
}

void three_spoon_sugar_drag::pour() {
    hold_over_bowl(game_object(), places, sugar_fall_particle);
    sugar_into_bowl(*sugar_in_spoon, *sugar_in_bowl, kBowlHeapAfterFirstSpoon);
    // The target must stay the constant that on_update compares with, or this script would never
    // switch spoon_2 on.
    move_local(game_object(), kSpoonPlace, kAwayTime, kAwayDelay, kInBack);
    engine::play(fixpos_snd);
    start(powdersnd());
}

engine::Routine three_spoon_sugar_drag::indicator() {
    co_await engine::wait(1.5f);
    engine::set_active(finger_indicator_1, true);
}

// Counted from the pour, the powder sound runs from 0.6 to 4.6 seconds and the closing sound
// starts at 6.6.
engine::Routine three_spoon_sugar_drag::powdersnd() {
    co_await engine::wait(0.6f);
    engine::play(powder_snd);
    co_await engine::wait(4.0f);
    engine::stop(powder_snd);
    co_await engine::wait(2.0f);
    engine::play(after_powder_snd);
}

}  // namespace sugar_soap
