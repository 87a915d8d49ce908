// The second full sugar spoon's handlers, its pour and its timed sequences.
#include "steps/sugar_soap/three_spoon_sugar_drag_1.hpp"

#include "engine/actions.hpp"
#include "engine/game_object.hpp"
#include "mechanics/draggable.hpp"
#include "mechanics/motion_scripts.hpp"
#include "steps/sugar_soap/full_spoon.hpp"
#include "steps/sugar_soap/local_motion.hpp"
#include "steps/sugar_soap/press_and_return.hpp"

namespace sugar_soap {

namespace {
// Moves a full spoon with the pointer and, on release inside the drop window, empties it into the
// bowl and clears the sugar things away. The pour also switches on the hand soap's motion script
// and starts two independent routines, one timing the sounds and the other the soap hint.
// Meanwhile on_update stores the pointer position for the drag handler and stops the spoon's
// animation once it reaches its rest.
constexpr float kBowlHeapAfterSecondSpoon = 0.85932f;
// A poured spoon standing here would be put away; its pour sends it off the screen instead.
constexpr engine::Vec3 kUnusedPlace{2.09f, -1.64f, 0};
// Differs from kUnusedPlace, so the check in on_update does not switch the spoon off when it
// arrives here.
constexpr engine::Vec3 kSpoonGone{6.32f, -0.12f, 0};
constexpr engine::Vec3 kPlateGone{-6.27f, -0.6f, 0};
}  // namespace

void three_spoon_sugar_drag_1::bind(engine::Binder& b) {
    b.field("archive_snd", archive_snd);
    b.field("pick_snd", pick_snd);
    b.field("leave_snd", leave_snd);
    b.field("fixpos_snd", fixpos_snd);
    b.field("powder_snd", powder_snd);
    b.field("nice_snd", nice_snd);
    b.field("soap_enter_snd", soap_enter_snd);
    places.bind(b);
    b.field("sugar_fall_particle", sugar_fall_particle);
    b.field("finger_indicator_1", finger_indicator_1);
    b.field("finger_indicator_soap", finger_indicator_soap);
}

void three_spoon_sugar_drag_1::on_start() {
    engine::play(archive_snd);
    start(indicator());
}

void three_spoon_sugar_drag_1::on_update() {
    mechanics::store_pointer(*this, x, y);
    const engine::Vec3 at = transform().local_position();
    if (engine::same_position(at, places.rest())) game_object().animator().enabled = false;
    if (engine::same_position(at, kUnusedPlace) && !game_object().collider().enabled) game_object().set_active(false);
    if (!game_object().active()) engine::set_active(finger_indicator_1, false);
}

void three_spoon_sugar_drag_1::on_mouse_down() { picked_up(pick_snd, finger_indicator_1); }

void three_spoon_sugar_drag_1::on_mouse_drag() { mechanics::follow_pointer(*this, x, y); }

void three_spoon_sugar_drag_1::on_mouse_up() {
    if (mechanics::in_window(transform(), places.drop_window()))
        pour();
    else
        let_go_elsewhere(game_object(), places, leave_snd, finger_indicator_1);
}

void three_spoon_sugar_drag_1::pour() {
    hold_over_bowl(game_object(), places, sugar_fall_particle);
    sugar_into_bowl(*sugar_in_spoon, *sugar_in_bowl, kBowlHeapAfterSecondSpoon);
    move_local(game_object(), kSpoonGone, kAwayTime, kAwayDelay, kInBack);
    // Time, delay and easing match the spoon's, so the two leave together and end on opposite
    // sides, the spoon at x 6.32 and the plate at x -6.27.
    move_local(*sugar_plate, kPlateGone, kAwayTime, kAwayDelay, kInBack);
    hand_soap->script<mechanics::Obj_Movement>().set_enabled(true);
    engine::play(fixpos_snd);
    start(powdersnd());
    start(indicator1());
}

engine::Routine three_spoon_sugar_drag_1::indicator() {
    co_await engine::wait(1.5f);
    engine::set_active(finger_indicator_1, true);
}

engine::Routine three_spoon_sugar_drag_1::powdersnd() {
    co_await engine::wait(0.6f);
    engine::play(powder_snd);
    co_await engine::wait(4.0f);
    engine::stop(powder_snd);
    engine::play(nice_snd);
    co_await engine::wait(3.0f);
    engine::play(soap_enter_snd);
}

// Runs beside powdersnd from the same pour, so the hint appears about 0.9 seconds after the soap
// sound; changing the waits in either routine shifts that gap.
engine::Routine three_spoon_sugar_drag_1::indicator1() {
    co_await engine::wait(8.5f);
    engine::set_active(finger_indicator_soap, true);
}

}  // namespace sugar_soap
