// The plain-mixing spoon's handlers, its rub count and the timed sequences of the finish.
#include "steps/glue_mixing/chamach_drag.hpp"

#include "engine/game_object.hpp"
#include "engine/runtime.hpp"
#include "mechanics/draggable.hpp"
#include "mechanics/motion_scripts.hpp"
#include "mechanics/rub_mixing.hpp"

using engine::wait;

namespace glue_mixing {

namespace {
// Where the spoon has to be for the mixture to move under it: over the bowl, or recipe 2's plate.
constexpr mechanics::Window kBowl{mechanics::Coords::world, -1.127f, 0.645f, 1.5f, 3.2f};
}  // namespace

void chamach_drag::bind(engine::Binder& b) {
    b.field("x", x);
    b.field("y", y);
    b.field("count", count);
    bind_plain(b);
}

void chamach_drag::bind_plain(engine::Binder& b) {
    b.field("chamch_select", chamch_select);
    b.field("pick_out_tool", pick_out_tool);
    b.field("glu", glu);
    b.field("move2", move2);
    b.field("levelsnd", levelsnd);
    b.field("spoon_or_plate_move", spoon_or_plate_move);
    b.field("bowl_mix0", bowl_mix0);
    b.field("bowl_mix1", bowl_mix1);
    b.field("bowl_mix2", bowl_mix2);
    b.field("bowl_schoolglue", bowl_schoolglue);
    b.field("fade_layer1", fade_layer1);
    b.field("LoadingBar", LoadingBar);
}

void chamach_drag::on_update() { mechanics::store_pointer(*this, x, y); }

void chamach_drag::on_mouse_down() {
    engine::play(chamch_select);
    // Each press arms the sound area again. The first touch disarms it, so the mixing sound is
    // started at most once per press, and a release disarms it if it was never touched.
    mixsound_area->collider().enabled = true;
}

void chamach_drag::on_mouse_drag() {
    // Sent away after the mix, the spoon leaves even if the child still holds it.
    if (mechanics::sent_away(game_object())) return;
    mechanics::follow_pointer(*this, x, y);
    mechanics::show_sprite(game_object(), false);
    if (!mechanics::in_window(transform(), kBowl)) return;
    mechanics::move_plain_stages({bowl_mix0, bowl_mix1, bowl_mix2}, stages, true);
    stirred();
}

void chamach_drag::on_mouse_up() {
    // Sent away after the mix, the spoon is let go of without the put-down sound.
    if (!game_object().script<mechanics::chamach1_after_mix>().enabled()) engine::play(pick_out_tool);
    mechanics::stop_mixing_sound(glu);
    mixsound_area->collider().enabled = false;
    mechanics::show_sprite(game_object(), true);
    mechanics::move_plain_stages({bowl_mix0, bowl_mix1, bowl_mix2}, stages, false);
    let_go();
}

void chamach_drag::on_trigger_enter(engine::BoxCollider& other) {
    if (name() != "chamach1") return;
    const std::string& touched_name = other.game_object().name();
    if (touched_name == "bowl_schoolglue") {
        engine::set_active(bowl_mix0, true);
        engine::set_active(bowl_schoolglue, false);
    }
    if (touched_name == "bowl_mix_collider") rub();
    if (touched_name == "mixsound_collider") {
        mechanics::start_mixing_sound(glu);
        mixsound_area->collider().enabled = false;
    }
    touched(touched_name);
}

void chamach_drag::rub() {
    ++count;
    // The stage is chosen from the count after this rub, so the change belongs to the 10th and
    // 20th entries themselves, not to the ones after them.
    mechanics::swap_plain_stage(count, bowl_mix0, bowl_mix1, bowl_mix2);
    // An exact match, so the finish is started once.
    if (count == mechanics::kPlainLastRub) finish();
}

void chamach_drag::finish() {
    game_object().script<mechanics::Obj_Movement>().set_enabled(false);
    game_object().script<mechanics::chamach1_after_mix>().set_enabled(true);
    game_object().collider().enabled = false;
    rub_area->collider().enabled = false;
    plain_mix_done();
    start(fade_layer_onn());
    mechanics::stop_mixing_sound(glu);
    engine::play(move2);
}

void chamach_drag::plain_mix_done() {
    // The finished slime stops moving once the mix is done, though the spoon may still be held.
    mechanics::move_plain_stages({bowl_mix0, bowl_mix1, bowl_mix2}, stages, false);
    start(next_scene());
    rt().log("next scene load after 26 rub ");
}

engine::Routine chamach_drag::next_scene() {
    co_await wait(2.8f);
    engine::set_active(LoadingBar, true);
}

// The flash comes on 0.3 s after the last rub and is set to go off 8 s later, at 8.3 s. The
// loading bar is already on at 2.8 s, so the two overlap.
engine::Routine chamach_drag::fade_layer_onn() {
    co_await wait(0.3f);
    engine::set_active(fade_layer1, true);
    start(fade_layer_offf());
    start(level_sound());
}

engine::Routine chamach_drag::fade_layer_offf() { return mechanics::switch_off_after(fade_layer1, 8.0f); }

engine::Routine chamach_drag::level_sound() { return mechanics::level_then_move(levelsnd, spoon_or_plate_move); }

}  // namespace glue_mixing
