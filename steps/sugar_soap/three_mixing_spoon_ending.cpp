// The mixing spoon's frame rules and timed sequences of the ending: the finished mixture, the clock
// coming round, the frozen slime, the overlay and the loading bar.
#include "steps/sugar_soap/three_mixing_spoon_drag.hpp"

#include "engine/actions.hpp"
#include "engine/game_object.hpp"
#include "mechanics/draggable.hpp"
#include "mechanics/motion_scripts.hpp"
#include "steps/sugar_soap/local_motion.hpp"
#include "tween/tween.hpp"

namespace sugar_soap {

namespace {
constexpr engine::Vec3 kSpoonGone{5.96f, 6.7f, 0};
constexpr engine::Vec3 kFinishedLayerPlace{-8.07f, 0.37f, 0};
constexpr engine::Vec3 kClockGone{-6.98f, -1.18f, 0};
// The hour hand's animation comes to rest here.
constexpr float kClockEndDegrees = -123;
// The overlay's fixed step a frame: opaque 101 frames after it starts from 0.
constexpr float kOverlayPerFrame = 0.01f;
}  // namespace

void three_mixing_spoon_drag::on_update() {
    mechanics::store_pointer(*this, x, y);
    if (layers.finished()) mixture_finished();
    if (engine::same_rotation(hour_hand->transform().rotation(), engine::Quat::about_z(kClockEndDegrees))) clock_ended();
    if (!game_object().collider().enabled) {
        engine::stop(mixing_snd);
        engine::stop(mixing_snd2);
        engine::stop(leave_snd);
    }
}

// These two run on every frame for as long as their condition holds: their moves are the same
// request each time, which the tweening facility lets run, and the rest repeats harmlessly.
void three_mixing_spoon_drag::mixture_finished() {
    engine::GameObject& last = layers.last();
    tween::stop(last);
    mechanics::show_sprite(*spoon_picture, true);
    game_object().collider().enabled = false;
    move_local(game_object(), kSpoonGone, 1.5f, 0, kInBack);
    last.transform().set_local_position(kFinishedLayerPlace);
    last.transform().set_local_rotation(engine::Quat::identity());
    if (fade && transparent_layer) {
        transparent_layer->set_active(true);
        engine::SpriteRenderer& overlay = transparent_layer->sprite();
        overlay.color = engine::Color::white(overlay.color.a + kOverlayPerFrame);
        if (overlay.color.a >= 1) engine::set_active(LoadingBar, true);
    }
    start(particle());
}

void three_mixing_spoon_drag::clock_ended() {
    clock->script<mechanics::Obj_Movement>().set_enabled(false);
    move_local(*clock, kClockGone, 1.5f, 0.1f, kInBack);
    mechanics::show_sprite(layers.last(), false);
    mechanics::show_sprite(*frozen, true);
    start(fadelayer());
    engine::stop(clock_snd);
    engine::set_active(com_particle, true);
}

engine::Routine three_mixing_spoon_drag::yehnd() {
    co_await engine::wait(0.3f);
    engine::play(yeh_snd);
    co_await engine::wait(3.8f);
    engine::play(clock_enter_snd);
    co_await engine::wait(1.4f);
    engine::play(clock_snd);
    co_await engine::wait(10.0f);
    engine::play(wow_snd);
}

engine::Routine three_mixing_spoon_drag::particle() {
    co_await engine::wait(1.2f);
    engine::set_active(com_particle3, true);
    engine::set_active(com_particle2, true);
}

engine::Routine three_mixing_spoon_drag::fadelayer() {
    co_await engine::wait(3.2f);
    fade = true;
}

}  // namespace sugar_soap
