// Sound on SDL_mixer. Every sound plays as an endless loop in the mixer; a small effect on its
// channel counts the bytes mixed and silences everything after the end of the pass in which the
// loop flag is off. So a loop has no seam of ours, turning the flag on or off needs no restart,
// and a sound that does not loop ends exactly at its last sample.
#include "platform/sdl/mixer_audio.hpp"

#include <algorithm>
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
    return std::unique_ptr<MixerAudio>(new MixerAudio(assets, std::move(report)));
}

MixerAudio::~MixerAudio() {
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
    v.position += len;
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
    // The channel is silent, so the effect is in place before the first byte is mixed.
    Mix_RegisterEffect(ch, &MixerAudio::on_mix, nullptr, &v);
    Mix_Volume(ch, mixer_volume(source.volume));
    if (Mix_PlayChannel(ch, chunk, -1) < 0) {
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

void MixerAudio::set_master_volume(float volume) { Mix_MasterVolume(mixer_volume(volume)); }

void MixerAudio::pause_all(bool paused) {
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
