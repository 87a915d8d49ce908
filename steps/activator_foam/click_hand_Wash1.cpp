// The hand-wash press target's press and its timed sequences.
#include "steps/activator_foam/click_hand_Wash1.hpp"

#include "engine/actions.hpp"
#include "engine/game_object.hpp"
#include "mechanics/motion_scripts.hpp"

namespace activator_foam {

void click_hand_Wash1::bind(engine::Binder& b) {
    b.field("hand_Pointing2_for_handwash", hand_Pointing2_for_handwash);
    b.field("click", click);
    b.field("spray", spray);
    b.field("move2", move2);
    b.field("toolselect", toolselect);
}

// Both presses come through here and `a` tells them apart. The collider goes off at once, so
// further presses are shut out until again_click turns it back on three seconds later.
void click_hand_Wash1::on_mouse_down() {
    game_object().collider().enabled = false;
    game_object().script<mechanics::click_anm>().set_enabled(true);
    game_object().script<mechanics::click_anm_return>().set_enabled(true);
    foam->script<mechanics::bowl_handwashfoam_scale1>().set_enabled(true);
    // On the second press the first press's motions, just enabled above, are switched off again in
    // favour of their second versions.
    if (a) {
        game_object().script<mechanics::click_anm_again>().set_enabled(true);
        game_object().script<mechanics::click_anm_return_again>().set_enabled(true);
        game_object().script<mechanics::click_anm>().set_enabled(false);
        game_object().script<mechanics::click_anm_return>().set_enabled(false);
        foam->script<mechanics::bowl_handwashfoam_scale2>().set_enabled(true);
        foam->script<mechanics::bowl_handwashfoam_scale1>().set_enabled(false);
        hand_wash->script<mechanics::hand_wash_rotate_afterfal>().set_enabled(true);
        hand_wash->script<mechanics::hand_wash_after_fall>().set_enabled(true);
        glue_drag->script<mechanics::Obj_Movement>().set_enabled(true);
        game_object().collider().enabled = false;
        show_pointing_hand(false);
        if (hand_wash->script<mechanics::hand_wash_after_fall>().enabled()) start(outt());
    }
    show_pointing_hand(false);
    // Only the first press schedules another. After the second, `a` stays true and the collider
    // stays off.
    if (!a) start(again_click());
    engine::play(click);
    start(sprayy());
}

// The sprite and animator are switched together, and the object itself stays active. An unset
// pointer is accepted and does nothing.
void click_hand_Wash1::show_pointing_hand(bool on) {
    if (!hand_Pointing2_for_handwash) return;
    hand_Pointing2_for_handwash->sprite().enabled = on;
    hand_Pointing2_for_handwash->animator().enabled = on;
}

// This opens the second press: `a` is set in the same step that turns the collider on, so the next
// press cannot be taken for a first one.
engine::Routine click_hand_Wash1::again_click() {
    co_await engine::wait(3.0f);
    a = true;
    show_pointing_hand(true);
    game_object().collider().enabled = true;
}

// The spray sounds from 0.5 s to 2 s after the press, so it has stopped before again_click allows
// the next press at 3 s.
engine::Routine click_hand_Wash1::sprayy() {
    co_await engine::wait(0.5f);
    engine::play(spray);
    co_await engine::wait(1.5f);
    engine::stop(spray);
}

engine::Routine click_hand_Wash1::outt() {
    co_await engine::wait(3.5f);
    engine::play(move2);
    co_await engine::wait(1.7f);
    engine::play(toolselect);
}

}  // namespace activator_foam
