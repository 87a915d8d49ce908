// The blinking of an indicator, one timed sequence at a time.
#include "shell/blinking_indicator.hpp"

#include "engine/game_object.hpp"
#include "engine/runtime.hpp"

namespace shell {

using engine::wait;

void selection_indicate_blinking::on_enable() {
    stop(blinking_);
    blinking_ = start(Eye_Blink());
}

void selection_indicate_blinking::on_disable() {
    stop(blinking_);
    blinking_ = {};
}

// Shown: hidden again after 0.3 to 0.5 s (a sprite) or 0.2 to 0.4 s (an image); hidden: shown
// again after 0.5 to 1.0 s. Each wait is drawn afresh.
engine::Routine selection_indicate_blinking::Eye_Blink() {
    for (;;) {
        if (engine::SpriteRenderer* sprite = game_object().find_sprite()) {
            const bool shown = sprite->enabled;
            co_await wait(shown ? rt().random_range(0.3f, 0.5f) : rt().random_range(0.5f, 1.0f));
            sprite->enabled = !shown;
        } else {
            engine::Image& image = game_object().image();
            const bool shown = image.enabled;
            co_await wait(shown ? rt().random_range(0.2f, 0.4f) : rt().random_range(0.5f, 1.0f));
            image.enabled = !shown;
        }
    }
}

}  // namespace shell
