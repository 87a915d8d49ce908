// Sound on SDL_mixer. Every sound plays as an endless loop in the mixer; a small effect on its
// channel counts the bytes mixed and silences everything after the end of the pass in which the
// loop flag is off. So a loop has no seam of ours, turning the flag on or off needs no restart,
// and a sound that does not loop ends exactly at its last sample.
#include "platform/sdl/mixer_audio.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace platform::sdl {

namespace {

int mixer_volume(float v) { return int(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

}  // namespace

std::unique_ptr<MixerAudio> MixerAudio::open(const Assets& assets, Reporter report, std::string& why) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        why = SDL_GetError();
        return nullptr;
    }
    // 44100 Hz, 16-bit, stereo, and no other: the silence the effect writes is zero bytes.
    if (Mix_OpenAudioDevice(44100, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) {
        why = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(kChannels);
    // SDL_mixer keeps the master volume of an output closed before; a new one starts at full.
    Mix_MasterVolume(MIX_MAX_VOLUME);
    std::unique_ptr<MixerAudio> audio(new MixerAudio(assets, std::move(report)));
    for (Voice& v : audio->voices_) v.mixer = audio.get();
    // The music hook runs at the start of every pass, before the channels are mixed: where the
    // limiter works out the pass's gains.
    Mix_HookMusic(&MixerAudio::before_mix, audio.get());
    return audio;
}

MixerAudio::~MixerAudio() {
    Mix_HookMusic(nullptr, nullptr);
    for (Voice& v : voices_) v.live.store(false);
    Mix_HaltChannel(-1);
    chunks_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SDLCALL MixerAudio::on_mix(int, void* stream, int len, void* voice) {
    Voice& v = *static_cast<Voice*>(voice);
    auto* bytes = static_cast<std::uint8_t*>(stream);
    if (v.finished.load(std::memory_order_acquire)) {
        std::memset(bytes, 0, std::size_t(len));
        return;
    }
    if (!v.loop.load(std::memory_order_acquire) && v.pass_bytes > 0) {
        std::int64_t pass_end = (v.position / v.pass_bytes + 1) * v.pass_bytes;
        if (v.position + len >= pass_end) {
            std::int64_t keep = pass_end - v.position;
            std::memset(bytes + keep, 0, std::size_t(len - keep));
            v.finished.store(true, std::memory_order_release);
        }
    }
    // The limiter's gain for these frames of the pass.
    const MixerAudio& m = *v.mixer;
    std::int64_t first = (v.position - v.pass_start) / 4;
    auto* samples = reinterpret_cast<std::int16_t*>(stream);
    for (int i = 0, frames = len / 4; i < frames; ++i) {
        std::int64_t k = std::min<std::int64_t>(first + i, kMostFrames - 1);
        float g = m.gain_[std::size_t(std::max<std::int64_t>(k, 0))];
        if (g >= 1) continue;
        samples[2 * i] = std::int16_t(std::lround(float(samples[2 * i]) * g));
        samples[2 * i + 1] = std::int16_t(std::lround(float(samples[2 * i + 1]) * g));
    }
    v.position += len;
}

void SDLCALL MixerAudio::before_mix(void* mixer, Uint8*, int len) {
    static_cast<MixerAudio*>(mixer)->limit(len / 4);
}

// What the pass will sum to, frame by frame, from every voice that will sound in it; then the
// gain that keeps each frame under the ceiling: it falls over the 64 frames before a peak (1.5
// ms, no click) and rises back over a tenth of a second after it.
void MixerAudio::limit(int frames) {
    constexpr float kFall = 1.0f / 64, kRise = 1.0f / 4410;
    const int n = std::min(frames, kMostFrames);
    const float master = float(master_.load(std::memory_order_relaxed)) / MIX_MAX_VOLUME;
    std::fill(left_.begin(), left_.begin() + n, 0.0f);
    std::fill(right_.begin(), right_.begin() + n, 0.0f);
    for (Voice& v : voices_) {
        if (!v.live.load(std::memory_order_acquire)) continue;
        v.pass_start = v.position;
        if (v.finished.load(std::memory_order_acquire) || paused_.load(std::memory_order_relaxed)) continue;
        if (!v.chunk || v.chunk->alen < 4) continue;
        const auto* data = reinterpret_cast<const std::int16_t*>(v.chunk->abuf);
        const std::int64_t pass = v.chunk->alen / 4;
        const bool loops = v.loop.load(std::memory_order_acquire);
        const std::int64_t at = v.position / 4, end = (at / pass + 1) * pass;
        const float scale = float(v.volume) / MIX_MAX_VOLUME * master;
        for (int i = 0; i < n; ++i) {
            if (!loops && at + i >= end) break;
            std::int64_t f = (at + i) % pass;
            left_[std::size_t(i)] += float(data[2 * f]) * scale;
            right_[std::size_t(i)] += float(data[2 * f + 1]) * scale;
        }
    }
    // Each frame's most allowed gain; then no faster rise than kRise from the last pass's end
    // onwards, and no faster fall than kFall towards each peak.
    float g = last_gain_;
    for (int i = 0; i < n; ++i) {
        float loudest = std::max(std::fabs(left_[std::size_t(i)]), std::fabs(right_[std::size_t(i)]));
        float allowed = loudest > kCeiling ? kCeiling / loudest : 1.0f;
        g = std::min(allowed, g + kRise);
        gain_[std::size_t(i)] = g;
    }
    for (int i = n - 2; i >= 0; --i) gain_[std::size_t(i)] = std::min(gain_[std::size_t(i)], gain_[std::size_t(i + 1)] + kFall);
    last_gain_ = n > 0 ? gain_[std::size_t(n - 1)] : last_gain_;
    // A pass longer than the limiter's room keeps the last gain for the rest of it.
    for (int i = n; i < frames && i < kMostFrames; ++i) gain_[std::size_t(i)] = last_gain_;
}

Mix_Chunk* MixerAudio::chunk_of(const std::string& clip) {
    auto it = chunks_.find(clip);
    if (it != chunks_.end()) return it->second.get();
    std::unique_ptr<Mix_Chunk, ChunkDeleter> chunk;
    if (const Sound* s = assets_->find_sound(clip)) {
        chunk.reset(Mix_LoadWAV(s->file.c_str()));
        if (!chunk && report_) report_("the sound " + s->file + " cannot be read: " + Mix_GetError());
    } else if (report_) {
        report_("there is no sound \"" + clip + "\" in the built sound set; it stays silent");
    }
    return chunks_.emplace(clip, std::move(chunk)).first->second.get();
}

void MixerAudio::preload(const engine::Runtime& rt) {
    for (auto& owned : rt.objects())
        for (auto& a : owned->audio_sources())
            if (!a->clip.empty()) chunk_of(a->clip);
}

int MixerAudio::free_channel() const {
    for (int i = 0; i < kChannels; ++i)
        if (!voices_[std::size_t(i)].busy) return i;
    // All are taken: the oldest sound that does not loop gives way, else the oldest of all.
    int oldest = 0, oldest_once = -1;
    for (int i = 0; i < kChannels; ++i) {
        const Voice& v = voices_[std::size_t(i)];
        if (v.started < voices_[std::size_t(oldest)].started) oldest = i;
        if (!v.loop && (oldest_once < 0 || v.started < voices_[std::size_t(oldest_once)].started)) oldest_once = i;
    }
    return oldest_once >= 0 ? oldest_once : oldest;
}

void MixerAudio::halt(int channel) {
    Voice& v = voices_[std::size_t(channel)];
    v.live.store(false, std::memory_order_release);
    // Halting waits for the mixer's pass under way: after it the mixer no longer reads the voice.
    if (v.busy) Mix_HaltChannel(channel);
    v.busy = false;
}

int MixerAudio::play(const engine::AudioSource& source) {
    Mix_Chunk* chunk = chunk_of(source.clip);
    if (!chunk || chunk->alen == 0) return -1;
    int ch = free_channel();
    halt(ch);
    Voice& v = voices_[std::size_t(ch)];
    v.position = 0;
    v.pass_bytes = chunk->alen;
    v.loop.store(source.loop());
    v.finished.store(false);
    v.chunk = chunk;
    v.volume = mixer_volume(source.volume);
    v.live.store(true, std::memory_order_release);
    // The channel is silent, so the effect is in place before the first byte is mixed.
    Mix_RegisterEffect(ch, &MixerAudio::on_mix, nullptr, &v);
    Mix_Volume(ch, mixer_volume(source.volume));
    if (Mix_PlayChannel(ch, chunk, -1) < 0) {
        v.live.store(false, std::memory_order_release);
        Mix_UnregisterAllEffects(ch);
        return -1;
    }
    v.busy = true;
    v.started = ++started_;
    generation_ = generation_ % (std::uint32_t(std::numeric_limits<int>::max()) / kChannels - 1) + 1;
    v.generation = generation_;
    return int(v.generation) * kChannels + ch;
}

MixerAudio::Voice* MixerAudio::voice_of(int handle, int& channel) {
    if (handle < 0) return nullptr;
    channel = handle % kChannels;
    Voice& v = voices_[std::size_t(channel)];
    if (!v.busy || int(v.generation) != handle / kChannels) return nullptr;
    return &v;
}

void MixerAudio::stop(int voice) {
    int ch;
    if (voice_of(voice, ch)) halt(ch);
}

void MixerAudio::set_loop(int voice, bool loop) {
    int ch;
    Voice* v = voice_of(voice, ch);
    if (!v) return;
    v->loop.store(loop, std::memory_order_release);
    // A loop turned back on just after its pass ran out (within the frame) carries on from
    // where the mixer is: the start of the next pass.
    if (loop) v->finished.store(false, std::memory_order_release);
}

void MixerAudio::set_master_volume(float volume) {
    master_.store(mixer_volume(volume), std::memory_order_relaxed);
    Mix_MasterVolume(mixer_volume(volume));
}

void MixerAudio::pause_all(bool paused) {
    paused_.store(paused, std::memory_order_relaxed);
    if (paused) Mix_Pause(-1);
    else Mix_Resume(-1);
}

void MixerAudio::update() {
    for (int i = 0; i < kChannels; ++i) {
        Voice& v = voices_[std::size_t(i)];
        if (v.busy && v.finished.load(std::memory_order_acquire)) halt(i);
    }
}

int MixerAudio::voices_in_use() const {
    int n = 0;
    for (auto& v : voices_) n += v.busy && !v.finished.load() ? 1 : 0;
    return n;
}

}  // namespace platform::sdl
