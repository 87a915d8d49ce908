// Audio sources: the runtime keeps whether a sound plays; the audio output makes it heard.
#include <limits>

#include "engine/components.hpp"
#include "engine/game_object.hpp"
#include "engine/runtime.hpp"

namespace engine {

AudioSource::AudioSource(GameObject& owner, std::string id)
    : owner_(&owner), id_(std::move(id)), label_(owner.name() + "/" + id_) {}

// Starts the sound from its beginning, even if it is already playing. A refused play returns
// before any state changes.
void AudioSource::play() {
    Runtime& rt = owner_->runtime();
    if (owner_->is_stand_in()) return;
    if (!owner_->active()) {
        rt.report_missing("cannot play \"" + label_ + "\": its object is inactive");
        return;
    }
    started_ = true;
    started_at_ = rt.time();
    // A looping sound has no end time, so playing() stays true until stop() or set_loop(false)
    // gives it one.
    ends_at_ = loop_ ? std::numeric_limits<double>::infinity() : started_at_ + clip_seconds;
    // The old voice must stop before its handle is overwritten, or nothing here could reach it
    // again.
    if (voice >= 0) rt.audio_out().stop(voice);
    voice = rt.audio_out().play(*this);
    rt.note_sound(*this, "play");
}

void AudioSource::stop() {
    if (owner_->is_stand_in()) return;
    Runtime& rt = owner_->runtime();
    // Read before started_ is cleared, since playing() depends on it; a sound that had already run
    // out is then not noted as stopped.
    bool was_playing = playing();
    started_ = false;
    if (voice >= 0) rt.audio_out().stop(voice);
    voice = -1;
    if (was_playing) rt.note_sound(*this, "stop");
}

void AudioSource::set_loop(bool on) {
    if (loop_ == on || owner_->is_stand_in()) return;
    loop_ = on;
    Runtime& rt = owner_->runtime();
    if (started_) {
        if (on) {
            ends_at_ = std::numeric_limits<double>::infinity();
        } else if (clip_seconds > 0) {
            // The pass under way plays to its end.
            double passes = std::floor((rt.time() - started_at_) / clip_seconds) + 1;
            // With a 2 second clip started at 10 and the time now 15, floor(5 / 2) + 1 = 3 passes,
            // so the end is 16.
            ends_at_ = started_at_ + passes * clip_seconds;
        }
    }
    if (voice >= 0) rt.audio_out().set_loop(voice, on);
    rt.note_sound(*this, on ? "loop_on" : "loop_off");
}

// Worked out from game time on each call, so started_ can stay true after the clip has run its
// length.
bool AudioSource::playing() const { return started_ && owner_->runtime().time() < ends_at_; }

}  // namespace engine
