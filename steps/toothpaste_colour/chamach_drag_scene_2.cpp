// The mixing spoon's handlers, its two rub counts and the timed sequences of each stage's end.
#include "steps/toothpaste_colour/chamach_drag_scene_2.hpp"

#include "engine/actions.hpp"
#include "engine/game_object.hpp"
#include "engine/runtime.hpp"
#include "mechanics/draggable.hpp"
#include "mechanics/motion_scripts.hpp"
#include "mechanics/rub_mixing.hpp"

namespace toothpaste_colour {

namespace {
// Where the spoon has to be for the mixture to move under it.
constexpr mechanics::Window kPlate{mechanics::Coords::world, -1.127f, 0.645f, 1.5f, 3.2f};
// The colour stage shows its next picture every 8 rubs; the 64th shows the finished slime.
constexpr int kRubsPerColourStage = 8;
// Must stay a multiple of kRubsPerColourStage, because colour_rub tests for the end only on rubs
// that change the picture. 64 / 8 = 8 is also the last valid index into a colour's nine pictures.
constexpr int kLastColourRub = 64;
// The colour pictures that move under the spoon; the finished slime (8) stays still.
constexpr std::size_t kFirstMoving = 1, kLastMoving = 7;
}  // namespace

void chamach_drag_scene_2::bind(engine::Binder& b) {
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
    b.field("fade_layer2", fade_layer2);
    // Binds 6 x 9 = 54 fields, from bowl_blue_mix0 to bowl_yellow_mix8. The names are built from
    // kFamily, so renaming a colour there renames the fields expected here.
    for (std::size_t c = 0; c < kColours; ++c)
        for (std::size_t k = 0; k < kStages; ++k)
            b.field("bowl_" + std::string(kFamily[c].name) + "_mix" + std::to_string(k), colour_stages[c][k]);
    for (std::size_t c = 0; c < kColours; ++c) b.field("dip2_" + std::string(kFamily[c].name), puddles[c]);
    b.field("LoadingBar", LoadingBar);
}

void chamach_drag_scene_2::on_update() { mechanics::store_pointer(*this, x, y); }

void chamach_drag_scene_2::on_mouse_down() {
    engine::play(chamch_select);
    // Armed again at each press; on_trigger_enter disarms it once the sound has started, so one
    // press starts the mixing sound at most once.
    mixsound_area_->collider().enabled = true;
}

void chamach_drag_scene_2::on_mouse_drag() {
    // Sent away after a stage, the spoon leaves even if the child still holds it.
    if (mechanics::sent_away(game_object())) return;
    mechanics::follow_pointer(*this, x, y);
    mechanics::show_sprite(game_object(), false);
    // Outside the plate the pictures are left as they are; it is on_mouse_up that stops them.
    if (!mechanics::in_window(transform(), kPlate)) return;
    if (color_count == kLastColourRub) game_object().collider().enabled = false;
    mechanics::move_plain_stages({bowl_mix0, bowl_mix1, bowl_mix2}, plain_stages_, true);
    // The last plain picture stops moving once the spoon is done with the plate.
    if (engine::is_active(bowl_mix2) && !game_object().collider().enabled) bowl_mix2->animator().enabled = false;
    // Repeated on every dragged frame over the plate, which works because each step gives the same
    // result again. The first such frame after the pour replaces the last plain picture and the
    // puddle with the colour's first picture.
    for (std::size_t c = 0; c < kColours; ++c) {
        if (!chosen(c)) continue;
        auto& stages = colour_stages[c];
        engine::set_active(bowl_mix2, false);
        engine::set_active(stages[0], true);
        if (stages[0]) stages[0]->animator().enabled = true;
        engine::set_active(puddles[c], false);
        for (std::size_t k = kFirstMoving; k <= kLastMoving; ++k)
            if (engine::is_active(stages[k])) stages[k]->animator().enabled = true;
    }
}

void chamach_drag_scene_2::on_mouse_up() {
    // Sent away after the plain stage, the spoon is let go of without the put-down sound.
    if (!game_object().script<mechanics::chamach1_after_mix>().enabled()) engine::play(pick_out_tool);
    // Undoes what the press and the drag set up: the sound and its trigger go off, the spoon's own
    // sprite is shown again and the pictures stop moving.
    mechanics::stop_mixing_sound(glu);
    mixsound_area_->collider().enabled = false;
    mechanics::show_sprite(game_object(), true);
    mechanics::move_plain_stages({bowl_mix0, bowl_mix1, bowl_mix2}, plain_stages_, false);
    for (std::size_t c = 0; c < kColours; ++c) {
        auto& stages = colour_stages[c];
        if (chosen(c) && stages[0]) stages[0]->animator().enabled = false;
        for (std::size_t k = kFirstMoving; k <= kLastMoving; ++k)
            if (engine::is_active(stages[k])) stages[k]->animator().enabled = false;
    }
}

void chamach_drag_scene_2::on_trigger_enter(engine::BoxCollider& other) {
    if (name() != "chamach1") return;
    const std::string& touched = other.game_object().name();
    // The first touch of the glue swaps the separate layers for the first mixed picture. The
    // toothpaste and water are only hidden, so their objects stay active.
    if (touched == "bowl_schoolglue") {
        engine::set_active(bowl_mix0, true);
        engine::set_active(bowl_schoolglue, false);
        mechanics::show_sprite(*toothpaste_layer_, false);
        mechanics::show_sprite(*water_layer_, false);
    }
    if (touched == "bowl_mix_collider") rub();
    if (touched == "mixsound_collider") {
        mechanics::start_mixing_sound(glu);
        mixsound_area_->collider().enabled = false;
    }
    // Until a colour has been poured no figure animates, so touching the area adds nothing to
    // color_count.
    for (std::size_t c = 0; c < kColours; ++c)
        if (chosen(c) && touched == "bowl_color_mix_collider") colour_rub(c);
}

// The chosen colour is the one whose pouring figure animates.
bool chamach_drag_scene_2::chosen(std::size_t colour) { return pouring_figures_[colour]->animator().enabled; }

void chamach_drag_scene_2::rub() {
    ++count;
    mechanics::swap_plain_stage(count, bowl_mix0, bowl_mix1, bowl_mix2);
    // The count only grows, so equality lets the stage end once. The picture swap comes first so
    // that the last rub is handled like the others.
    if (count == mechanics::kPlainLastRub) finish_plain_stage();
}

void chamach_drag_scene_2::finish_plain_stage() {
    game_object().script<mechanics::Obj_Movement>().set_enabled(false);
    // This flag stays on while the spoon is away: on_mouse_up reads it to skip the put-down sound,
    // and color_drag clears it when a colour is poured.
    game_object().script<mechanics::chamach1_after_mix>().set_enabled(true);
    game_object().collider().enabled = false;
    // Keeps the plain count from growing during the colour stage, which is rubbed on a different
    // collider.
    mix_area_->collider().enabled = false;
    start(fade_layer_onn());
    mechanics::stop_mixing_sound(glu);
    engine::play(move2);
}

void chamach_drag_scene_2::colour_rub(std::size_t colour) {
    ++color_count;
    // Rub 8 gives stage 1, rub 16 stage 2 and rub 64 stage 8, while rubs 7 and 9 change nothing.
    // The upper limit protects the array: rub 72 would give index 9, one past the end.
    if (color_count % kRubsPerColourStage != 0 || color_count > kLastColourRub) return;
    auto& stages = colour_stages[colour];
    const std::size_t stage = std::size_t(color_count / kRubsPerColourStage);
    if (stage == 1) {
        // Hidden rather than deactivated, because on_mouse_drag switches this object on again on
        // each frame over the plate. Later pictures are not switched on there, so they can simply
        // be deactivated.
        mechanics::show_sprite(stages[0], false);
        if (stages[0]) stages[0]->animator().enabled = false;
    } else {
        engine::set_active(stages[stage - 1], false);
    }
    engine::set_active(stages[stage], true);
    if (color_count != kLastColourRub) return;
    game_object().script<mechanics::chamach_in_for_color_mix>().set_enabled(false);
    game_object().script<mechanics::chamach1_again_after_mix>().set_enabled(true);
    game_object().collider().enabled = false;
    // Yellow, the brightest colour, finishes without the second flash.
    if (kFamily[colour].name != "yellow") engine::set_active(fade_layer2, true);
    start(next_scene());
}

// The flash and the bottles' movement start together, 2 seconds after the last plain rub. The
// tube's script is also checked only then, so the level sound depends on its state after the wait.
engine::Routine chamach_drag_scene_2::fade_layer_onn() {
    co_await engine::wait(2.0f);
    engine::set_active(fade_layer1, true);
    for (auto& bottle : bottles_in_) bottle->script<mechanics::Obj_Movement>().set_enabled(true);
    start(fade_layer_offf());
    if (tube_->script<mechanics::toothpaste_moveout>().enabled()) start(level_sound());
}

// Passes on the helper's routine and is not a coroutine itself; adding a co_await here would mean
// replacing the return as well. The same holds for level_sound.
engine::Routine chamach_drag_scene_2::fade_layer_offf() { return mechanics::switch_off_after(fade_layer1, 8.0f); }

engine::Routine chamach_drag_scene_2::level_sound() {
    return mechanics::level_then_move(levelsnd, spoon_or_plate_move);
}

// Leaves the finished slime in view for 2.3 seconds before the loading bar is switched on.
engine::Routine chamach_drag_scene_2::next_scene() {
    co_await engine::wait(2.3f);
    rt().log("next scene load after 64 rub ");
    engine::set_active(LoadingBar, true);
}

}  // namespace toothpaste_colour
