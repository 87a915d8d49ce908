// The sound code's table, and the entry by which the loaded sound module gives it.
#include "platform/sdl/mixer_audio.hpp"
#include "platform/sdl/sound_module.hpp"

namespace platform::sdl {

const SoundModule& sound_code_table() {
    static const SoundModule table{
        [](const Assets& assets, std::function<void(const std::string&)> report, std::string& why) -> SoundOutput* {
            return MixerAudio::open(assets, std::move(report), why).release();
        },
    };
    return table;
}

}  // namespace platform::sdl

extern "C" const platform::sdl::SoundModule* slime_sound_module() { return &platform::sdl::sound_code_table(); }
