/*
 * Runs the timed steps around the splash screen: start-up launches two independent routines, a
 * press on the play button sounds and shows the loading bar, and another script hides its own
 * object after a fixed wait.
 */
#include "shell/loading.hpp"

#include "engine/game_object.hpp"

namespace shell {

using engine::wait;

void loading::bind(engine::Binder& b) {
    b.field("play_button", play_button);
    b.field("logo", logo);
}

void loading::on_start() {
    // Both waits count from the same start, so the jingle at 0.5 s comes before the button at 1 s
    // although its routine is started second.
    start(main_load());
    start(logosnd());
}

engine::Routine loading::main_load() {
    co_await wait(1.0f);
    engine::set_active(play_button, true);
}

engine::Routine loading::logosnd() {
    co_await wait(0.5f);
    engine::play(logo);
}

void load_selection::bind(engine::Binder& b) {
    b.field("playbtn_sound", playbtn_sound);
    b.field("LoadingBar", LoadingBar);
}

void load_selection::on_mouse_down() {
    engine::play(playbtn_sound);
    engine::set_active(LoadingBar, true);  // already active after the first press: not restarted
}

void loading_after_selection::on_start() { start(hide()); }

engine::Routine loading_after_selection::hide() {
    co_await wait(4.0f);
    game_object().set_active(false);
}

}  // namespace shell
