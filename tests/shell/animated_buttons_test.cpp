// The four animated buttons of the main menu and their one shared stage, pressed as a player
// presses them, alone and over each other.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tests/shell/menu_play.hpp"

using testing_support::GameHarness;

namespace {

constexpr double kFrame = 1.0 / 60;

class AnimatedButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        g.use_game_scenes();
        g.load("main menu");
        g.run_for(0.5);
    }
    // Presses a button; returns the time of the press frame.
    double press(const std::string& button) {
        g.press_object(button);
        g.frame();
        const double at = g.last_time();
        g.release();
        g.frame();
        return at;
    }
    bool showing(int n) { return g.obj("fun animation " + std::to_string(n)).active(); }
    // Times of the plays of an audio source.
    std::vector<double> plays(const std::string& src) {
        std::vector<double> out;
        for (auto* r : g.trace.all("sound", "src", src))
            if (r->get("op") == "play") out.push_back(r->t);
        return out;
    }
    GameHarness g;
};

struct ButtonCase {
    int n;
    double shows_for;
    double sound_after;
};

void PrintTo(const ButtonCase& c, std::ostream* os) { *os << "button " << c.n; }

class EachButtonTest : public AnimatedButtonTest, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(EachButtonTest, ClicksShowsItsOwnAnimationForItsTimeAndPlaysItsSoundLater) {
    const ButtonCase& c = GetParam();
    const std::string button = "fun_button_" + std::to_string(c.n);
    const double pressed = press(button);
    EXPECT_TRUE(showing(c.n));
    for (int other = 1; other <= 4; ++other) {
        if (other == c.n) continue;
        EXPECT_FALSE(showing(other)) << other;
    }
    EXPECT_EQ(plays(button + "/click"), std::vector<double>{pressed});
    g.run_until(pressed + c.shows_for - kFrame / 2);
    EXPECT_TRUE(showing(c.n)) << "hidden too early";
    g.run_until(pressed + c.shows_for + kFrame * 1.5);
    EXPECT_FALSE(showing(c.n));
    ASSERT_EQ(plays(button + "/sound").size(), 1u);
    EXPECT_NEAR(plays(button + "/sound")[0], pressed + c.sound_after, kFrame / 2 + 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Menu, EachButtonTest,
                         ::testing::Values(ButtonCase{1, 1.8, 1.0}, ButtonCase{2, 1.9, 0.8}, ButtonCase{3, 1.8, 0.6},
                                           ButtonCase{4, 2.5, 1.0}));

// Button 2 while button 1's animation shows: animation 1 goes at once and animation 2 shows; the
// first press still plays its own sound later, and its end leaves animation 2 alone.
TEST_F(AnimatedButtonTest, ALaterButtonTakesTheStageAtOnce) {
    const double first = press("fun_button_1");
    g.run_until(first + 0.5);
    const double second = press("fun_button_2");
    EXPECT_FALSE(showing(1));
    EXPECT_TRUE(showing(2));
    g.run_until(first + 1.8 + kFrame * 1.5);
    EXPECT_TRUE(showing(2)) << "button 1's end hides only its own animation";
    EXPECT_EQ(plays("fun_button_1/sound").size(), 1u);
    g.run_until(second + 1.9 + kFrame * 1.5);
    EXPECT_FALSE(showing(2));
    EXPECT_FALSE(showing(1));
}

// The same button again while its animation shows: a second click and a second effect sound, and
// the animation still goes at the time counted from the first press.
TEST_F(AnimatedButtonTest, TheSameButtonAgainClicksAndSoundsTwiceButEndsOnTheFirstPressesTime) {
    const double first = press("fun_button_4");
    g.run_until(first + 1.0 + kFrame);
    const double again = press("fun_button_4");
    g.run_until(first + 2.5 - kFrame / 2);
    EXPECT_TRUE(showing(4));
    g.run_until(first + 2.5 + kFrame * 1.5);
    EXPECT_FALSE(showing(4));
    g.run_until(again + 2.0);
    EXPECT_EQ(plays("fun_button_4/click").size(), 2u);
    const auto sounds = plays("fun_button_4/sound");
    ASSERT_EQ(sounds.size(), 2u);
    EXPECT_NEAR(sounds[1], again + 1.0, kFrame / 2 + 1e-9);
    EXPECT_FALSE(showing(4)) << "the second press's end finds it hidden already";
}

}  // namespace
