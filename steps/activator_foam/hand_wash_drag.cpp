// The hand-wash bottle's handlers and its pointing-hand sequence.
#include "steps/activator_foam/hand_wash_drag.hpp"

#include "engine/actions.hpp"
#include "engine/game_object.hpp"
#include "mechanics/draggable.hpp"
#include "mechanics/motion_scripts.hpp"

namespace activator_foam {

namespace {
// Over the plate.
constexpr mechanics::Window kWindow{mechanics::Coords::world, 0.31f, 3.5f, -1.15f, 3.59f};
// Placed by its local position, held there by its world position.
constexpr engine::Vec3 kPour{2.22f, 2.11f, 0};
constexpr mechanics::Place kRest{mechanics::Coords::local, {1.85f, -1.35f, 0}};
}  // namespace

void hand_wash_drag::bind(engine::Binder& b) {
    b.field("hand_wash_indicator", hand_wash_indicator);
    b.field("hand_Pointing2_for_handwash", hand_Pointing2_for_handwash);
    b.field("selectsnd", selectsnd);
    b.field("back", back);
    b.field("lingling", lingling);
}

// Placement happens here, while the bottle is still being carried, and not on release.
void hand_wash_drag::on_update() {
    mechanics::store_pointer(*this, x, y);
    if (!mechanics::in_window(transform(), kWindow)) return;
    transform().set_local_position(kPour);
    // This is the switch that placed() reads: from now on the drag and release handlers hold the
    // bottle at kPour.
    game_object().collider().enabled = false;
    game_object().script<mechanics::hand_wash_rotate>().set_enabled(true);
    engine::set_active(hand_wash_indicator, false);
    start(hands_Pointing());
}

void hand_wash_drag::on_mouse_down() { engine::play(selectsnd); }

void hand_wash_drag::on_mouse_drag() {
    mechanics::follow_pointer(*this, x, y);
    // The pointer has just moved the bottle, so a placed one is set back afterwards; in the other
    // order it would follow the finger.
    if (placed()) transform().set_position(kPour);
    if (!game_object().script<mechanics::hand_wash_rotate>().enabled()) engine::set_active(hand_wash_indicator, true);
}

void hand_wash_drag::on_mouse_up() {
    // Every release first goes to the resting place, and a placed bottle is then moved on to
    // kPour. One of two sounds answers: lingling when placed, back when not.
    mechanics::put(transform(), kRest);
    if (placed()) {
        transform().set_position(kPour);
        engine::play(lingling);
    }
    engine::set_active(hand_wash_indicator, false);
    if (!placed()) engine::play(back);
}

bool hand_wash_drag::placed() const { return !game_object().collider().enabled; }

// The wait counts from the placement in on_update, so the hand can appear while the bottle is
// still held.
engine::Routine hand_wash_drag::hands_Pointing() {
    co_await engine::wait(2.3f);
    engine::set_active(hand_Pointing2_for_handwash, true);
}

}  // namespace activator_foam
