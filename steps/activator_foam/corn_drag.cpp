// The cornstarch box's handlers and timed sequences, in the order its pour goes.
#include "steps/activator_foam/corn_drag.hpp"

#include "engine/actions.hpp"
#include "engine/game_object.hpp"
#include "mechanics/draggable.hpp"
#include "mechanics/motion_scripts.hpp"

namespace activator_foam {

namespace {
// Over the scoop.
constexpr mechanics::Window kWindow{mechanics::Coords::world, -4.23f, 0.9f, 3.5f, 6.62f};
// Inside the window: the pour repeats on every frame until `corn_after_filling` takes the box away.
constexpr engine::Vec3 kPour{-1.83f, 3.67f, 0};
constexpr mechanics::Place kRest{mechanics::Coords::local, {-2.213603f, 0.3306176f, 0}};
}  // namespace

void corn_drag::bind(engine::Binder& b) {
    b.field("corn_particle", corn_particle);
    b.field("click3", click3);
    b.field("back", back);
    b.field("archive", archive);
    b.field("add_powder", add_powder);
    b.field("tool_enter", tool_enter);
}

void corn_drag::on_update() {
    mechanics::store_pointer(*this, x, y);
    if (!mechanics::in_window(transform(), kWindow)) return;
    transform().set_position(kPour);
    corn->animator().enabled = true;
    scoop_borax->script<mechanics::brox_spoon_scale>().set_enabled(true);
    scoop->script<mechanics::spoon2_after_filling>().set_enabled(true);
    corn->script<mechanics::corn_after_filling>().set_enabled(true);
    plate->script<mechanics::Obj_Movement>().set_enabled(true);
    mechanics::show_sprite(*corn_indicator, false);
    engine::set_active(corn_particle, true);
    start(corn_particle_off());
}

void corn_drag::on_mouse_down() { engine::play(click3); }

void corn_drag::on_mouse_drag() {
    // Held over the scoop it stays there while it pours, and then goes with its leaving motion.
    if (leaving()) {
        corn->collider().enabled = false;  // a poured box is not picked up again
        return;
    }
    mechanics::follow_pointer(*this, x, y);
    if (mechanics::hold_if_poured(transform(), *corn, kPour)) corn->collider().enabled = false;
    mechanics::show_sprite(*corn_indicator, true);
}

void corn_drag::on_mouse_up() {
    if (leaving()) return let_go_on_its_way();
    mechanics::put(transform(), kRest);
    if (mechanics::hold_if_poured(transform(), *corn, kPour)) {
        engine::play(archive);
        start(sound());
    } else {
        mechanics::show_sprite(*corn_indicator, false);
        engine::play(back);
    }
}

// Let go while it leaves, the box stays on its way and answers as a box let go over the scoop.
void corn_drag::let_go_on_its_way() {
    engine::play(archive);
    start(sound());
}

bool corn_drag::leaving() { return corn->script<mechanics::corn_after_filling>().enabled(); }

engine::Routine corn_drag::corn_particle_off() {
    co_await engine::wait(7.0f);
    engine::set_active(corn_particle, false);
}

engine::Routine corn_drag::sound() {
    co_await engine::wait(0.5f);
    engine::set_loop(add_powder, true);
    engine::play(add_powder);
    co_await engine::wait(4.0f);
    // Looping off lets the pass under way finish.
    engine::set_loop(add_powder, false);
    co_await engine::wait(0.5f);
    engine::play(tool_enter);
}

}  // namespace activator_foam
