// The powder box's handlers and timed sequences, in the order its pour goes.
#include "steps/activator_foam/brox_drag.hpp"

#include "engine/actions.hpp"
#include "engine/game_object.hpp"
#include "mechanics/draggable.hpp"
#include "mechanics/motion_scripts.hpp"
#include "steps/activator_foam/spoon_drag.hpp"

namespace activator_foam {

namespace {
// Over the spoon.
constexpr mechanics::Window kWindow{mechanics::Coords::world, -1.6f, 3, 3.4f, 5};
// Just below the window: the pour runs once.
constexpr engine::Vec3 kPour{-1.3f, 3.34f, 0};
constexpr mechanics::Place kRest{mechanics::Coords::world, {-2.21f, -0.47f, 0}};
// The box is held a little above the finger, in screen pixels.
constexpr float kAbovePointer = 2;
}  // namespace

void brox_drag::bind(engine::Binder& b) {
    b.field("Shadow", Shadow);
    b.field("powder_particle", powder_particle);
    b.field("click", click);
    b.field("up_sound", up_sound);
    b.field("archive", archive);
    b.field("poder_snd", poder_snd);
    b.field("spoonsnd", spoonsnd);
}

// The test runs each frame, so the pour begins while the box is still under the finger; no release
// is needed.
void brox_drag::on_update() {
    mechanics::store_pointer(*this, x, y);
    if (!mechanics::in_window(transform(), kWindow)) return;
    // The window begins at y 3.4 and this puts the box at y 3.34, so the next frame's test fails
    // and brox_coll is not started again.
    transform().set_position(kPour);
    powder_box->animator().enabled = true;
    borax_heap->script<mechanics::borax_in_spoon>().set_enabled(true);
    spoon->script<mechanics::spoon_down>().set_enabled(true);
    cup->script<mechanics::cupmove_after_fillingwater>().set_enabled(true);
    mechanics::show_sprite(Shadow, false);
    start(brox_coll());
    mechanics::show_sprite(*indicator, false);
    engine::set_active(powder_particle, true);
}

void brox_drag::on_mouse_down() { engine::play(click); }

void brox_drag::on_mouse_drag() {
    // Pressed again on its way out, the box keeps going.
    if (leaving()) return;
    mechanics::follow_pointer(*this, x, y, kAbovePointer);
    mechanics::show_sprite(Shadow, false);
    // This has to follow follow_pointer, which has just moved the box to the finger; a poured box
    // is put back at kPour.
    mechanics::hold_if_poured(transform(), *powder_box, kPour);
    if (!mechanics::poured(*powder_box)) mechanics::show_sprite(*indicator, true);
}

void brox_drag::on_mouse_up() {
    if (leaving()) return;
    // The resting place comes first and the hold below overrides it, so a poured box ends at
    // kPour; the shadow is likewise shown, then hidden.
    mechanics::put(transform(), kRest);
    mechanics::show_sprite(Shadow, true);
    if (mechanics::hold_if_poured(transform(), *powder_box, kPour)) {
        mechanics::show_sprite(Shadow, false);
        // From here leaving() is true and later drags and releases return early, so the sounds
        // below start once.
        powder_box->script<mechanics::brox_moveout>().set_enabled(true);
        engine::play(archive);
        start(powder_sndd());
    }
    mechanics::show_sprite(*indicator, false);
    if (!mechanics::poured(*powder_box)) engine::play(up_sound);
}

bool brox_drag::leaving() { return powder_box->script<mechanics::brox_moveout>().enabled(); }

// Timed from the pour, not from the release: the spoon takes no press until its collider and its
// drag script are both on.
engine::Routine brox_drag::brox_coll() {
    co_await engine::wait(5.0f);
    spoon->collider().enabled = true;
    spoon->script<spoon_drag>().set_enabled(true);
}

// Counted from the release, poder_snd plays at 0.7 s and spoonsnd at 4.7 s.
engine::Routine brox_drag::powder_sndd() {
    co_await engine::wait(0.7f);
    engine::play(poder_snd);
    co_await engine::wait(4.0f);
    engine::play(spoonsnd);
}

}  // namespace activator_foam
