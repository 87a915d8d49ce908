// The water glass's handlers and timed sequences, in the order its pour goes.
#include "steps/activator_foam/glass_drag.hpp"

#include "engine/actions.hpp"
#include "engine/game_object.hpp"
#include "mechanics/draggable.hpp"
#include "mechanics/motion_scripts.hpp"

namespace activator_foam {

namespace {
// Over the cup.
constexpr mechanics::Window kWindow{mechanics::Coords::world, 0.8f, 3, 3, 5};
// Inside the window, so the pour's actions repeat on every frame the glass stays there.
constexpr engine::Vec3 kPour{2.18f, 4.08f, 0};
}  // namespace

void glass_drag::bind(engine::Binder& b) {
    b.field("glass_Shadow", glass_Shadow);
    b.field("water_particle", water_particle);
    b.field("select_tool_sound", select_tool_sound);
    b.field("up_sound", up_sound);
    b.field("archive", archive);
    b.field("water_snd", water_snd);
    b.field("move2", move2);
    b.field("tool_enter_move", tool_enter_move);
}

void glass_drag::on_start() { initialPos = transform().position(); }

void glass_drag::on_update() {
    mechanics::store_pointer(*this, x, y);
    if (!mechanics::in_window(transform(), kWindow)) return;
    transform().set_position(kPour);
    glass->animator().enabled = true;
    mechanics::show_sprite(glass_Shadow, false);
    mechanics::show_sprite(*glass_indicator, false);
    engine::set_active(water_particle, true);
}

void glass_drag::on_mouse_down() { engine::play(select_tool_sound); }

void glass_drag::on_mouse_drag() {
    // Still held when it is sent away, the glass keeps to its motion: pausing every motion of the
    // glass or holding it over the cup would keep it there for good.
    if (leaving()) return;
    mechanics::follow_pointer(*this, x, y);
    mechanics::show_sprite(glass_Shadow, false);
    if (mechanics::hold_if_poured(transform(), *glass, kPour)) {
        glass->collider().enabled = false;
        start(water_fall());
    }
    mechanics::pause_attention(glass->script<mechanics::glass_effects>());
    mechanics::show_sprite(*glass_indicator, true);
}

void glass_drag::on_mouse_up() {
    if (leaving()) return let_go_on_its_way();
    mechanics::put(transform(), {mechanics::Coords::world, initialPos});
    mechanics::show_sprite(glass_Shadow, true);
    if (mechanics::hold_if_poured(transform(), *glass, kPour)) {
        engine::play(archive);
        start(water_sndd());
    }
    mechanics::resume_attention_if_home(glass->script<mechanics::glass_effects>(), initialPos);
    mechanics::show_sprite(*glass_indicator, false);
    if (!mechanics::poured(*glass)) engine::play(up_sound);
}

// Let go after it was sent away, the glass stays on its way out and still answers as a poured
// glass does, with the placed sound and the water sounds.
void glass_drag::let_go_on_its_way() {
    engine::play(archive);
    start(water_sndd());
    mechanics::show_sprite(*glass_indicator, false);
}

bool glass_drag::leaving() { return glass->script<mechanics::Obj_Movement>().enabled(); }

engine::Routine glass_drag::water_fall() {
    co_await engine::wait(1.0f);
    mechanics::show_sprite(*water, false);
    mechanics::show_sprite(*stream, true);
    cup_water->animator().enabled = true;
    start(water_fall_close());
}

engine::Routine glass_drag::water_fall_close() {
    co_await engine::wait(4.0f);
    mechanics::show_sprite(*stream, false);
    start(glass_move());
}

engine::Routine glass_drag::glass_move() {
    co_await engine::wait(1.0f);
    glass->script<mechanics::Obj_Movement>().set_enabled(true);
    cup->script<mechanics::Obj_Movement>().set_enabled(true);
    spoon->script<mechanics::Obj_Movement>().set_enabled(true);
    powder_box->script<mechanics::Obj_Movement>().set_enabled(true);
}

engine::Routine glass_drag::water_sndd() {
    co_await engine::wait(1.0f);
    engine::play(water_snd);
    co_await engine::wait(5.0f);
    engine::play(move2);
    co_await engine::wait(1.3f);
    engine::play(tool_enter_move);
}

}  // namespace activator_foam
