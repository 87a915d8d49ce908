// The hand-soap bottle's handlers.
#include "steps/sugar_soap/three_hand_soap_drag.hpp"

#include "engine/actions.hpp"
#include "engine/game_object.hpp"
#include "mechanics/draggable.hpp"
#include "steps/sugar_soap/local_motion.hpp"
#include "steps/sugar_soap/press_and_return.hpp"

namespace sugar_soap {

namespace {
// Carries the bottle, tilting it, and decides on release whether it stays or goes home. The update
// stores the pointer for the drag handler and keeps the hint off while the bottle is in the drop
// window. Landing hands input from the bottle to its pump.
constexpr float kCarriedTilt = -43.018f;
constexpr float kTiltTime = 0.7f;
constexpr float kBackTime = 0.3f;
}  // namespace

void three_hand_soap_drag::bind(engine::Binder& b) {
    b.field("pick_snd", pick_snd);
    b.field("leave_snd", leave_snd);
    b.field("fixpos_snd", fixpos_snd);
    places.bind(b);
    b.field("finger_indicator_1", finger_indicator_1);
    b.field("hand_indicator", hand_indicator);
}

void three_hand_soap_drag::on_update() {
    mechanics::store_pointer(*this, x, y);
    if (mechanics::in_window(transform(), places.drop_window())) engine::set_active(finger_indicator_1, false);
}

void three_hand_soap_drag::on_mouse_down() { picked_up(pick_snd, finger_indicator_1); }

void three_hand_soap_drag::on_mouse_drag() {
    mechanics::follow_pointer(*this, x, y);
    rotate_local(game_object(), kCarriedTilt, kTiltTime, 0);
}

void three_hand_soap_drag::on_mouse_up() {
    if (mechanics::in_window(transform(), places.drop_window())) {
        // It keeps its tilt.
        transform().set_local_position(places.fix());
        pump->collider().enabled = true;
        // With its own collider off, the placed bottle can't be picked up again, and presses go to
        // the pump.
        game_object().collider().enabled = false;
        engine::play(fixpos_snd);
        start(indicatorr());
        return;
    }
    // A bottle standing exactly on its fixed place stays there even if that place lies outside the
    // window.
    if (engine::same_position(transform().local_position(), places.fix())) return;
    move_local(game_object(), places.rest(), kBackTime, 0);
    // It is home after 0.3 s but goes on turning upright until 0.7 s.
    rotate_local(game_object(), 0, kTiltTime, 0);
    pump->collider().enabled = false;
    engine::play(leave_snd);
    engine::set_active(finger_indicator_1, true);
}

engine::Routine three_hand_soap_drag::indicatorr() {
    co_await engine::wait(0.5f);
    engine::set_active(hand_indicator, true);
}

}  // namespace sugar_soap
