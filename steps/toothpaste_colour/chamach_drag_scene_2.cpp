// What recipe 2's mixing spoon adds to the plain-mixing spoon: the colour stage's pictures, its
// rub count and the timed sequences of each stage's end.
#include "steps/toothpaste_colour/chamach_drag_scene_2.hpp"

#include "engine/actions.hpp"
#include "engine/game_object.hpp"
#include "engine/runtime.hpp"
#include "mechanics/draggable.hpp"
#include "mechanics/motion_scripts.hpp"

namespace toothpaste_colour {

namespace {
// The colour stage shows its next picture every 8 rubs; the 64th shows the finished slime.
constexpr int kRubsPerColourStage = 8;
// Must stay a multiple of kRubsPerColourStage, because colour_rub tests for the end only on rubs
// that change the picture. 64 / 8 = 8 is also the last valid index into a colour's nine pictures.
constexpr int kLastColourRub = 64;
// The colour pictures that move under the spoon; the finished slime (8) stays still.
constexpr std::size_t kFirstMoving = 1, kLastMoving = 7;
}  // namespace

void chamach_drag_scene_2::bind(engine::Binder& b) {
    bind_plain(b);
    b.field("fade_layer2", fade_layer2);
    for (std::size_t c = 0; c < kColours; ++c)
        for (std::size_t k = 0; k < kStages; ++k)
            b.field("bowl_" + std::string(kFamily[c].name) + "_mix" + std::to_string(k), colour_stages[c][k]);
    for (std::size_t c = 0; c < kColours; ++c) b.field("dip2_" + std::string(kFamily[c].name), puddles[c]);
}

void chamach_drag_scene_2::stirred() {
    if (color_count == kLastColourRub) game_object().collider().enabled = false;
    // The last plain picture stops moving once the spoon is done with the plate.
    if (engine::is_active(bowl_mix2) && !game_object().collider().enabled) bowl_mix2->animator().enabled = false;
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

void chamach_drag_scene_2::let_go() {
    for (std::size_t c = 0; c < kColours; ++c) {
        auto& stages = colour_stages[c];
        if (chosen(c) && stages[0]) stages[0]->animator().enabled = false;
        for (std::size_t k = kFirstMoving; k <= kLastMoving; ++k)
            if (engine::is_active(stages[k])) stages[k]->animator().enabled = false;
    }
}

void chamach_drag_scene_2::touched(const std::string& name) {
    if (name == "bowl_schoolglue") {
        mechanics::show_sprite(*toothpaste_layer_, false);
        mechanics::show_sprite(*water_layer_, false);
    }
    for (std::size_t c = 0; c < kColours; ++c)
        if (chosen(c) && name == "bowl_color_mix_collider") colour_rub(c);
}

// The chosen colour is the one whose pouring figure animates.
bool chamach_drag_scene_2::chosen(std::size_t colour) { return pouring_figures_[colour]->animator().enabled; }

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

// Leaves the finished slime in view for 2.3 seconds before the loading bar is switched on.
engine::Routine chamach_drag_scene_2::next_scene() {
    co_await engine::wait(2.3f);
    rt().log("next scene load after 64 rub ");
    engine::set_active(LoadingBar, true);
}

}  // namespace toothpaste_colour
