// The cornstarch scoop's handlers and timed sequences, in the order its pour goes.
#include "steps/activator_foam/spoon2_drag.hpp"

#include "engine/actions.hpp"
#include "engine/game_object.hpp"
#include "mechanics/draggable.hpp"
#include "mechanics/motion_scripts.hpp"

namespace activator_foam {

namespace {
// Relative to the scoop's parent, over the plate.
constexpr mechanics::Window kWindow{mechanics::Coords::local, 1.5f, 5, 4.5f, 8};
constexpr engine::Vec3 kPour{1.926397f, 5.070617f, 0};
// `spoon2_after_filling` brings the filled scoop here; only here can it be picked up.
constexpr engine::Vec3 kRest{1.97f, -0.79f, 0};
}  // namespace

void spoon2_drag::bind(engine::Binder& b) {
    b.field("corn_fall_inplate_particle", corn_fall_inplate_particle);
    b.field("corn_fall_inplate_particle2", corn_fall_inplate_particle2);
    b.field("tool_select", tool_select);
    b.field("back_tool1", back_tool1);
    b.field("archive", archive);
    b.field("powder_snddd", powder_snddd);
    b.field("tool_enter", tool_enter);
}

void spoon2_drag::on_update() {
    mechanics::store_pointer(*this, x, y);
    const engine::Vec3 at = transform().position();
    if (at.x == kRest.x && at.y == kRest.y) game_object().collider().enabled = true;
    if (!mechanics::in_window(transform(), kWindow)) return;
    transform().set_position(kPour);
    game_object().animator().enabled = true;
    scoop_borax->script<mechanics::brox_spoon_scalezero>().set_enabled(true);
    game_object().script<mechanics::spoon2_after_fall>().set_enabled(true);
    shaving_foam_can->script<mechanics::Obj_Movement>().set_enabled(true);
    start(bowl_cornstarch());
    engine::set_active(corn_fall_inplate_particle, true);
    engine::set_active(corn_fall_inplate_particle2, true);
    mechanics::show_sprite(*scoop_indicator, false);
}

void spoon2_drag::on_mouse_down() { engine::play(tool_select); }

void spoon2_drag::on_mouse_drag() {
    // Held over the plate it stays there while it tips, and then goes with its leaving motion.
    if (leaving()) return;
    mechanics::follow_pointer(*this, x, y);
    if (!mechanics::hold_if_poured(transform(), *scoop, kPour)) mechanics::show_sprite(*scoop_indicator, true);
}

void spoon2_drag::on_mouse_up() {
    if (leaving()) return let_go_on_its_way();
    mechanics::put(transform(), {mechanics::Coords::world, kRest});
    if (mechanics::hold_if_poured(transform(), *scoop, kPour)) {
        engine::play(archive);
        start(powder_sndddd());
    }
    mechanics::show_sprite(*scoop_indicator, false);
    if (!mechanics::poured(*scoop)) engine::play(back_tool1);
}

// Let go while it leaves, the scoop stays on its way and answers as a scoop let go over the plate.
void spoon2_drag::let_go_on_its_way() {
    engine::play(archive);
    start(powder_sndddd());
    mechanics::show_sprite(*scoop_indicator, false);
}

bool spoon2_drag::leaving() { return scoop->script<mechanics::spoon2_after_fall>().enabled(); }

engine::Routine spoon2_drag::bowl_cornstarch() {
    co_await engine::wait(2.0f);
    cornstarch_layer->animator().enabled = true;
}

engine::Routine spoon2_drag::powder_sndddd() {
    co_await engine::wait(1.8f);
    engine::play(powder_snddd);
    co_await engine::wait(4.5f);
    engine::play(tool_enter);
}

}  // namespace activator_foam
