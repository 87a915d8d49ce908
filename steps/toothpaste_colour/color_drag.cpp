// The colour bottle's handlers, the pour that chooses its colour, and its drops.
#include "steps/toothpaste_colour/color_drag.hpp"

#include "engine/actions.hpp"
#include "engine/game_object.hpp"
#include "mechanics/draggable.hpp"
#include "mechanics/motion_scripts.hpp"
#include "slime/made_slime.hpp"
#include "tween/tween.hpp"

namespace toothpaste_colour {

namespace {
constexpr int kRecipe = 2;
// Every bottle pours from the same place over the plate.
constexpr mechanics::Place kPour{mechanics::Coords::local, {0.76f, 2.16f, 0}};
}  // namespace

color_drag::color_drag(const Colour& colour) : colour_(colour), pouring_figure_(*this, colour.pouring_figure) {}

void color_drag::bind(engine::Binder& b) {
    b.field("dip", dip);
    b.field("dip2", dip2);
    b.field("pick_out_tool", pick_out_tool);
    b.field("pick_up_tool", pick_up_tool);
    b.field("particles_sparkle", particles_sparkle);
    b.field("color_drop", color_drop);
    b.field("move2", move2);
}

void color_drag::on_update() { mechanics::store_pointer(*this, x, y); }

void color_drag::on_mouse_down() { engine::play(pick_up_tool); }

// A carried bottle is drawn as its pouring figure.
void color_drag::on_mouse_drag() {
    mechanics::follow_pointer(*this, x, y);
    mechanics::show_sprite(game_object(), false);
    mechanics::show_sprite(*pouring_figure_, true);
    if (poured())
        mechanics::put(transform(), kPour);
    else
        mechanics::show_sprite(*indicator_, true);
}

void color_drag::on_mouse_up() {
    if (!poured()) {
        mechanics::put(transform(), {mechanics::Coords::local, colour_.rest});
        mechanics::show_sprite(game_object(), true);
        mechanics::show_sprite(*pouring_figure_, false);
        engine::play(pick_out_tool);
    }
    mechanics::show_sprite(*indicator_, false);
}

void color_drag::on_trigger_enter(engine::BoxCollider& other) {
    if (!mechanics::trigger_check(*this, other, "collider_bottle", colour_.bottle)) return;
    pouring_figure_->animator().enabled = true;
    // The play scene after the recipe shows the slime in the colour chosen here.
    slime::remember_made_slime(rt(), kRecipe, colour_.name);
    mechanics::put(transform(), kPour);
    for (const engine::ObjectRef* bottle : {&blue_, &green_, &orange_, &pink_, &purple_, &yellow_})
        (*bottle)->collider().enabled = false;
    leave_the_table();
    start(dips_on());
    spoon_->script<mechanics::chamach_in_for_color_mix>().set_enabled(true);
    spoon_->script<mechanics::chamach1_after_mix>().set_enabled(false);
    spoon_->collider().enabled = true;
    mechanics::show_sprite(*indicator_, false);
    game_object().collider().enabled = false;
    engine::play(particles_sparkle);
    start(drop());
}

// The colour is chosen: the other bottles leave the table, shrinking away where they stand one
// after another, so that none waits there for a tap that would do nothing.
void color_drag::leave_the_table() {
    float delay = 0.4f;
    for (const engine::ObjectRef* bottle : {&blue_, &green_, &orange_, &pink_, &purple_, &yellow_}) {
        engine::GameObject& other = **bottle;
        if (&other == &game_object()) continue;
        tween::scale_to(other, {{"scale", engine::Vec3{0, 0, 0}}, {"time", 0.45f}, {"delay", delay}, {"islocal", true},
                                {"easetype", "easeInBack"}, {"looptype", "none"}});
        delay += 0.12f;
    }
}

engine::Routine color_drag::dips_on() {
    co_await engine::wait(1.0f);
    engine::set_active(dip, true);
    engine::set_active(dip2, true);
}

engine::Routine color_drag::drop() {
    for (int i = 0; i < 3; ++i) {
        co_await engine::wait(1.0f);
        engine::play(color_drop);
    }
    co_await engine::wait(2.0f);
    engine::play(move2);
}

// Whether this bottle's colour has been chosen is read from its pouring figure every time.
bool color_drag::poured() { return mechanics::poured(*pouring_figure_); }

}  // namespace toothpaste_colour
