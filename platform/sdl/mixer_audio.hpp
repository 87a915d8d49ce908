// The game's sound output on SDL_mixer: many sounds at once, each on its own channel; looping
// sounds loop inside the mixer without a gap; turning a loop off lets the pass under way play to
// its end, to the sample. Every sound file is read once, when a scene that uses it starts.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/runtime.hpp"
#include "engine/services.hpp"
#include "platform/platform.hpp"
#include "platform/sdl/sound_module.hpp"

namespace platform::sdl {

class MixerAudio final : public SoundOutput {
public:
    using Reporter = std::function<void(const std::string& message)>;
    // Sounds that can play at once; a sound beyond them takes the place of the oldest.
    static constexpr int kChannels = 64;

    // Opens the default sound device; nullptr, with the reason in `why`, when there is none.
    static std::unique_ptr<MixerAudio> open(const Assets& assets, Reporter report, std::string& why);
    ~MixerAudio() override;
    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;

    int play(const engine::AudioSource& source) override;
    void stop(int voice) override;
    void set_loop(int voice, bool loop) override;
    void set_master_volume(float volume) override;
    void pause_all(bool paused) override;

    // Gives back the channels of sounds that have played to their end.
    void update() override;
    void preload(const engine::Runtime& rt) override;
    // Sounds sounding now (tests).
    int voices_in_use() const;

private:
    struct ChunkDeleter {
        void operator()(Mix_Chunk* c) const { Mix_FreeChunk(c); }
    };
    // One channel. The mixer's thread reads `loop` and advances `position` while it plays; the
    // game's thread sets everything else while the channel is silent.
    struct Voice {
        std::atomic<bool> loop{false};
        std::atomic<bool> finished{false};
        std::int64_t position = 0;    // bytes mixed since the sound started
        std::int64_t pass_bytes = 0;  // one pass of the sound
        std::uint32_t generation = 0;
        std::uint64_t started = 0;
        bool busy = false;
    };

    MixerAudio(const Assets& assets, Reporter report) : assets_(&assets), report_(std::move(report)) {}
    Mix_Chunk* chunk_of(const std::string& clip);
    int free_channel() const;
    Voice* voice_of(int handle, int& channel);
    void halt(int channel);
    static void SDLCALL on_mix(int channel, void* stream, int len, void* voice);

    const Assets* assets_;
    Reporter report_;
    std::unordered_map<std::string, std::unique_ptr<Mix_Chunk, ChunkDeleter>> chunks_;  // empty: unreadable
    std::array<Voice, kChannels> voices_;
    std::uint32_t generation_ = 0;
    std::uint64_t started_ = 0;
};

}  // namespace platform::sdl
