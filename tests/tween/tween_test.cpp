// The tweening facility, watched frame by frame on real scene objects.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/support/game_harness.hpp"
#include "tween/ease.hpp"
#include "tween/tween.hpp"

using engine::Vec3;
using testing_support::GameHarness;

namespace {

// Each test loads the scene afresh. The box sits under a parent that is moved and unevenly scaled,
// so its world and local values differ; the free object starts at the origin, where expected
// positions are easy to work out.
class TweenTest : public ::testing::Test {
protected:
    void SetUp() override {
        g.add_scene("t", R"({"objects": [
          {"name": "parent", "position": [0.31, -0.17, 0], "scale": [1.3, 0.7, 1],
           "children": [{"name": "box", "position": [1, 1, 0]}]},
          {"name": "free", "position": [0, 0, 0]}
        ]})");
        g.load("t");
    }
    engine::GameObject& box() { return g.obj("box"); }
    engine::GameObject& free_obj() { return g.obj("free"); }
    GameHarness g;
};

// The world target x = 1.97 means a local x of (1.97 - 0.31) / 1.3, about 1.277. The comparison is
// exact, so rounding on the way through the parent must not show in the final position. A count of
// 0 shows that the finished motion was removed.
TEST_F(TweenTest, AMoveEndsExactlyOnItsWorldTargetUnderAScaledParent) {
    tween::move_to(box(), {{"x", 1.97f}, {"y", -0.79f}, {"time", 0.5f}, {"easetype", "easeInOutBack"}});
    g.run_for(1);
    EXPECT_EQ(box().transform().position().x, 1.97f);
    EXPECT_EQ(box().transform().position().y, -0.79f);
    EXPECT_EQ(tween::count(box()), 0u);
}

TEST_F(TweenTest, AnIdenticalRequestIsDiscardedADifferentOneRunsBeside) {
    tween::move_to(free_obj(), {{"x", 2.0f}, {"time", 1.0f}});
    g.frame();
    tween::move_to(free_obj(), {{"time", 1.0f}, {"x", 2.0f}});  // same table in another order
    EXPECT_EQ(tween::count(free_obj()), 1u);
    tween::move_to(free_obj(), {{"x", 2.0f}, {"time", 1.5f}});
    EXPECT_EQ(tween::count(free_obj()), 2u);
    g.run_for(2);
    EXPECT_EQ(tween::count(free_obj()), 0u);
    // Once it has ended, the same request is a new motion again.
    tween::move_to(free_obj(), {{"x", 2.0f}, {"time", 1.0f}});
    EXPECT_EQ(tween::count(free_obj()), 1u);
}

TEST_F(TweenTest, PausedMotionsHoldAndResumeWhereTheyWere) {
    tween::move_to(free_obj(), {{"x", 6.0f}, {"time", 1.0f}});
    g.run_for(0.5);
    float halfway = free_obj().transform().position().x;
    // At 6 units a second, the tolerance of 0.11 allows for about 0.018 s of timing difference.
    EXPECT_NEAR(halfway, 3.0f, 0.11f);
    tween::pause(free_obj());
    // The pause outlasts the half second still to run, so a clock that kept going would have
    // finished the move.
    g.run_for(2);
    EXPECT_EQ(free_obj().transform().position().x, halfway);
    tween::resume(free_obj());
    g.run_for(0.25);
    EXPECT_NEAR(free_obj().transform().position().x, 4.5f, 0.11f);
    g.run_for(0.5);
    EXPECT_EQ(free_obj().transform().position().x, 6.0f);
}

// By half time x is about 2. A motion that added steps would stay near -3 after the snap, while
// one that writes start plus progress is back above 2 in a single frame.
TEST_F(TweenTest, AMoveSetsAbsoluteValuesSoASnapBackDoesNotStopIt) {
    tween::move_to(free_obj(), {{"x", 4.0f}, {"time", 1.0f}});
    g.run_for(0.5);
    free_obj().transform().set_position({-3, 0, 0});  // a step puts the object somewhere else
    g.frame();
    EXPECT_GT(free_obj().transform().position().x, 2.0f);  // the move carries on from its own start
    g.run_for(1);
    EXPECT_EQ(free_obj().transform().position().x, 4.0f);
}

// The start must be read when the delay ends. From -2 to 2 the halfway point is 0; a start read at
// the request would give 1, well outside the tolerance.
TEST_F(TweenTest, TheDelayComesFirstAndTheStartIsTakenWhenItEnds) {
    tween::move_to(free_obj(), {{"y", 2.0f}, {"time", 0.5f}, {"delay", 1.0f}});
    g.run_for(0.5);
    free_obj().transform().set_position({0, -2, 0});
    g.run_for(0.5);  // up to the end of the delay
    EXPECT_EQ(free_obj().transform().position().y, -2.0f);
    g.run_for(0.25);
    EXPECT_NEAR(free_obj().transform().position().y, 0.0f, 0.2f);  // halfway from -2, not from 0
}

TEST_F(TweenTest, SpeedSetsTheDurationFromTheDistance) {
    tween::move_to(free_obj(), {{"x", 3.0f}, {"speed", 2.0f}});  // 1.5 s
    g.run_for(1.0);
    EXPECT_NEAR(free_obj().transform().position().x, 2.0f, 0.05f);
    g.run_for(0.6);
    EXPECT_EQ(free_obj().transform().position().x, 3.0f);
}

TEST_F(TweenTest, RotateToTakesDegreesTheShortWayRound) {
    free_obj().transform().set_rotation(engine::Quat::about_z(350));
    tween::rotate_to(free_obj(), {{"z", 10.0f}, {"time", 1.0f}});
    g.run_for(0.5);
    float z = free_obj().transform().euler_angles().z;
    // Angles just below 360 are mapped to small negative ones, so 359.8 counts as -0.2 and both
    // sides of zero pass.
    EXPECT_NEAR(z > 180 ? z - 360 : z, 0.0f, 0.6f);  // through 0, not back through 180
    g.run_for(1);
    // Rotations are compared as rotations because a quaternion and its negation describe the same
    // one.
    EXPECT_TRUE(engine::same_rotation(free_obj().transform().rotation(), engine::Quat::about_z(10)));
}

// The amount is in turns but the speed is in degrees: 0.25 x 360 = 90 degrees, which takes 1 s at
// 90 degrees a second and stands at 45 halfway.
TEST_F(TweenTest, RotateByTurnsWholeTurnsAtASpeedInDegreesPerSecond) {
    tween::rotate_by(free_obj(), {{"z", 0.25f}, {"speed", 90.0f}, {"islocal", true}});  // a quarter turn in 1 s
    g.run_for(0.5);
    EXPECT_NEAR(free_obj().transform().euler_angles().z, 45.0f, 1.6f);
    g.run_for(1);
    EXPECT_TRUE(engine::same_rotation(free_obj().transform().rotation(), engine::Quat::about_z(90)));
}

TEST_F(TweenTest, ScaleToGrowsTheLocalScale) {
    // The target is the local scale, so the parent's 1.3 and 0.7 play no part in the result. The
    // curve overshoots on the way but must still end exactly on the target.
    tween::scale_to(box(), {{"scale", Vec3{2, 3, 1}}, {"time", 0.5f}, {"easetype", "easeOutBack"}});
    g.run_for(1);
    EXPECT_EQ(box().transform().local_scale(), (Vec3{2, 3, 1}));
}

// The second request repeats the same bad names, yet each message may appear only once in the log.
// The motion itself still runs to its end.
TEST_F(TweenTest, UnknownNamesAreLoggedOnceAndIgnored) {
    tween::move_to(free_obj(), {{"x", 1.0f}, {"time", 0.1f}, {"colour", "red"}, {"easetype", "wobbly"}});
    tween::move_to(free_obj(), {{"x", 1.0f}, {"time", 0.1f}, {"colour", "red"}, {"easetype", "wobbly"}});
    g.run_for(0.5);
    EXPECT_EQ(free_obj().transform().position().x, 1.0f);
    EXPECT_EQ(g.count("log", "text", "Tweening: unknown parameter \"colour\""), 1);
    EXPECT_EQ(g.count("log", "text", "Tweening: unknown easetype \"wobbly\"; using linear"), 1);
}

// The object is inactive for longer than the motion lasts, so a clock that ran on would be
// finished. After reactivation the move still needs its full second.
TEST_F(TweenTest, MotionsOfAnInactiveObjectWait) {
    tween::move_to(free_obj(), {{"x", 2.0f}, {"time", 1.0f}});
    free_obj().set_active(false);
    g.run_for(2);
    EXPECT_EQ(free_obj().transform().position().x, 0.0f);
    free_obj().set_active(true);
    g.run_for(1.1);
    EXPECT_EQ(free_obj().transform().position().x, 2.0f);
}

// ---- curves and loops, on a one-second move from 0 to 10

struct CurveCase {
    const char* ease;
    const char* loop;
    double at;        // seconds after the motion began
    float expected;   // x
};

// Deriving from the fixture gives each curve case the same freshly loaded scene as the plain
// tests.
class TweenCurveTest : public TweenTest, public ::testing::WithParamInterface<CurveCase> {};

TEST_P(TweenCurveTest, PositionFollowsTheCurveAndTheLoopMode) {
    const CurveCase& c = GetParam();
    tween::move_to(free_obj(), {{"x", 10.0f}, {"time", 1.0f}, {"easetype", c.ease}, {"looptype", c.loop}});
    // This frame keeps the request's own frame out of the measured time. A linear move covers 10
    // units a second, so being off by even a millisecond would exceed the tolerance of 0.001.
    g.frame();  // the request's own frame
    g.run_for(c.at);
    EXPECT_NEAR(free_obj().transform().position().x, c.expected, 1e-3f) << c.ease << " " << c.loop << " at " << c.at;
}

// Expected values come from the same curve functions, so these rows check which curve is used and
// when it is sampled. The shapes are checked separately in EaseTest.
float curve(const char* name, float t) { return 10 * tween::ease_by_name(name)(t); }

// The loop rows take the time within the current pass: "loop" at 1.25 s is 0.25 into the second
// pass, so 2.5. "pingPong" at 1.25 s is on its way back at 1 - 0.25 = 0.75, so 7.5, and at 2.25 s
// it runs forward again, so 2.5.
INSTANTIATE_TEST_SUITE_P(
    Curves, TweenCurveTest,
    ::testing::Values(
        // Every curve ends exactly on its target.
        CurveCase{"linear", "none", 1.5, 10}, CurveCase{"easeInBack", "none", 1.5, 10},
        CurveCase{"easeInOutBack", "none", 1.5, 10}, CurveCase{"easeOutBack", "none", 1.5, 10},
        CurveCase{"easeInOutSine", "none", 1.5, 10}, CurveCase{"easeOutBounce", "none", 1.5, 10},
        // In between they follow their shape: the back curves overshoot.
        CurveCase{"linear", "none", 0.25, 2.5}, CurveCase{"easeInBack", "none", 0.25, curve("easeInBack", 0.25f)},
        CurveCase{"easeInOutBack", "none", 0.75, curve("easeInOutBack", 0.75f)},
        // Loops start over; ping-pong comes back.
        CurveCase{"linear", "loop", 1.25, 2.5}, CurveCase{"linear", "loop", 2.5, 5},
        CurveCase{"linear", "pingPong", 1.25, 7.5}, CurveCase{"linear", "pingPong", 2.25, 2.5}),
    [](const auto& info) {
        // Test names may not contain a decimal point, so the time is written in hundredths: 1.25
        // gives linear_pingPong_125. The three parts together must be unique.
        return std::string(info.param.ease) + "_" + info.param.loop + "_" + std::to_string(int(info.param.at * 100));
    });

TEST(EaseTest, BackCurvesOvershootAndEveryCurveMeetsItsEnds) {
    for (const char* name : {"linear", "easeInBack", "easeOutBack", "easeInOutBack", "easeInQuad", "easeOutQuad",
                             "easeInOutQuad", "easeInOutSine", "easeOutBounce"}) {
        tween::Ease e = tween::ease_by_name(name);
        // An unknown name yields a null pointer, so this has to stop the test before the calls
        // below use it.
        ASSERT_NE(e, nullptr) << name;
        EXPECT_EQ(e(0), 0.0f) << name;
        EXPECT_EQ(e(1), 1.0f) << name;
        EXPECT_EQ(e(2), 1.0f) << name << " clamps";
    }
    // The back curves leave the range 0 to 1: the "in" curve dips below its start, the "out" curve
    // passes its end, and the "in-out" curve does both.
    EXPECT_LT(tween::ease_in_back(0.2f), 0.0f);
    EXPECT_GT(tween::ease_out_back(0.8f), 1.0f);
    EXPECT_LT(tween::ease_in_out_back(0.15f), 0.0f);
    EXPECT_GT(tween::ease_in_out_back(0.85f), 1.0f);
    // Names are matched case-sensitively.
    EXPECT_EQ(tween::ease_by_name("easeinback"), nullptr);
}

}  // namespace
