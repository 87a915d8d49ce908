// The idle hint on a small scene: when it shows, what hides it, which tool it shows, and what
// keeps a tool from counting as waiting for the child.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/game_object.hpp"
#include "mechanics/idle_hint.hpp"
#include "tests/support/game_harness.hpp"

using testing_support::GameHarness;

namespace {

const char* kScene = R"({"objects": [
  {"name": "Main Camera", "position": [0, 0, -10], "camera": {"size": 8}},
  {"name": "tool", "position": [-2, -3, 0], "sprite": {"image": "glass", "order": 20}, "collider": {"size": [1, 1]},
   "animation": {"enabled": false},
   "scripts": [{"class": "idle_hint_step", "fields": {"target": "target", "gesture": "drag", "done_with": "tool", "own_hint": "finger"}}]},
  {"name": "button", "position": [2, -3, 0], "sprite": {"image": "", "order": 20}, "collider": {"size": [1, 1], "enabled": false},
   "scripts": [{"class": "idle_hint_step", "fields": {"target": null, "gesture": "press", "done_with": null, "own_hint": "tapping hand"}}]},
  {"name": "finger", "active": false, "position": [-2, -2, 0], "sprite": {"image": "pointing_finger_0", "order": 45}},
  {"name": "tapping hand", "position": [2, -2.5, 0], "sprite": {"image": "pointing_hand_0", "order": 45, "enabled": false}},
  {"name": "cover", "position": [-2, -3, 0], "collider": {"size": [2, 2], "order": 50, "enabled": false}},
  {"name": "target", "position": [2, 3, 0]},
  {"name": "ghost", "position": [0, 0, -9.6], "sprite": {"image": "", "order": 46, "enabled": false}},
  {"name": "hint", "position": [0, 0, -9.7], "sprite": {"image": "pointing_hand_0", "order": 47, "enabled": false},
   "scripts": [{"class": "idle_hint", "fields": {"steps": ["tool", "button"], "ghost": "ghost", "idle_seconds": 4}}]}
]})";

class IdleHint : public ::testing::Test {
protected:
    void SetUp() override {
        g.add_scene("t", kScene);
        g.load("t");
    }
    bool shown() { return g.obj("hint").sprite().enabled; }
    engine::Vec3 hand() { return g.obj("hint").transform().position(); }
    int hints(const std::string& tool) { return g.count("hint", "tool", tool); }
    GameHarness g;
};

TEST_F(IdleHint, ShowsAfterFourQuietSecondsAndCarriesTheToolToItsTarget) {
    double first = g.first_frame_when([&] { return shown(); }, 6);
    ASSERT_GE(first, 0) << "no hint";
    // The tool counts as still a quarter of a second after the scene starts; four seconds later
    // the hint shows.
    EXPECT_NEAR(first, 4.25, 2.0 / 60);
    EXPECT_EQ(hints("tool"), 1);
    g.run_for(1.3);  // the hand has carried the ghost most of the way
    EXPECT_TRUE(g.obj("ghost").sprite().enabled);
    EXPECT_EQ(g.obj("ghost").sprite().image, "glass");
    EXPECT_GT(hand().x, 0);
    EXPECT_GT(hand().y, 0);
    g.run_for(0.5);
    EXPECT_NEAR(hand().x, 2, 1e-3);
    EXPECT_NEAR(hand().y, 3, 1e-3);
    g.run_for(3.2);
    EXPECT_EQ(hints("tool"), 1) << "one showing loops; it is traced once";
    EXPECT_EQ(g.obj("tool").transform().position(), (engine::Vec3{-2, -3, 0})) << "the tool itself never moves";
}

// A stirring hint sweeps the spoon's working end across the whole rub area and out past both of
// its sides, so that each stroke it shows is a rub.
TEST(IdleHintStir, EachStrokeCrossesTheWholeRubArea) {
    GameHarness g;
    g.add_scene("stir", R"({"objects": [
      {"name": "Main Camera", "position": [0, 0, -10], "camera": {"size": 8}},
      {"name": "spoon", "position": [-3, -4, 0], "sprite": {"image": "chamach", "order": 20},
       "collider": {"size": [0.6, 0.6], "offset": [0, -1], "pointer": {"size": [1.2, 3]}},
       "scripts": [{"class": "idle_hint_step", "fields": {"target": "plate rub area", "gesture": "stir", "done_with": null, "own_hint": null}}]},
      {"name": "plate rub area", "position": [0, 1, 0], "collider": {"size": [4.4, 1]}},
      {"name": "ghost", "position": [0, 0, -9.6], "sprite": {"image": "", "order": 46, "enabled": false}},
      {"name": "hint", "position": [0, 0, -9.7], "sprite": {"image": "pointing_hand_0", "order": 47, "enabled": false},
       "scripts": [{"class": "idle_hint", "fields": {"steps": ["spoon"], "ghost": "ghost", "idle_seconds": 4}}]}
    ]})");
    g.load("stir");
    ASSERT_GE(g.first_frame_when([&] { return g.obj("hint").sprite().enabled; }, 6), 0) << "no hint";
    float lo = 1e9f, hi = -1e9f;
    for (int f = 0; f < 264; ++f) {
        g.frame();
        // The spoon's working end is 1 below its point, by which the hand holds it: stirring, the
        // hand goes to and fro 1 above the rub area.
        const engine::Vec3 at = g.obj("hint").transform().position();
        if (!g.obj("ghost").sprite().enabled || std::fabs(at.y - 2.0f) > 0.05f) continue;
        const float x = at.x;
        lo = std::min(lo, x), hi = std::max(hi, x);
    }
    EXPECT_LT(lo, -2.2f - 0.3f) << "the strokes stop short of the rub area's left side";
    EXPECT_GT(hi, 2.2f + 0.3f) << "the strokes stop short of the rub area's right side";
}

TEST_F(IdleHint, ATouchHidesItAndItComesBackFourSecondsAfterTheRelease) {
    g.run_for(5);
    ASSERT_TRUE(shown());
    g.press_world({3, 6});
    g.frame();
    EXPECT_FALSE(shown());
    EXPECT_FALSE(g.obj("ghost").sprite().enabled);
    g.run_for(6);
    EXPECT_FALSE(shown()) << "not while the finger is down";
    g.release();
    g.frame();
    const double released = g.last_time();
    double again = g.first_frame_when([&] { return shown(); }, 6);
    EXPECT_NEAR(again - released, 4, 2.0 / 60);
    EXPECT_EQ(hints("tool"), 2);
}

TEST_F(IdleHint, TheLastWaitingToolInTheRecipesOrderIsShown) {
    g.obj("button").collider().enabled = true;
    g.run_for(5);
    EXPECT_EQ(hints("button"), 1);
    EXPECT_EQ(hints("tool"), 0);
    EXPECT_NEAR(hand().x, 2, 1e-3) << "the press is shown on the button itself";
    EXPECT_NEAR(hand().y, -3, 1e-3);
    EXPECT_FALSE(g.obj("ghost").sprite().enabled) << "a press carries nothing";
}

struct NotWaitingCase {
    const char* about;
    std::function<void(GameHarness&)> make;
};

class NotWaiting : public ::testing::TestWithParam<NotWaitingCase> {};

TEST_P(NotWaiting, NoHintShows) {
    GameHarness g;
    g.add_scene("t", kScene);
    g.load("t");
    GetParam().make(g);
    g.run_until(6);  // six seconds from the start, however many the case has run itself
    EXPECT_EQ(g.count("hint", "tool", "tool"), 0);
    EXPECT_FALSE(g.obj("hint").sprite().enabled);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NotWaiting,
    ::testing::Values(
        NotWaitingCase{"its_work_is_done", [](GameHarness& g) { g.obj("tool").animator().enabled = true; }},
        NotWaitingCase{"its_collider_is_off", [](GameHarness& g) { g.obj("tool").collider().enabled = false; }},
        NotWaitingCase{"something_lies_over_it", [](GameHarness& g) { g.obj("cover").collider().enabled = true; }},
        NotWaitingCase{"it_is_off_the_screen", [](GameHarness& g) { g.obj("tool").transform().set_position({7, -3, 0}); }},
        NotWaitingCase{"it_is_inactive", [](GameHarness& g) { g.obj("tool").set_active(false); }},
        NotWaitingCase{"its_step_is_switched_off",
                       [](GameHarness& g) { g.obj("tool").script<mechanics::idle_hint_step>().set_enabled(false); }},
        NotWaitingCase{"it_keeps_moving", [](GameHarness& g) {
                           for (int i = 0; i < 360; ++i) {
                               g.obj("tool").transform().set_position({-2 + 0.001f * float(i), -3, 0});
                               g.frame();
                           }
                       }}),
    [](const auto& info) { return std::string(info.param.about); });

// A step that shows its own pointing hint gets no second hand beside it: a press has nothing more to
// show, and a drag is shown by the see-through tool alone. Once the step's hint is gone, the ghost
// hand shows the gesture again.
TEST_F(IdleHint, ShowsNoSecondHandBesideAStepsOwnPointingHint) {
    g.obj("button").collider().enabled = true;  // the press waits too, and is the later step
    g.obj("tapping hand").sprite().enabled = true;
    g.run_for(6);
    EXPECT_FALSE(shown());
    EXPECT_EQ(hints("button"), 0);
    g.obj("tapping hand").sprite().enabled = false;
    g.frame();
    EXPECT_TRUE(shown()) << "the step's own hand is gone";
    EXPECT_EQ(hints("button"), 1);
}

TEST_F(IdleHint, CarriesTheGhostWithoutItsHandBesideTheStepsOwnFinger) {
    g.obj("finger").set_active(true);
    ASSERT_GE(g.first_frame_when([&] { return g.obj("ghost").sprite().enabled; }, 6), 0) << "the tool's ghost is carried";
    EXPECT_FALSE(shown()) << "no hand beside the step's finger";
    EXPECT_EQ(hints("tool"), 1);
    g.obj("finger").set_active(false);
    g.frame();
    EXPECT_TRUE(shown());
}

}  // namespace
