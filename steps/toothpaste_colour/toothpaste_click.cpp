// The press on the tube, the paste filling the plate and the tube sent away when it is full.
#include "steps/toothpaste_colour/toothpaste_click.hpp"

#include "engine/actions.hpp"
#include "engine/game_object.hpp"
#include "mechanics/draggable.hpp"
#include "mechanics/motion_scripts.hpp"
#include "tween/tween.hpp"

namespace toothpaste_colour {

// One press starts three timelines that do not wait for each other: the flag e lets on_update
// raise the paste's alpha, a delayed tween brings the spoon, and a routine ends the squeeze sound.
// When the alpha reaches 1, on_update hands the tube to its move-out script, so a change to
// alpha_speed shifts that exit but not the spoon or the sound.
void toothpaste_click::bind(engine::Binder& b) {
    b.field("toothpasete_push_layers", toothpasete_push_layers);
    b.field("alpha_speed", alpha_speed);
    b.field("hand_Pointing2_for_toothpast", hand_Pointing2_for_toothpast);
    b.field("toothpaste_sound", toothpaste_sound);
    b.field("move2", move2);
}

void toothpaste_click::on_mouse_down() {
    engine::set_active(toothpasete_push_layers, true);
    mechanics::show_sprite(game_object(), false);
    mechanics::show_sprite(*figure_tip, true);
    e = true;
    tween::move_to(*spoon, {{"x", 2.413f}, {"y", 3.02f}, {"z", 0.0f}, {"delay", 5.5f}, {"time", 2.0f},
                            {"easetype", "easeInOutBack"}});
    engine::set_active(hand_Pointing2_for_toothpast, false);
    // With its collider off the target takes no second press, which would start another sound
    // routine over the first.
    game_object().collider().enabled = false;
    engine::set_loop(toothpaste_sound, true);
    engine::play(toothpaste_sound);
    start(tooth_soundd_off());
}

void toothpaste_click::on_update() {
    engine::SpriteRenderer& layer = paste->sprite();
    // A fixed step a frame, neither scaled by the frame time nor held at 1.
    if (e) layer.color = engine::Color::white(layer.color.a + alpha_speed);
    // From alpha 0 with an alpha_speed of 0.01, this lets the rest run after about 100 frames.
    if (layer.color.a < 1) return;
    engine::set_active(toothpasete_push_layers, false);
    tube->script<mechanics::toothpaste_moveout>().set_enabled(true);
    tube->animator().enabled = false;
    tween::rotate_to(*tube, {{"x", 0.0f}, {"y", 0.0f}, {"z", 26.0f}, {"delay", 0.0f}, {"time", 2.0f},
                             {"easetype", "easeInOutBack"}});
}

// move2 starts 4 s after the press: 3 s of looping sound, then a 1 s pause.
engine::Routine toothpaste_click::tooth_soundd_off() {
    co_await engine::wait(3.0f);
    engine::stop(toothpaste_sound);
    engine::set_loop(toothpaste_sound, false);
    co_await engine::wait(1.0f);
    engine::play(move2);
}

}  // namespace toothpaste_colour
