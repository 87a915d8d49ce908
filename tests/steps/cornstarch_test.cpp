// The cornstarch box and scoop, played with the pointer: the box's way back, its pour that repeats
// while it stays there and its powder sounds; the scoop that becomes pickable only exactly at its
// place, and its pour onto the plate that brings in the shaving foam. Their windows are tested
// with every tool's, in placement_window_test.cpp.
#include <cmath>
#include <string>

#include "mechanics/motion_scripts.hpp"
#include "tests/steps/cornstarch_scene.hpp"
#include "tests/support/step_test.hpp"

namespace {

using namespace step_tests;
using namespace step_tests::cornstarch;

// The two poured helpers read the animator, so a pour counts from the frame in which the tool's
// own animation is running, whether the pointer carried the tool there or the scene placed it
// there.
class CornstarchTest : public StepTest {
protected:
    bool box_poured() { return animating("corn"); }
    bool scoop_poured() { return animating("spoon2"); }
    bool box_steps_on() {
        return script_on<mechanics::brox_spoon_scale>("scoop_borax") &&
               script_on<mechanics::spoon2_after_filling>("spoon2") &&
               script_on<mechanics::corn_after_filling>("corn") && script_on<mechanics::Obj_Movement>("plate") &&
               active("corn powder");
    }
    // True when all five effects of the scoop's pour hold together; one that is absent makes the
    // whole answer false.
    bool scoop_steps_on() {
        return script_on<mechanics::brox_spoon_scalezero>("scoop_borax") &&
               script_on<mechanics::spoon2_after_fall>("spoon2") &&
               script_on<mechanics::Obj_Movement>("shaving-foam") && active("plate powder 1") &&
               active("plate powder 2");
    }
    // Presses the tool, puts the pointer at the target in one jump and runs frames until the pour
    // shows, for at most 0.5 s. The pointer is still down on return, so a caller can drag on or
    // release. The answer is the pour's time, the zero point for later timings; a pour that did
    // not come is reported here without ending the test.
    double carry(std::string_view tool, engine::Vec2 to, const std::function<bool()>& poured) {
        press(tool);
        g.move_world(to);
        const double t = run_until_true(poured, 0.5);
        EXPECT_GT(t, 0);
        return t;
    }
};

// ---- the box

TEST_F(CornstarchTest, TheBoxLetGoOutsideItsWindowGoesBackToItsPlaceOnTheShelf) {
    // The shelf stands at (0.5, -1), so the local position checked below differs from the world
    // one, and a box put back by world coordinates would miss it.
    load(corn_scene({.shelf = "[0.5, -1, 0]"}));
    g.frame();
    press("corn");
    drag_to({0, 1});
    EXPECT_TRUE(sprite_on("corn indicator"));
    release();
    EXPECT_EQ(obj("corn").transform().local_position(), kBoxRest);
    EXPECT_FALSE(sprite_on("corn indicator"));
    EXPECT_EQ(ops("corn/click3"), 1);
    EXPECT_EQ(ops("corn/back"), 1);
    EXPECT_FALSE(box_poured());
}

TEST_F(CornstarchTest, ThePouredBoxIsHeldPoursOnEveryFrameThereAndCannotBePickedUpAgain) {
    load(corn_scene({}));
    g.frame();
    carry("corn", {-1, 5}, [&] { return box_poured(); });
    drag_to({3, -5});
    // The pointer is now at (3, -5), yet the box is at its pouring place: each new pour puts it
    // back there after the drag has moved it.
    EXPECT_EQ(at("corn"), kBoxPour);
    EXPECT_FALSE(collider_on("corn"));
    EXPECT_FALSE(sprite_on("corn indicator")) << "the drag shows it, the same frame's pour hides it";
    // Still inside its window, the box pours again on the next frame.
    obj("corn powder").set_active(false);
    // The powder was switched off by hand just above, because a powder that had stayed on would
    // not show whether a second pour took place.
    g.frame();
    EXPECT_TRUE(active("corn powder"));

    release();
    // The sounds are timed from the release, not from the pour, which came earlier while the box
    // was still held.
    const double r = g.last_time();
    EXPECT_EQ(at("corn"), kBoxPour);
    EXPECT_EQ(ops("corn/archive"), 1);
    EXPECT_EQ(ops("corn/back"), 0);
    g.run_for(6);
    // One play is expected although the sound lasts for seconds: it starts at 0.5 s, loops, and
    // has its loop ended at 4.5 s, 4 s later. The size is asserted first because the next line
    // reads element 0.
    ASSERT_EQ(plays_at("corn/add").size(), 1u);
    expect_on_time(plays_at("corn/add")[0], r, 0.5, g.fps());
    EXPECT_GE(ops("corn/add", "loop_on"), 1);
    expect_on_time(g.time_of("sound", "op", "loop_off"), r, 4.5, g.fps());
    EXPECT_EQ(ops("corn/add", "stop"), 0) << "looping ends; the sound is not cut";
    expect_on_time(plays_at("corn/enter")[0], r, 5, g.fps());

    // The single click counted below comes from the press inside carry; this press must add none.
    press("corn");
    release();
    EXPECT_EQ(ops("corn/click3"), 1) << "its collider went off with the first drag after the pour";
}

TEST_F(CornstarchTest, TheFallingPowderStopsSevenSecondsAfterThePourOnceTheBoxHasLeft) {
    // The box starts inside its window, so the first frame pours without the pointer. The pour
    // also starts the motion that takes the box to (-3, 8) in 0.3 s. It has to leave, since a box
    // that stays pours again on each frame and would bring the powder back.
    load(corn_scene({.box_at = "[-1, 5, 0]", .box_leaves = move("corn_after_filling", -3, 8, 0.3f, 0)}));
    g.frame();
    const double t0 = g.last_time();
    ASSERT_TRUE(box_poured());
    g.run_for(1);
    ASSERT_EQ(at("corn"), (engine::Vec3{-3, 8, 0})) << "it has left its window";
    EXPECT_TRUE(active("corn powder"));
    // The 7 s count from the first frame's pour, not from the moment the box left its window;
    // about 1 s of them has already run here.
    expect_on_time(run_until_true([&] { return !active("corn powder"); }, 7), t0, 7, g.fps());
    // A further second shows that no later pour switches the powder on again.
    g.run_for(1);
    EXPECT_FALSE(active("corn powder"));
}

// ---- the scoop

struct RestCase {
    // Becomes the last part of the test's name, so it holds only letters, digits and underscores.
    const char* about;
    engine::Vec3 at;
    bool pickable;
};

class ScoopRestTest : public CornstarchTest, public ::testing::WithParamInterface<RestCase> {};

TEST_P(ScoopRestTest, TheScoopBecomesPickableOnlyExactlyAtItsPlace) {
    const RestCase& c = GetParam();
    load(corn_scene({.scoop_at = "[3, -3, 0]"}));
    // The scoop is set down directly, with no motion and no pour before it, so its position alone
    // decides whether the collider comes on.
    obj("spoon2").transform().set_position(c.at);
    g.frames(2);
    EXPECT_EQ(collider_on("spoon2"), c.pickable);
}

// The nextafter cases are one float step away from 1.97 or -0.79 and must already fail, so the
// comparison has no tolerance. Depth 4 still passes, as only x and y count. A motion that brings
// the scoop in must therefore end on these very values.
INSTANTIATE_TEST_SUITE_P(
    Place, ScoopRestTest,
    ::testing::Values(RestCase{"exactly", {1.97f, -0.79f, 0}, true}, RestCase{"depth_not_tested", {1.97f, -0.79f, 4}, true},
                      RestCase{"a_hair_right", {std::nextafter(1.97f, 3.0f), -0.79f, 0}, false},
                      RestCase{"a_hair_below", {1.97f, std::nextafter(-0.79f, -1.0f), 0}, false},
                      RestCase{"at_the_borax_spoons_place", {2.02f, -0.79f, 0}, false}),
    [](const auto& info) { return std::string(info.param.about); });

struct ComeCase {
    const char* about;
    // The height at which the motion ends; x is 1.97 in both cases, so this value alone decides
    // the outcome.
    float target_y;
    bool pickable;
};

class ScoopComesTest : public CornstarchTest, public ::testing::WithParamInterface<ComeCase> {};

// The box's pour sends the scoop to its place; it can be picked up once it has arrived there.
TEST_P(ScoopComesTest, TheScoopIsPickableOnceItsMotionHasBroughtItExactlyToItsPlace) {
    const ComeCase& c = GetParam();
    // The box stands in its window from the start and pours on the first frame, which sets off the
    // scoop's 0.5 s motion from (3, -3).
    load(corn_scene({.box_at = "[-1, 5, 0]", .scoop_at = "[3, -3, 0]",
                     .scoop_comes = move("spoon2_after_filling", 1.97f, c.target_y, 0.5f)}));
    g.frame();
    ASSERT_TRUE(box_poured());
    // At 0.3 s the 0.5 s motion is still under way; the second run brings the total to 0.8 s, when
    // it has ended.
    g.run_for(0.3);
    EXPECT_FALSE(collider_on("spoon2")) << "on its way";
    g.run_for(0.5);
    EXPECT_EQ(collider_on("spoon2"), c.pickable);
}

INSTANTIATE_TEST_SUITE_P(Place, ScoopComesTest,
                         ::testing::Values(ComeCase{"to_its_place", -0.79f, true}, ComeCase{"beside_it", -0.8f, false}),
                         [](const auto& info) { return std::string(info.param.about); });

TEST_F(CornstarchTest, TheScoopLetGoBeforeItsPourGoesBackToItsPlace) {
    // The scoop starts out pickable, so the test needs neither the box's pour nor the scoop's
    // arrival.
    load(corn_scene({.scoop_pickable = true}));
    g.frame();
    press("spoon2");
    drag_to({0, 0});
    EXPECT_TRUE(sprite_on("spoon2 indicator"));
    release();
    EXPECT_EQ(at("spoon2"), kScoopRest);
    EXPECT_FALSE(sprite_on("spoon2 indicator"));
    EXPECT_EQ(ops("spoon2/select"), 1);
    EXPECT_EQ(ops("spoon2/back"), 1);
}

TEST_F(CornstarchTest, TheScoopPoursOntoThePlateAndEveryReleaseAfterItPlaysThePowderSounds) {
    load(corn_scene({.scoop_pickable = true}));
    g.frame();
    // Two zero points are used in this test: the bowl's animation is timed from the pour at t0,
    // the sounds from the release at r.
    const double t0 = carry("spoon2", {3, 6}, [&] { return scoop_poured(); });
    EXPECT_TRUE(scoop_steps_on());
    EXPECT_EQ(at("spoon2"), kScoopPour);
    EXPECT_FALSE(sprite_on("spoon2 indicator"));
    // The poured scoop is still held here, but it must neither follow the pointer nor show its
    // indicator again.
    drag_to({-3, -5});
    EXPECT_EQ(at("spoon2"), kScoopPour);
    EXPECT_FALSE(sprite_on("spoon2 indicator"));
    release();
    const double r = g.last_time();
    EXPECT_EQ(at("spoon2"), kScoopPour);
    EXPECT_EQ(ops("spoon2/archive"), 1);
    EXPECT_EQ(ops("spoon2/back"), 0);
    expect_on_time(run_until_true([&] { return animating("bowl_cornstarch"); }, 2.5), t0, 2, g.fps());
    // Seven seconds after the release lies past the last sound checked, which is due at 6.3 s.
    g.run_until(r + 7);
    ASSERT_EQ(plays_at("spoon2/powder").size(), 1u);
    expect_on_time(plays_at("spoon2/powder")[0], r, 1.8, g.fps());
    expect_on_time(plays_at("spoon2/enter")[0], r, 6.3, g.fps());

    // Unlike the poured box, the scoop still answers a press. It stays at its pouring place, but
    // the release starts the sounds afresh, and 7 s leave room for the powder sound 1.8 s in.
    press("spoon2");
    drag_to({0, 0});
    release();
    g.run_for(7);
    EXPECT_EQ(at("spoon2"), kScoopPour);
    EXPECT_EQ(ops("spoon2/archive"), 2);
    EXPECT_EQ(ops("spoon2/powder"), 2);
}

}  // namespace
