// The sound output, heard through SDL's "disk" audio driver, which writes what the mixer plays
// into a file: a sound that does not loop ends at its last sample, a loop repeats without a seam
// and ends at the end of a pass once its flag is off, the listener's volume scales everything,
// and many sounds can play at once.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/runtime.hpp"
#include "platform/sdl/mixer_audio.hpp"
#include "tests/platform/pictures.hpp"

namespace {

using platform::sdl::MixerAudio;

constexpr int kRate = 44100;

// Opens the mixer on the disk driver, writing to a fresh file, fast but not flat out.
class DiskMixer {
public:
    explicit DiskMixer(const std::string& name) : file_(platform_tests::temp_file(name)) {
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", file_.c_str(), 1);
        setenv("SDL_DISKAUDIODELAY", "2", 1);
        std::string why;
        audio = MixerAudio::open(platform_tests::built_assets(), {}, why);
        EXPECT_TRUE(audio) << why;
    }
    ~DiskMixer() { unsetenv("SDL_AUDIODRIVER"); }

    // Waits until no sound is left, giving back finished channels as the window's frames do.
    void wait_until_silent(double max_seconds = 20) {
        auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(max_seconds);
        while (audio->voices_in_use() > 0 && std::chrono::steady_clock::now() < until) {
            audio->update();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        audio->update();
    }
    // Bytes the device has written so far.
    std::uintmax_t written() const {
        std::error_code no_file;
        std::uintmax_t n = std::filesystem::file_size(file_, no_file);
        return no_file ? 0 : n;
    }
    // Waits until the device has written `frames` more stereo frames than the `since` bytes it had
    // written before (for at most a minute, which only a hang takes): the mixer has played at
    // least that far into what it was given after `since`, however busy the machine.
    bool wait_until_played(std::uintmax_t since, std::size_t frames) {
        auto until = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        while (written() < since + 4 * frames) {
            if (std::chrono::steady_clock::now() > until) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    // Closes the device and reads what it played: stereo frames, left channel.
    std::vector<int> played() {
        audio.reset();
        std::ifstream in(file_, std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::vector<int> left;
        for (std::size_t i = 0; i + 3 < bytes.size(); i += 4) {
            std::int16_t s;
            std::memcpy(&s, &bytes[i], 2);
            left.push_back(s);
        }
        return left;
    }

    std::unique_ptr<MixerAudio> audio;

private:
    std::string file_;
};

// An audio source of a sound, as a scene would have it.
struct Source {
    engine::Runtime rt;
    engine::AudioSource* src;
    explicit Source(const std::string& clip, bool loop = false, float volume = 1) {
        engine::GameObject& o = rt.create_object("speaker");
        src = &o.add_audio("snd");
        src->clip = clip;
        src->volume = volume;
        src->set_loop(loop);
    }
};

struct Sounding {
    std::size_t first = 0, last = 0;
    bool any = false;
    std::size_t length() const { return any ? last - first + 1 : 0; }
};
Sounding sounding(const std::vector<int>& s) {
    Sounding r;
    for (std::size_t i = 0; i < s.size(); ++i)
        if (s[i] != 0) {
            if (!r.any) r.first = i;
            r.last = i;
            r.any = true;
        }
    return r;
}
int peak(const std::vector<int>& s) {
    int p = 0;
    for (int v : s) p = std::max(p, std::abs(v));
    return p;
}
std::size_t frames_of(const std::string& sound) {
    return std::size_t(std::lround(platform_tests::built_assets().find_sound(sound)->seconds * kRate));
}
// The samples of a built sound file (16-bit mono at 44100 Hz, as the mixer plays it).
std::vector<int> wav_samples(const std::string& sound) {
    std::vector<int> out;
    SDL_AudioSpec format;
    Uint8* data = nullptr;
    Uint32 len = 0;
    std::string file = platform_tests::built_assets().find_sound(sound)->file;
    if (!SDL_LoadWAV(file.c_str(), &format, &data, &len)) return out;
    if (format.format == AUDIO_S16LSB && format.channels == 1 && format.freq == kRate)
        for (Uint32 i = 0; i + 1 < len; i += 2) out.push_back(std::int16_t(data[i] | (data[i + 1] << 8)));
    SDL_FreeWAV(data);
    return out;
}
// Where the sound's first sample sits in what was played.
std::size_t start_of(const std::vector<int>& played, const std::vector<int>& wav) {
    std::size_t lead = 0;
    while (lead < wav.size() && wav[lead] == 0) ++lead;
    return sounding(played).first - lead;
}

TEST(MixerAudio, SoundThatDoesNotLoopEndsAtItsLastSample) {
    DiskMixer m("once.raw");
    ASSERT_TRUE(m.audio);
    Source s("ui_click");
    EXPECT_GE(m.audio->play(*s.src), 0);
    m.wait_until_silent();
    auto out = m.played();
    auto wav = wav_samples("ui_click");
    ASSERT_EQ(wav.size(), frames_of("ui_click"));
    ASSERT_TRUE(sounding(out).any);
    std::size_t start = start_of(out, wav);
    // Every sample of the file, once, and silence after it.
    // (Mono to stereo goes through floating point in SDL: one step of rounding.)
    for (std::size_t i = 0; i < wav.size(); ++i) ASSERT_NEAR(out[start + i], wav[i], 1) << "sample " << i;
    for (std::size_t i = start + wav.size(); i < out.size(); ++i) ASSERT_EQ(out[i], 0) << (i - start - wav.size()) << " after the end";
}

TEST(MixerAudio, LoopRepeatsWithoutASeamAndEndsWithItsPassWhenTurnedOff) {
    DiskMixer m("loop.raw");
    ASSERT_TRUE(m.audio);
    Source s("powder_pour", true);
    std::uintmax_t before = m.written();
    int voice = m.audio->play(*s.src);
    ASSERT_GE(voice, 0);
    // Once the first pass is over (a quarter of a second after it, for the buffers on their way
    // to the file), turn the loop off: the second pass plays to its end.
    ASSERT_TRUE(m.wait_until_played(before, frames_of("powder_pour") + kRate / 4)) << "the sound device stopped";
    m.audio->set_loop(voice, false);
    m.wait_until_silent();
    auto out = m.played();
    auto wav = wav_samples("powder_pour");
    ASSERT_EQ(wav.size(), frames_of("powder_pour"));
    ASSERT_TRUE(sounding(out).any);
    std::size_t start = start_of(out, wav);
    // Whole passes of the file back to back, nothing between them, then silence.
    std::size_t passes = 0;
    while (start + (passes + 1) * wav.size() <= out.size() && out[start + passes * wav.size() + wav.size() / 2] != 0) {
        for (std::size_t i = 0; i < wav.size(); ++i)
            ASSERT_NEAR(out[start + passes * wav.size() + i], wav[i], 1) << "pass " << passes << ", sample " << i;
        ++passes;
    }
    EXPECT_GE(passes, 2u);
    for (std::size_t i = start + passes * wav.size(); i < out.size(); ++i)
        ASSERT_EQ(out[i], 0) << (i - start - passes * wav.size()) << " samples after pass " << passes;
}

TEST(MixerAudio, LoopOfAHalfRateSoundHasNoClickAtItsSeam) {
    // Made at 22050 Hz, played at 44100: the conversion must not break the loop's seam.
    DiskMixer m("half_rate_loop.raw");
    ASSERT_TRUE(m.audio);
    Source s("squeeze", true);
    std::uintmax_t before = m.written();
    int voice = m.audio->play(*s.src);
    ASSERT_GE(voice, 0);
    // The loop is turned off in its second pass, which then plays to its end.
    ASSERT_TRUE(m.wait_until_played(before, frames_of("squeeze") + kRate / 4)) << "the sound device stopped";
    m.audio->set_loop(voice, false);
    m.wait_until_silent();
    auto out = m.played();
    Sounding heard = sounding(out);
    std::size_t pass = frames_of("squeeze");
    ASSERT_GE(heard.length(), 2 * pass - kRate / 20);
    auto jump = [&](std::size_t i) { return std::abs(out[i] - out[i - 1]); };
    int largest_inside = 0;
    for (std::size_t i = heard.first + 10; i < heard.first + pass - 10; ++i) largest_inside = std::max(largest_inside, jump(i));
    // The seam is where the second pass begins: the sound's start, one pass after it began.
    std::size_t seam = heard.first + pass;
    for (std::size_t i = seam - 8; i < seam + 8; ++i)
        EXPECT_LE(jump(i), largest_inside) << "a click " << int(i - seam) << " samples from the seam";
}

TEST(MixerAudio, ListenerVolumeAndSourceVolumeScaleTheSound) {
    std::vector<int> peaks;
    for (auto [master, own] : {std::pair{1.0f, 1.0f}, {0.5f, 1.0f}, {1.0f, 0.25f}, {0.0f, 1.0f}}) {
        DiskMixer m("volume.raw");
        ASSERT_TRUE(m.audio);
        m.audio->set_master_volume(master);
        Source s("ui_click", false, own);
        m.audio->play(*s.src);
        m.wait_until_silent();
        peaks.push_back(peak(m.played()));
    }
    ASSERT_GT(peaks[0], 1000);
    EXPECT_NEAR(peaks[1], peaks[0] / 2.0, peaks[0] * 0.02);
    EXPECT_NEAR(peaks[2], peaks[0] / 4.0, peaks[0] * 0.02);
    EXPECT_EQ(peaks[3], 0);
}

TEST(MixerAudio, AnOutputOpenedAfterOneTurnedDownPlaysAtFullVolume) {
    {
        DiskMixer before("turned_down.raw");
        ASSERT_TRUE(before.audio);
        before.audio->set_master_volume(0);
    }
    DiskMixer m("after_turned_down.raw");
    ASSERT_TRUE(m.audio);
    Source s("ui_click");
    m.audio->play(*s.src);
    m.wait_until_silent();
    EXPECT_GT(peak(m.played()), 1000) << "the new output kept the old one's volume";
}

TEST(MixerAudio, ManySoundsAtOnceAndAStaleVoiceStopsNothing) {
    DiskMixer m("many.raw");
    ASSERT_TRUE(m.audio);
    std::vector<std::unique_ptr<Source>> sources;
    std::vector<int> voices;
    for (int i = 0; i < MixerAudio::kChannels; ++i) {
        sources.push_back(std::make_unique<Source>("water_pour", true));
        voices.push_back(m.audio->play(*sources.back()->src));
        EXPECT_GE(voices.back(), 0);
    }
    EXPECT_EQ(m.audio->voices_in_use(), MixerAudio::kChannels);
    // One more takes the place of the oldest; the oldest's voice no longer stops anything.
    Source extra("water_pour", true);
    int extra_voice = m.audio->play(*extra.src);
    EXPECT_GE(extra_voice, 0);
    EXPECT_EQ(m.audio->voices_in_use(), MixerAudio::kChannels);
    m.audio->stop(voices[0]);
    EXPECT_EQ(m.audio->voices_in_use(), MixerAudio::kChannels);
    m.audio->stop(extra_voice);
    EXPECT_EQ(m.audio->voices_in_use(), MixerAudio::kChannels - 1);
    for (int v : voices) m.audio->stop(v);
    EXPECT_EQ(m.audio->voices_in_use(), 0);
}

// Sounds piling up (a poke, a stretch and a snap at once, a few taps on a button) never reach full
// scale: the mix is turned down just enough while they sum too loud, and a lone sound keeps every
// sample (the test above).
TEST(MixerAudio, SoundsPilingUpNeverClip) {
    DiskMixer m("pile.raw");
    ASSERT_TRUE(m.audio);
    std::vector<std::unique_ptr<Source>> sources;
    for (const char* clip : {"slime_squelch", "slime_stretch_1", "slime_stretch_2", "slime_stretch_3", "slime_snap",
                             "slime_plop", "ui_click", "ui_click", "ui_click", "bubble_pop"}) {
        sources.push_back(std::make_unique<Source>(clip));
        EXPECT_GE(m.audio->play(*sources.back()->src), 0);
    }
    m.wait_until_silent();
    auto out = m.played();
    ASSERT_TRUE(sounding(out).any);
    // At the ceiling, give or take a step of rounding for each sound in the pile.
    EXPECT_LE(peak(out), MixerAudio::kCeiling + 10) << "the mix goes over its ceiling";
    EXPECT_LT(peak(out), 32767) << "the mix clips";
    // Turned down, not squashed to nothing: the pile is louder than its loudest sound alone.
    EXPECT_GT(peak(out), 24000);
}

TEST(MixerAudio, UnknownSoundStaysSilentAndIsReportedOnce) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::vector<std::string> heard;
    std::string why;
    auto audio = MixerAudio::open(platform_tests::built_assets(), [&](const std::string& m) { heard.push_back(m); }, why);
    unsetenv("SDL_AUDIODRIVER");
    ASSERT_TRUE(audio) << why;
    Source s("no_such_sound");
    EXPECT_EQ(audio->play(*s.src), -1);
    EXPECT_EQ(audio->play(*s.src), -1);
    EXPECT_EQ(heard.size(), 1u);
}

}  // namespace
