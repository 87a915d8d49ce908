// The game's sound output as the window sees it, and the table by which the window gets one. On
// the desktop SDL_mixer and the decoders and synthesisers behind it (fluidsynth with glib and
// jack, modplug, vorbis, FLAC, mpg123, opus: some 3.5 MB) live in a module of their own,
// libslime_sound.so beside the program, loaded only once SDL's sound device has opened; a window
// without a sound device never loads them. Tests and builds without the module link it in.
#pragma once

#include <functional>
#include <string>

#include "engine/runtime.hpp"
#include "engine/services.hpp"
#include "platform/platform.hpp"

namespace platform::sdl {

class SoundOutput : public engine::AudioOut {
public:
    // Gives back the voices of sounds that have played to their end; called once a frame.
    virtual void update() = 0;
    // Reads the sound files that the current scene's audio sources use.
    virtual void preload(const engine::Runtime& rt) = 0;
};

struct SoundModule {
    // Opens the default sound device; nullptr, with the reason in `why`, when it cannot.
    SoundOutput* (*open)(const Assets& assets, std::function<void(const std::string&)> report, std::string& why);
};

// The sound table of this program: the linked code's, or the module's, loaded on the first call.
// nullptr, with the reason in `error`, when the module cannot be loaded.
const SoundModule* sound_module(std::string& error);

// The linked sound code's own table (platform/sdl/sound_table.cpp).
const SoundModule& sound_code_table();

}  // namespace platform::sdl

// The sound module's one entry, found by name when it is loaded.
extern "C" const platform::sdl::SoundModule* slime_sound_module();
