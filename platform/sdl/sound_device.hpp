// Opening the game's sound for a window: SDL's sound device first, and only once it opens the
// sound code, with SDL_mixer behind it.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/sdl/sound_module.hpp"

namespace platform::sdl {

// The sound output, or nullptr when there is no sound device or no sound code; then the reason
// goes to `report` once, and the game runs silent.
std::unique_ptr<SoundOutput> open_sound(const Assets& assets, const std::function<void(const std::string&)>& report);

}  // namespace platform::sdl
