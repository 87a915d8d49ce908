// The game's playthroughs heard as a child hears them: played through the headless runner with
// every sound going through the mixer on SDL's "disk" audio driver, which writes the mix to a file,
// the game's frames paced to the sound so that sounds overlap as they do on a phone. Not one
// sample of any of them reaches full scale: the limiter holds the pile-ups (pokes and stretches of
// the slime, quick taps on the splash's play button) under its ceiling.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

#include "app/headless_runner.hpp"
#include "app/input_script.hpp"
#include "app/options.hpp"
#include "platform/sdl/mixer_audio.hpp"
#include "tests/platform/pictures.hpp"
#include "tests/support/game_harness.hpp"
#include "tests/support/playthrough_text.hpp"

namespace {

using platform::sdl::MixerAudio;

struct Played {
    const char* name;
    const char* scene;
    std::string script;
};

class RecordedSound : public ::testing::TestWithParam<Played> {};

TEST_P(RecordedSound, NoSampleReachesFullScale) {
    const Played& p = GetParam();
    const std::string file = platform_tests::temp_file(std::string("recorded_") + p.name + ".raw");
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
    // A buffer of 1024 frames every 2 ms: some ten times as fast as it is heard, mostly slower than
    // the game runs headless, so the frames wait for the sound and the two keep together.
    setenv("SDL_DISKAUDIODELAY", "2", 1);
    std::uintmax_t clipped = 0, loudest = 0, frames_heard = 0;
    {
        testing_support::GameHarness g;
        g.use_game_scenes();
        g.load(p.scene);
        std::string why;
        std::unique_ptr<MixerAudio> audio = MixerAudio::open(platform_tests::built_assets(), {}, why);
        ASSERT_TRUE(audio) << why;
        g.rt.set_audio_out(audio.get());
        std::string error;
        auto input = app::parse_input_script(p.script, error);
        ASSERT_TRUE(input) << error;
        app::Options options;
        app::HeadlessRunner runner(g.rt, options, std::move(*input));
        std::uintmax_t frames = 0;
        auto written = [&] {
            std::error_code none;
            std::uintmax_t n = std::filesystem::file_size(file, none);
            return none ? std::uintmax_t(0) : n;
        };
        const std::uintmax_t start = written();
        runner.after_each_frame([&] {
            audio->update();
            ++frames;
            // Each frame waits until the sound has played up to its time (a minute at most).
            const std::uintmax_t due = start + frames * 44100 / 60 * 4;
            auto until = std::chrono::steady_clock::now() + std::chrono::minutes(1);
            while (written() < due && std::chrono::steady_clock::now() < until)
                std::this_thread::sleep_for(std::chrono::microseconds(300));
        });
        ASSERT_EQ(runner.run(), 0) << runner.error();
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (audio->voices_in_use() > 0 && std::chrono::steady_clock::now() < until) {
            audio->update();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        g.rt.set_audio_out(nullptr);
    }
    unsetenv("SDL_AUDIODRIVER");
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        std::int16_t s;
        std::memcpy(&s, &bytes[i], 2);
        int a = std::abs(int(s));
        loudest = std::max<std::uintmax_t>(loudest, std::uintmax_t(a));
        if (a >= 32767) ++clipped;
    }
    frames_heard = bytes.size() / 4;
    std::filesystem::remove(file);
    EXPECT_GT(frames_heard, 44100u) << "the sound was not recorded";
    EXPECT_GT(loudest, 8000u) << "the game was not heard";
    EXPECT_EQ(clipped, 0u) << p.name << ": samples at full scale (the loudest " << loudest << ")";
}

// Quick taps on the splash's play button, as an impatient child taps it.
std::string splash_taps() {
    std::string s = "at 1.2\n";
    for (int i = 0; i < 8; ++i) s += "press play_button\nwait 0.05\nrelease\nwait 0.05\n";
    return s + "wait 1\n";
}

INSTANTIATE_TEST_SUITE_P(
    Playthroughs, RecordedSound,
    ::testing::Values(Played{"road", "splash", testing_support::playthrough_text("road.txt")},
                      Played{"splash_taps", "splash", splash_taps()},
                      Played{"recipe1", "selection_1_gameplay", testing_support::playthrough_text("recipe1.txt")},
                      Played{"recipe2", "selection_2_gameplay", testing_support::playthrough_text("recipe2.txt")},
                      Played{"recipe3", "selection_3_gameplay", testing_support::playthrough_text("recipe3.txt")},
                      Played{"play", "slime play", testing_support::playthrough_text("play.txt")}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
