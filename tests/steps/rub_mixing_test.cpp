// The mixing spoon of recipe 1, rubbed round the bowl with the pointer: the rub count and the
// three mixture stages, the mixing sound, and the finish that leads out of the scene.
#include <gtest/gtest.h>

#include <string>

#include "engine/game_object.hpp"
#include "mechanics/motion_scripts.hpp"
#include "steps/glue_mixing/chamach_drag.hpp"
#include "tests/support/step_test.hpp"

using testing_support::expect_on_time;

namespace {


// The bowl window is -1.127 < x < 0.645, 1.5 < y < 3.2. The rub area is a narrow strip across the
// bowl's middle, so that each stroke from one side to the other is one entry; the glue layer lies
// outside the window, to be touched on its own.
const char* kScene = R"({"objects": [
  {"name": "Main Camera", "position": [0, 0, -10], "camera": {"size": 8}},
  {"name": "bowl_schoolglue", "position": [-2.5, 2.3, 0], "collider": {"size": [0.6, 0.6]}},
  {"name": "bowl_mix_collider", "position": [-0.24, 2.3, 0], "collider": {"size": [0.2, 0.6]}},
  {"name": "mixsound_collider", "position": [-0.24, 2.35, 0], "collider": {"size": [1.7, 1.6], "enabled": false}},
  {"name": "bowl_mix0", "active": false, "animation": {"enabled": false}},
  {"name": "bowl_mix1", "active": false, "animation": {"enabled": false}},
  {"name": "bowl_mix2", "active": false, "animation": {"enabled": false}},
  {"name": "flash", "active": false},
  {"name": "loading bar", "active": false},
  {"name": "chamach1", "position": [3, -3, 0], "sprite": {"image": ""}, "collider": {"size": [0.2, 0.2]},
   "audio": [{"id": "chamch_select"}, {"id": "pick_out_tool"}, {"id": "glu"}, {"id": "move2"}, {"id": "levelsnd"},
             {"id": "spoon_or_plate_move"}],
   "scripts": [
     {"class": "chamach_drag", "fields": {"chamch_select": "chamch_select", "pick_out_tool": "pick_out_tool",
       "glu": "glu", "move2": "move2", "levelsnd": "levelsnd", "spoon_or_plate_move": "spoon_or_plate_move",
       "bowl_mix0": "bowl_mix0", "bowl_mix1": "bowl_mix1", "bowl_mix2": "bowl_mix2",
       "bowl_schoolglue": "bowl_schoolglue", "fade_layer1": "flash", "LoadingBar": "loading bar"}},
     {"class": "Obj_Movement", "enabled": true, "fields": {"x": 3, "y": -3, "LoopType": "none"}},
     {"class": "chamach1_after_mix", "enabled": false,
      "fields": {"x": 4, "y": -7, "time": 0.5, "LoopType": "none", "EaseType": "linear", "transforms": "move"}}]}
]})";

constexpr engine::Vec2 kLeft{-0.8f, 2.3f};
constexpr engine::Vec2 kRight{0.4f, 2.3f};

class RubMixingTest : public step_tests::StepTest {
protected:
    void SetUp() override {
        load_scene(kScene);
        g.frame();
    }
    engine::GameObject& spoon() { return g.obj("chamach1"); }
    int count() { return spoon().script<glue_mixing::chamach_drag>().count; }
    // Leaves the spoon held at the left end with no rub counted. On a straight path from (3, -3)
    // it reaches the strip's height, y about 1.9, only at x about -0.51, already past the strip's
    // left edge. Moving the spoon's start or kLeft could add a stray rub and shift every expected
    // count.
    void grab() {
        g.press_object("chamach1");
        g.frame();
        g.drag_world(kLeft, 0.2);
    }
    // Goes out to the glue and back on the strip's left side, so the count is unchanged, and ends
    // where rub() has to begin.
    void touch_glue() {
        g.drag_world({-2.5f, 2.3f}, 0.2);
        g.drag_world(kLeft, 0.2);
    }
    // Strokes across the rub strip, each one entry; ends on the left or right of it.
    void rub(int strokes) {
        // The first stroke goes right, so the spoon must start on the left. An even number of
        // strokes ends there again and allows another rub(); after an odd number the next call's
        // first stroke would cross nothing and lose a rub.
        for (int i = 0; i < strokes; ++i) g.drag_world(i % 2 == 0 ? kRight : kLeft, 0.1);
    }
};

// One run from a fresh scene: how many strokes to make, and the one stage that must then be active
// while the other two are not.
struct StageCase {
    int rubs;
    const char* shown;
};

class RubStageTest : public RubMixingTest, public ::testing::WithParamInterface<StageCase> {};

TEST_P(RubStageTest, TheMixtureChangesAtTheTenthAndTwentiethRubAndTheTwentySixthFinishes) {
    const StageCase& c = GetParam();
    grab();
    touch_glue();
    ASSERT_TRUE(active("bowl_mix0")) << "the glue layer's first touch shows the first stage";
    ASSERT_FALSE(active("bowl_schoolglue"));
    rub(c.rubs);
    EXPECT_EQ(count(), c.rubs);
    for (const char* stage : {"bowl_mix0", "bowl_mix1", "bowl_mix2"})
        EXPECT_EQ(active(stage), std::string(stage) == c.shown) << stage;
    const bool finished = c.rubs == 26;
    EXPECT_EQ(g.logged("next scene load after 26 rub "), finished);
    // With both colliders off at the finish, the spoon can't be picked up again and further
    // strokes have nothing to enter.
    EXPECT_EQ(spoon().collider().enabled, !finished);
    EXPECT_EQ(g.obj("bowl_mix_collider").collider().enabled, !finished);
    EXPECT_EQ(spoon().script<mechanics::chamach1_after_mix>().enabled(), finished) << "the spoon leaves";
    // The two motion scripts change places at the finish: exactly one of them is enabled before it
    // and after it.
    EXPECT_EQ(spoon().script<mechanics::Obj_Movement>().enabled(), !finished);
}

// Each threshold is tried from both sides, 9 and 10, 19 and 20, 25 and 26, so a change that comes
// one rub early or late fails.
INSTANTIATE_TEST_SUITE_P(Thresholds, RubStageTest,
                         ::testing::Values(StageCase{9, "bowl_mix0"}, StageCase{10, "bowl_mix1"},
                                           StageCase{19, "bowl_mix1"}, StageCase{20, "bowl_mix2"},
                                           StageCase{25, "bowl_mix2"}, StageCase{26, "bowl_mix2"}),
                         [](const auto& info) { return std::to_string(info.param.rubs) + "_rubs"; });

// Four strokes more than the finish needs: they must neither raise the count nor start the finish
// a second time.
TEST_F(RubMixingTest, TheCountStopsAtTwentySix) {
    grab();
    rub(30);
    EXPECT_EQ(count(), 26);
    EXPECT_EQ(g.count("log", "text", "next scene load after 26 rub "), 1);
}

TEST_F(RubMixingTest, RubsCountBeforeTheGlueIsTouchedAndTheTouchStillShowsTheFirstStage) {
    grab();
    rub(10);
    EXPECT_EQ(count(), 10);
    EXPECT_TRUE(active("bowl_mix1"));
    EXPECT_FALSE(active("bowl_mix0"));
    EXPECT_TRUE(active("bowl_schoolglue")) << "not touched yet";
    touch_glue();
    EXPECT_TRUE(active("bowl_mix0")) << "the touch shows it whenever it comes";
    EXPECT_FALSE(active("bowl_schoolglue"));
    // The count goes from 10 to 20, so the tenth rub, the one that hides the first stage, is
    // already past. The first and third stages end up active together.
    rub(10);
    EXPECT_TRUE(active("bowl_mix0")) << "only the tenth rub takes it away";
    EXPECT_TRUE(active("bowl_mix2"));
}

TEST_F(RubMixingTest, TheStageMovesOnlyWhileTheSpoonIsWorkedInTheBowl) {
    grab();
    touch_glue();
    EXPECT_TRUE(animating("bowl_mix0")) << "in the bowl";
    EXPECT_FALSE(spoon().sprite().enabled) << "the spoon's picture is hidden while held";
    // This point is outside the bowl window on both axes, which separates leaving the bowl from
    // letting go: only the release below stops the animation.
    g.drag_world({2.5f, -2}, 0.3);
    EXPECT_TRUE(animating("bowl_mix0")) << "outside the bowl it is neither started nor stopped";
    release();
    EXPECT_FALSE(animating("bowl_mix0"));
    EXPECT_TRUE(spoon().sprite().enabled);
    EXPECT_EQ(spoon().transform().position().x, 2.5f) << "no rest position: it stays where it is let go";
    g.press_object("chamach1");
    g.frame();
    g.drag_world({2.5f, -1}, 0.2);
    EXPECT_FALSE(animating("bowl_mix0")) << "not started outside the bowl";
    // Two presses but one release so far, so a single play ties this sound to letting go.
    EXPECT_EQ(ops("chamach1/pick_out_tool", "play"), 1);
}

// The sound area starts disabled, a press enables it, and the spoon's entry disables it again
// while starting the loop. Strokes within one hold therefore don't restart the sound.
TEST_F(RubMixingTest, EachPressArmsTheMixingSoundForTheNextEntryIntoTheBowl) {
    EXPECT_FALSE(g.obj("mixsound_collider").collider().enabled);
    grab();
    EXPECT_EQ(ops("chamach1/glu", "play"), 1) << "entering the bowl starts the mixing sound";
    EXPECT_TRUE(spoon().find_audio("glu")->loop());
    EXPECT_FALSE(g.obj("mixsound_collider").collider().enabled) << "disarmed on entry";
    release();
    EXPECT_EQ(ops("chamach1/glu", "stop"), 1);
    EXPECT_FALSE(spoon().find_audio("glu")->loop());
    // Pressed again inside the bowl: the re-armed area is entered at once.
    g.press_object("chamach1");
    // The finger stays still here, so the entry has to be noticed without any drag.
    g.frame();
    g.frame();
    EXPECT_EQ(ops("chamach1/glu", "play"), 2);
    EXPECT_TRUE(spoon().find_audio("glu")->playing());
}

// Times are measured from t0, the frame of the 26th rub. The waits below run the game forward, so
// they must stay in the order of the events: one placed too late would report the current frame
// instead of the moment its event happened.
TEST_F(RubMixingTest, TheFinishTimeline) {
    grab();
    touch_glue();
    rub(26);
    double t0 = g.time_of("log", "text", "next scene load after 26 rub ");
    ASSERT_GE(t0, 0);
    EXPECT_EQ(g.time_of("sound", "src", "chamach1/move2"), t0);
    EXPECT_FALSE(spoon().find_audio("glu")->playing()) << "the mixing sound stops";
    EXPECT_FALSE(animating("bowl_mix2")) << "the finished slime stops moving under a held spoon";
    // The 26th rub falls within a stroke of 0.1 s, so the spoon is let go well before the first
    // timed event at 0.3 s.
    release();
    EXPECT_EQ(ops("chamach1/pick_out_tool", "play"), 0) << "no put-down sound for a spoon on its way out";

    expect_on_time(g.first_frame_when([&] { return active("flash"); }), t0, 0.3);
    expect_on_time(g.first_frame_when([&] { return ops("chamach1/levelsnd", "play") > 0; }), t0, 0.7);
    expect_on_time(g.first_frame_when([&] { return active("loading bar"); }), t0, 2.8);
    expect_on_time(g.first_frame_when([&] { return ops("chamach1/spoon_or_plate_move", "play") > 0; }), t0, 3.7);
    // The flash stays for 8 seconds, from 0.3 to 8.3, and so outlasts the appearance of the
    // loading bar at 2.8.
    expect_on_time(g.first_frame_when([&] { return !active("flash"); }), t0, 8.3);
}

}  // namespace
