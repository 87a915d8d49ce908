// The water glass, played with the pointer: its way back to where it stood, the pour that a drag
// after the placement starts, the stream while it is held, and the glass that is still held when it
// is sent away. Its window over the cup is tested with every tool's, in placement_window_test.cpp.
#include <string>

#include "mechanics/motion_scripts.hpp"
#include "tests/steps/water_glass_scene.hpp"
#include "tests/support/step_test.hpp"

namespace {

using namespace step_tests;
using namespace step_tests::water_glass;

// The scene is driven only through the pointer and the frame clock, and each test reads the result
// from switches on the objects: an animation, a sprite, a collider or a script. Two clocks matter.
// The stream and the sending away are timed from a drag frame after the placement, the water
// sounds from the release, so tests keep those two times apart.
class WaterGlassTest : public StepTest {
protected:
    void load_glass(const GlassScene& s = {}) { load(glass_scene(s)); }
    // The scene loads the glass with its animation off, so finding it on is the sign that the
    // glass has been placed.
    bool poured() { return animating("glass"); }
    bool stream() { return sprite_on("water_fall"); }
    // Asking costs a frame: the scale is read, the scene steps once and the scale is read again.
    // Anything timed around a call must allow for that step.
    bool pulsing() {
        const float before = obj("glass").transform().local_scale().x;
        g.frame();
        return obj("glass").transform().local_scale().x != before;
    }
    // All four movements have to be on, so this stays false while even one of the objects is still
    // waiting.
    bool sent_on() {
        return script_on<mechanics::Obj_Movement>("cup") && script_on<mechanics::Obj_Movement>("spoon") &&
               script_on<mechanics::Obj_Movement>("powder box") && script_on<mechanics::Obj_Movement>("glass");
    }
    // Presses the glass and carries it over the cup; answers the time of the first drag frame after
    // the placement, in which the pour's sequence starts.
    double carry_over_the_cup() {
        // The pointer is still down when this returns, so the caller must release it, and every
        // frame until then is another drag frame.
        press("glass");
        g.move_world({2, 4});
        EXPECT_GT(run_until_true([&] { return poured(); }, 0.5), 0);
        EXPECT_TRUE(collider_on("glass")) << "the frame of the placement has not started the pour";
        g.frame();
        EXPECT_FALSE(collider_on("glass"));
        return g.last_time();
    }
};

TEST_F(WaterGlassTest, LetGoOutsideTheWindowItGoesBackExactlyWhereItStoodAndPulsesAgain) {
    load_glass();
    // After 0.2 s the scale is still inside its first 0.5 s leg, away from the turning point, so
    // one more frame is sure to change it.
    g.run_for(0.2);
    ASSERT_TRUE(pulsing());
    press("glass");
    drag_to({0, 1});
    // The carried glass sits at z -9, and the release has to restore the old z as well as x and y,
    // which the exact comparison with the start checks.
    expect_near(at("glass"), {0, 1, -9});
    EXPECT_TRUE(sprite_on("glass-indicator"));
    EXPECT_FALSE(sprite_on("glass shadow"));
    EXPECT_FALSE(script_on<mechanics::glass_effects>("glass"));
    EXPECT_FALSE(pulsing()) << "its attention motion is held while it is carried";
    release();
    EXPECT_EQ(at("glass"), kStart);
    EXPECT_TRUE(sprite_on("glass shadow"));
    EXPECT_FALSE(sprite_on("glass-indicator"));
    EXPECT_EQ(ops("glass/select"), 1);
    EXPECT_EQ(ops("glass/up"), 1);
    EXPECT_TRUE(script_on<mechanics::glass_effects>("glass"));
    EXPECT_TRUE(pulsing());
    EXPECT_FALSE(poured());
}

TEST_F(WaterGlassTest, ThePourRunsFromTheFirstDragAfterThePlacement) {
    load_glass();
    g.frame();
    const double t0 = carry_over_the_cup();
    EXPECT_EQ(at("glass"), kPour) << "the dragged glass is held over the cup";
    EXPECT_FALSE(sprite_on("glass-indicator")) << "the same frame's placement hides the hint again";
    // Holding on for another 0.1 s separates the two clocks, so a sound timed from the drag
    // instead of the release would come out 0.1 s early.
    g.run_for(0.1);
    release();
    const double r = g.last_time();
    EXPECT_EQ(at("glass"), kPour);
    EXPECT_EQ(ops("glass/archive"), 1);
    EXPECT_EQ(ops("glass/up"), 0);

    expect_on_time(run_until_true([&] { return stream(); }, 2), t0, 1, g.fps());
    EXPECT_FALSE(sprite_on("water"));
    EXPECT_TRUE(animating("cup water"));
    expect_on_time(run_until_true([&] { return !stream(); }, 5), t0, 5, g.fps());
    EXPECT_FALSE(sent_on());
    expect_on_time(run_until_true([&] { return sent_on(); }, 2), t0, 6, g.fps());

    // Eight seconds is past the last sound at 7.3 s, so each list has its entry before it is
    // indexed.
    g.run_until(r + 8);
    ASSERT_EQ(plays_at("glass/water").size(), 1u);
    expect_on_time(plays_at("glass/water")[0], r, 1, g.fps());
    expect_on_time(plays_at("glass/move2")[0], r, 6, g.fps());
    expect_on_time(plays_at("glass/enter")[0], r, 7.3, g.fps());
    EXPECT_FALSE(script_on<mechanics::glass_effects>("glass")) << "a poured glass never comes home to pulse";
}

TEST_F(WaterGlassTest, PlacedAndLetGoAtOnceItIsHeldButTheStreamWaitsForADrag) {
    load_glass();
    g.frame();
    press("glass");
    g.move_world({2, 4});
    ASSERT_GT(run_until_true([&] { return poured(); }, 0.5), 0);
    release();
    EXPECT_EQ(at("glass"), kPour);
    // With no drag frame after the placement no sequence has begun, so the collider is still on
    // and the glass can be pressed a second time.
    EXPECT_TRUE(collider_on("glass"));
    g.run_for(2);
    EXPECT_FALSE(stream());
    EXPECT_TRUE(sprite_on("water"));
    EXPECT_FALSE(animating("cup water"));
    EXPECT_EQ(ops("glass/archive"), 1);
    EXPECT_EQ(ops("glass/water"), 1) << "the water sounds follow the release";

    press("glass");
    // The pointer does not move here: a frame with the finger down already counts as a drag and
    // starts the sequence.
    g.frame();
    EXPECT_FALSE(collider_on("glass"));
    const double t0 = g.last_time();
    release();
    EXPECT_EQ(ops("glass/archive"), 2) << "every release after the pour";
    expect_on_time(run_until_true([&] { return stream(); }, 2), t0, 1, g.fps());
    g.run_for(1);
    EXPECT_EQ(ops("glass/water"), 2) << "and the water sounds again";
}

TEST_F(WaterGlassTest, HeldOverTheCupTheStreamRunsUntilASecondAfterTheLastDrag) {
    load_glass();
    g.frame();
    const double t0 = carry_over_the_cup();
    // Every held frame starts its own copy of the sequence, which switches the stream on after 1 s
    // and off after 5 s. The last copy starts about 4.5 s in, so the last switching on comes at
    // about 5.5 s: the stream still runs at 5.4 s and is off at 5.6 s.
    g.run_until(t0 + 4.5);
    const double last_drag = g.last_time();
    release();
    EXPECT_TRUE(stream());
    g.run_until(t0 + 5.2);
    EXPECT_TRUE(stream()) << "the later copies switch it on again after the first has switched it off";
    g.run_until(last_drag + 0.9);
    EXPECT_TRUE(stream());
    g.run_until(last_drag + 1.1);
    EXPECT_FALSE(stream());
    bool came_back = false;
    // Five more seconds reach about 6.1 s after the last drag, beyond the final step of even the
    // last copy, so a late switching on would be caught.
    for (int i = 0; i < 5 * g.fps(); ++i) {
        g.frame();
        came_back = came_back || stream();
    }
    EXPECT_FALSE(came_back);
    EXPECT_TRUE(sent_on());
}

TEST_F(WaterGlassTest, StillHeldWhenSentAwayTheGlassLeavesAndStaysAway) {
    load_glass({.leaving = move("Obj_Movement", -6, 9, 1)});
    g.frame();
    const double t0 = carry_over_the_cup();
    g.run_until(t0 + 6.6);
    const engine::Vec3 half_way = at("glass");
    // The sending away comes at 6 s, so the glass has had about 0.6 s to move. Its x must be below
    // 1.18, which a glass still pinned over the cup at 2.18 fails.
    EXPECT_LT(half_way.x, kPour.x - 1) << "it leaves while the finger is still on it";
    g.run_until(t0 + 9);
    expect_near(at("glass"), {-6, 9, 0});
    release();
    // Two seconds cover the water sound, due 1 s after this release, and would show a late release
    // pulling the glass back.
    g.run_for(2);
    expect_near(at("glass"), {-6, 9, 0});
    EXPECT_EQ(ops("glass/archive"), 1);
    EXPECT_EQ(ops("glass/water"), 1);
    EXPECT_FALSE(sprite_on("glass shadow"));
    EXPECT_FALSE(sprite_on("glass-indicator"));
}

TEST_F(WaterGlassTest, AMissingObjectIsLoggedOnceAndTheRestOfThePourGoesOn) {
    // Set before the load, because this scene leaves out an object that the glass looks for.
    allow_missing = true;
    load_glass({.with_indicator = false});
    g.frame();
    carry_over_the_cup();
    g.run_for(0.5);
    release();
    g.run_for(1.5);
    EXPECT_EQ(at("glass"), kPour);
    EXPECT_TRUE(stream());
    int reports = 0;
    // The quotes are part of the search, so only the exact name counts. The glass was dragged for
    // half a second, yet one line is expected, not one per frame.
    for (auto& line : g.logs()) reports += line.find("\"glass-indicator\"") != std::string::npos;
    EXPECT_EQ(reports, 1);
}

}  // namespace
