// The game's sound output on SDL_mixer: many sounds at once, each on its own channel; looping
// sounds loop inside the mixer without a gap; turning a loop off lets the pass under way play to
// its end, to the sample. The mix goes through a limiter, so that sounds piling up never clip:
// while the sum stays under 1 dB below full scale every sound plays exactly as it is (each of them
// peaks at 3 dB below), and only when it would go over is the whole mix turned down, just enough
// and just then. Every sound file is read once, when a scene that uses it starts.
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
    // The highest sample the mix reaches: 1 dB below full scale.
    static constexpr int kCeiling = 29200;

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
        MixerAudio* mixer = nullptr;
        std::atomic<bool> loop{false};
        std::atomic<bool> finished{false};
        // Set, with the chunk and the volume, before the channel plays and cleared before it is
        // halted: the limiter counts the voice in the mix while it is set.
        std::atomic<bool> live{false};
        const Mix_Chunk* chunk = nullptr;
        int volume = 0;                // 0 to MIX_MAX_VOLUME
        std::int64_t pass_start = 0;   // `position` when the mixer's pass under way began (its thread)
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
    static void SDLCALL before_mix(void* mixer, Uint8* stream, int len);
    void limit(int frames);

    const Assets* assets_;
    Reporter report_;
    std::unordered_map<std::string, std::unique_ptr<Mix_Chunk, ChunkDeleter>> chunks_;  // empty: unreadable
    std::array<Voice, kChannels> voices_;
    std::uint32_t generation_ = 0;
    std::uint64_t started_ = 0;
    // The limiter, on the mixer's thread: the gain of each frame of the pass under way, and the
    // gain the last pass ended on. The game's thread sets only the master volume and the pause.
    static constexpr int kMostFrames = 16384;
    std::array<float, kMostFrames> gain_{}, left_{}, right_{};
    float last_gain_ = 1;
    std::atomic<int> master_{MIX_MAX_VOLUME};
    std::atomic<bool> paused_{false};
};

}  // namespace platform::sdl
