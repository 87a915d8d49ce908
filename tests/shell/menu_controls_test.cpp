// The main menu's single-purpose controls: the quiet button and the spinning shape.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <vector>

#include "engine/services.hpp"
#include "tests/shell/menu_play.hpp"

using menu_play::tap;
using testing_support::GameHarness;

namespace {

// Hears the volume the game sends to the sound output.
class VolumeLog final : public engine::AudioOut {
public:
    std::vector<float> volumes;
    int play(const engine::AudioSource&) override { return -1; }
    void stop(int) override {}
    void set_loop(int, bool) override {}
    void set_master_volume(float v) override { volumes.push_back(v); }
    void pause_all(bool) override {}
    float now() const { return volumes.empty() ? -1 : volumes.back(); }
};

TEST(QuietButton, SilencesThisScreenOnlyAndTheNextScreenIsHeardAgain) {
    GameHarness g;
    VolumeLog out;
    g.rt.set_audio_out(&out);
    g.use_game_scenes();
    g.load("main menu");
    g.run_for(0.5);
    EXPECT_EQ(out.now(), 1.0f);
    tap(g, "quiet_button");
    g.frame();
    EXPECT_TRUE(g.logged("ok"));
    EXPECT_EQ(out.now(), 0.0f);
    EXPECT_EQ(g.rt.listener_volume(), 1.0f) << "the game's volume stays; only this camera stopped listening";
    tap(g, "quiet_button");
    EXPECT_EQ(out.now(), 0.0f) << "nothing on this screen listens again";
    tap(g, "settings_open");
    g.run_for(1.2);
    tap(g, "home");  // leads on to the recipe list
    ASSERT_EQ(g.rt.scene_name(), "selection");
    g.frame();
    EXPECT_EQ(out.now(), 1.0f);
}

// The quiet button's picture says what is heard on this screen: the panel's sound switch and the
// quiet button itself both change it.
TEST(QuietButton, ShowsWhetherThisScreenIsHeard) {
    GameHarness g;
    g.use_game_scenes();
    g.load("main menu");
    g.run_for(2.5);
    auto picture = [&g] { return g.obj("quiet_button").find_sprite()->image; };
    EXPECT_EQ(picture(), "btn_sound_on");
    tap(g, "settings_open");
    g.run_for(1.2);
    tap(g, "sound-on");  // the panel's switch: the whole game goes quiet
    g.frame();
    EXPECT_EQ(picture(), "btn_sound_off");
    tap(g, "sound-on");
    g.frame();
    EXPECT_EQ(picture(), "btn_sound_on");
    tap(g, "settings_close");
    g.run_for(1.2);
    tap(g, "quiet_button");
    g.frame();
    EXPECT_EQ(picture(), "btn_sound_off");
}

struct SpinCase {
    const char* about;
    const char* speed;  // as written in the scene; empty: not set
    float degrees_after_3s;
};

void PrintTo(const SpinCase& c, std::ostream* os) { *os << c.about; }

class SpinningShapeTest : public ::testing::TestWithParam<SpinCase> {};

// Turned about z by frame time x Speed every frame, in world space: a parent's turn does not
// change how fast it spins.
TEST_P(SpinningShapeTest, TurnsItsSpeedInDegreesASecond) {
    GameHarness g;
    std::string fields = *GetParam().speed ? std::string(R"(, "fields": {"Speed": )") + GetParam().speed + "}" : "";
    g.add_scene("t", R"({"objects": [
      {"name": "Main Camera", "position": [0, 0, -10], "camera": {"size": 8}},
      {"name": "holder", "rotation": 90, "children": [
        {"name": "shape", "scripts": [{"class": "Rectangle_rotate")" + fields + R"(}]}]}]})");
    g.load("t");
    g.run_for(3.0);
    float turned = g.obj("shape").transform().euler_angles().z - 90;
    while (turned > 180) turned -= 360;
    while (turned <= -180) turned += 360;
    EXPECT_NEAR(turned, GetParam().degrees_after_3s, 0.05);
}

INSTANTIATE_TEST_SUITE_P(Speeds, SpinningShapeTest,
                         ::testing::Values(SpinCase{"the default of 30", "", 90}, SpinCase{"faster", "50", 150},
                                           SpinCase{"negative turns the other way", "-20", -60},
                                           SpinCase{"zero stands still", "0", 0}));

TEST(SpinningShape, OnTheMenuMakesOneTurnInTwelveSeconds) {
    GameHarness g;
    g.use_game_scenes();
    g.load("main menu");
    g.run_for(3.0);
    EXPECT_NEAR(g.obj("spinning shape").transform().euler_angles().z, 90, 0.05);
}

}  // namespace
