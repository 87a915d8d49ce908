// The glue bottle's handlers and its two timed sequences after the pour.
#include "steps/glue_mixing/glu_drag.hpp"

#include "engine/game_object.hpp"
#include "mechanics/draggable.hpp"
#include "mechanics/motion_scripts.hpp"

using engine::wait;

namespace glue_mixing {

namespace {
constexpr mechanics::Place kRest{mechanics::Coords::local, {-2.15f, -2.03f, 0}};
}  // namespace

void glu_drag::bind(engine::Binder& b) {
    b.field("x", x);
    b.field("y", y);
    b.field("pick_up_tool", pick_up_tool);
    b.field("pick_out_tool", pick_out_tool);
    b.field("particles_sparkle", particles_sparkle);
    b.field("glu", glu);
    b.field("move", move);
}

void glu_drag::on_update() { mechanics::store_pointer(*this, x, y); }

void glu_drag::on_mouse_down() { engine::play(pick_up_tool); }

void glu_drag::on_mouse_drag() {
    mechanics::follow_pointer(*this, x, y);
    // The pour animation is off again from 5.8 s on, so a bottle still held then shows the hint.
    if (!mechanics::poured(*glue_anm)) mechanics::show_sprite(*glue_drag_indicator, true);
}

void glu_drag::on_mouse_up() {
    mechanics::put(transform(), kRest);
    mechanics::show_sprite(*glue_drag_indicator, false);
    // After the pour the bottle is hidden, and a hidden bottle goes back without a sound.
    if (game_object().sprite().enabled) engine::play(pick_out_tool);
}

void glu_drag::on_trigger_enter(engine::BoxCollider& other) {
    if (other.game_object().name() != "glue anm" || name() != "glue drag") return;
    mechanics::show_sprite(*glue_anm, true);
    glue_anm->animator().enabled = true;
    glue_anm->script<mechanics::glue_rotate>().set_enabled(true);
    bowl_schoolglue->animator().enabled = true;
    glue_anm->collider().enabled = false;
    mechanics::show_sprite(game_object(), false);
    game_object().collider().enabled = false;
    start(glue_fall_leyer());
    mechanics::show_sprite(*glue_drag_indicator, false);
    next_tool->script<mechanics::Obj_Movement>().set_enabled(true);
    engine::play(particles_sparkle);
    engine::play(glu);
    start(glue_snd());
}

engine::Routine glu_drag::glue_fall_leyer() {
    co_await wait(4.5f);
    mechanics::show_sprite(*glue_stream, false);
    start(anm_rotate_off());
}

engine::Routine glu_drag::anm_rotate_off() {
    co_await wait(1.3f);
    glue_anm->animator().enabled = false;
    glue_anm->script<mechanics::Obj_Movement>().set_enabled(true);
}

engine::Routine glu_drag::glue_snd() {
    co_await wait(4.5f);
    engine::stop(glu);
    co_await wait(2.0f);
    engine::play(move);
}

}  // namespace glue_mixing
