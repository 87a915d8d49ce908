// The device is tried with SDL alone, in the format the mixer asks for, and given back at once:
// without a device (a machine without sound, a display server without a sound server) the
// mixer's libraries are never loaded, which saves their few megabytes for the whole run.
#include "platform/sdl/sound_device.hpp"

#include <SDL.h>

namespace platform::sdl {

namespace {

bool sound_device_opens(std::string& why) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        why = SDL_GetError();
        return false;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = 44100;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 2;
    wanted.samples = 1024;
    SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (device == 0) why = SDL_GetError();
    else SDL_CloseAudioDevice(device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return device != 0;
}

}  // namespace

std::unique_ptr<SoundOutput> open_sound(const Assets& assets, const std::function<void(const std::string&)>& report) {
    std::string why;
    if (!sound_device_opens(why)) {
        report("no sound device (" + why + "); the game runs silent");
        return nullptr;
    }
    const SoundModule* sound = sound_module(why);
    if (!sound) {
        report(why + "; the game runs silent");
        return nullptr;
    }
    std::unique_ptr<SoundOutput> out(sound->open(assets, report, why));
    if (!out) report("no sound device (" + why + "); the game runs silent");
    return out;
}

}  // namespace platform::sdl
