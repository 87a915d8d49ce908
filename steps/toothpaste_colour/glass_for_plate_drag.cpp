// The plate glass's handlers and its water sounds.
#include "steps/toothpaste_colour/glass_for_plate_drag.hpp"

#include "engine/actions.hpp"
#include "engine/game_object.hpp"
#include "mechanics/draggable.hpp"
#include "mechanics/motion_scripts.hpp"

namespace toothpaste_colour {

namespace {
// Over the plate.
constexpr mechanics::Window kWindow{mechanics::Coords::local, 0.21f, 3.29f, 2.85f, 7.65f};
// Inside the window, so the pour's actions repeat on every frame the glass stays there.
constexpr mechanics::Place kPour{mechanics::Coords::local, {0.97f, 5.57f, 0}};
constexpr mechanics::Place kRest{mechanics::Coords::local, {-1.2783f, -2.0293f, 0}};
}  // namespace

void glass_for_plate_drag::bind(engine::Binder& b) {
    b.field("Shadow", Shadow);
    b.field("fall_water_particle", fall_water_particle);
    b.field("glass_for_plate_2", glass_for_plate_2);
    b.field("pick_out_tool", pick_out_tool);
    b.field("pick_up_tool", pick_up_tool);
    b.field("particles_sparkle", particles_sparkle);
    b.field("watersnd", watersnd);
    b.field("tool_enter_move", tool_enter_move);
    b.field("spoon_or_plate_move", spoon_or_plate_move);
}

void glass_for_plate_drag::on_update() {
    mechanics::store_pointer(*this, x, y);
    if (!mechanics::in_window(transform(), kWindow)) return;
    mechanics::put(transform(), kPour);
    glass->animator().enabled = true;
    engine::set_active(glass_for_plate_2, true);
    bowl_water->animator().enabled = true;
    mechanics::show_sprite(Shadow, false);
    engine::set_active(fall_water_particle, true);
    mechanics::show_sprite(*indicator, false);
    toothpaste->script<mechanics::Obj_Movement>().set_enabled(true);
}

void glass_for_plate_drag::on_mouse_down() { engine::play(pick_up_tool); }

void glass_for_plate_drag::on_mouse_drag() {
    mechanics::follow_pointer(*this, x, y);
    mechanics::show_sprite(Shadow, false);
    mechanics::show_sprite(*indicator, true);
    if (placed()) {
        mechanics::put(transform(), kPour);
        mechanics::show_sprite(*indicator, false);
    }
    // Shown again in every case: while the glass sits in its window, this frame's placement check
    // hides it before anything is drawn.
    mechanics::show_sprite(*indicator, true);
}

void glass_for_plate_drag::on_mouse_up() {
    mechanics::put(transform(), kRest);
    mechanics::show_sprite(Shadow, true);
    if (placed()) {
        mechanics::put(transform(), kPour);
        mechanics::show_sprite(Shadow, false);
        engine::play(particles_sparkle);
        start(water_soundd());
    }
    mechanics::show_sprite(*indicator, false);
    engine::play(pick_out_tool);
}

// Nothing in this step switches the pour off again: a settled glass always goes back over the plate.
bool glass_for_plate_drag::placed() { return glass->animator().enabled; }

engine::Routine glass_for_plate_drag::water_soundd() {
    co_await engine::wait(1.0f);
    engine::play(watersnd);
    co_await engine::wait(3.0f);
    engine::stop(watersnd);
    co_await engine::wait(0.5f);
    engine::play(tool_enter_move);
    co_await engine::wait(0.3f);
    engine::play(spoon_or_plate_move);
}

}  // namespace toothpaste_colour
