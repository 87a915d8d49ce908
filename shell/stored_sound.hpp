// The sound switch's stored value, "sounds": 1 on, 0 off, missing on (a new player hears the game).
// Read back when a screen starts, so the switch tells the truth and a new start of the game keeps
// the sound as the child left it.
#pragma once

#include "engine/behaviour.hpp"

namespace engine {
class Runtime;
}

namespace shell {

bool stored_sound_on(engine::Runtime& rt);

// On the first screen of the game: sets the listener volume from the stored value before
// anything plays (that screen has no settings panel to do it).
class stored_sound final : public engine::Behaviour {
public:
    void on_start() override;
};

}  // namespace shell
