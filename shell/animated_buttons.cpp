// One press of an animated button: the stage cleared, the click, its animation, its delayed sound.
#include "shell/animated_buttons.hpp"

namespace shell {

using engine::wait;

void animation_button::bind(engine::Binder& b) {
    b.field("anm1", anm1);
    b.field("anm2", anm2);
    b.field("anm3", anm3);
    b.field("anm4", anm4);
    b.field("sound", sound);
    b.field("click", click);
}

// Every press runs on by itself: an earlier press still hides its own animation at its own time,
// even when a later press is showing it.
void animation_button::on_mouse_down() { start(show_own_animation()); }

engine::Routine animation_button::show_own_animation() {
    engine::GameObject* const anm[] = {anm1, anm2, anm3, anm4};
    for (int i = 0; i < 4; ++i)
        if (i != own_ - 1) engine::set_active(anm[i], false);
    engine::play(click);
    start(snd());
    engine::GameObject* own = anm[own_ - 1];
    engine::set_active(own, true);
    co_await wait(show_seconds_);
    engine::set_active(own, false);
}

engine::Routine animation_button::snd() {
    co_await wait(sound_delay_);
    engine::play(sound);
}

}  // namespace shell
