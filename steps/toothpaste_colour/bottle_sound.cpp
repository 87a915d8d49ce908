// The delayed sound's one timed sequence.
#include "steps/toothpaste_colour/bottle_sound.hpp"

#include "engine/actions.hpp"

namespace toothpaste_colour {

// Plays one sound once: on_start starts a routine that waits for the bound number of seconds, zero
// by default, then plays bottles_sound.
void bottle_sound::bind(engine::Binder& b) {
    b.field("bottles_sound", bottles_sound);
    b.field("speed", speed);
}

void bottle_sound::on_start() { start(play_after_delay()); }

engine::Routine bottle_sound::play_after_delay() {
    co_await engine::wait(speed);
    engine::play(bottles_sound);
}

}  // namespace toothpaste_colour
