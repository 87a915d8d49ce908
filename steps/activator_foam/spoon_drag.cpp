// The borax spoon's handlers and timed sequences, in the order its pour goes.
#include "steps/activator_foam/spoon_drag.hpp"

#include "engine/actions.hpp"
#include "engine/game_object.hpp"
#include "mechanics/draggable.hpp"
#include "mechanics/motion_scripts.hpp"

namespace activator_foam {

namespace {
// Relative to the spoon's parent: the scene's layout decides where over the cup it lies.
constexpr mechanics::Window kWindow{mechanics::Coords::local, -8, 6, -8, 0};
constexpr engine::Vec3 kPour{2.45f, 4.81f, 0};
constexpr mechanics::Place kRest{mechanics::Coords::world, {2.02f, -0.79f, 0}};
}  // namespace

void spoon_drag::bind(engine::Binder& b) {
    b.field("spoon_indicator", spoon_indicator);
    b.field("powder_fall_inglass_particle", powder_fall_inglass_particle);
    b.field("powder_fall_inglass_particle2", powder_fall_inglass_particle2);
    b.field("slect_toolsnd", slect_toolsnd);
    b.field("up_sound", up_sound);
    b.field("archive", archive);
    b.field("powder_sounds", powder_sounds);
    b.field("tool_out", tool_out);
    b.field("tool_enter2", tool_enter2);
}

void spoon_drag::on_update() {
    mechanics::store_pointer(*this, x, y);
    if (!mechanics::in_window(transform(), kWindow)) return;
    transform().set_position(kPour);
    borax_heap->script<mechanics::borax_in_spoon_2>().set_enabled(true);
    spoon->animator().enabled = true;
    spoon->script<mechanics::spoon_out>().set_enabled(true);
    stirring_spoon->script<mechanics::Obj_Movement>().set_enabled(true);
    engine::set_active(spoon_indicator, false);
    engine::set_active(powder_fall_inglass_particle, true);
    engine::set_active(powder_fall_inglass_particle2, true);
    start(brox_fall_in_cup());
}

void spoon_drag::on_mouse_down() { engine::play(slect_toolsnd); }

void spoon_drag::on_mouse_drag() {
    // Held over the cup it stays there while it tips, and then goes with its leaving motion.
    if (leaving()) return;
    mechanics::follow_pointer(*this, x, y);
    mechanics::hold_if_poured(transform(), *spoon, kPour);
    if (!mechanics::poured(*spoon)) engine::set_active(spoon_indicator, true);
}

void spoon_drag::on_mouse_up() {
    if (leaving()) return let_go_on_its_way();
    mechanics::put(transform(), kRest);
    if (mechanics::hold_if_poured(transform(), *spoon, kPour)) {
        engine::play(archive);
        start(powder_sndds());
    }
    engine::set_active(spoon_indicator, false);
    if (!mechanics::poured(*spoon)) engine::play(up_sound);
}

// Let go while it leaves, the spoon stays on its way and answers as a spoon let go over the cup.
void spoon_drag::let_go_on_its_way() {
    engine::play(archive);
    start(powder_sndds());
    engine::set_active(spoon_indicator, false);
}

bool spoon_drag::leaving() { return spoon->script<mechanics::spoon_out>().enabled(); }

engine::Routine spoon_drag::brox_fall_in_cup() {
    co_await engine::wait(1.2f);
    cup_powder->animator().enabled = true;
    start(anm_off());
}

engine::Routine spoon_drag::anm_off() {
    co_await engine::wait(2.4f);
    cup_powder->animator().enabled = false;
}

engine::Routine spoon_drag::powder_sndds() {
    co_await engine::wait(0.7f);
    engine::set_loop(powder_sounds, true);
    engine::play(powder_sounds);
    co_await engine::wait(3.0f);
    // Looping off lets the pass under way finish.
    engine::set_loop(powder_sounds, false);
    co_await engine::wait(1.0f);
    engine::play(tool_out);
    co_await engine::wait(1.5f);
    engine::play(tool_enter2);
}

}  // namespace activator_foam
