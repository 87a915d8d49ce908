// The borax powder box, played with the pointer: its way back, the pour that runs once, the spoon
// that opens five seconds later, and every release after the pour. Its window over the spoon is
// tested with every tool's, in placement_window_test.cpp.
#include <string>

#include "mechanics/motion_scripts.hpp"
#include "steps/activator_foam/spoon_drag.hpp"
#include "tests/steps/borax_box_scene.hpp"
#include "tests/support/step_test.hpp"
#include "tween/tween.hpp"

namespace {

using namespace step_tests;
using namespace step_tests::borax_box;

class BoraxBoxTest : public StepTest {
protected:
    bool poured() { return animating("powder box"); }
    bool spoon_open() { return collider_on("spoon") && script_on<activator_foam::spoon_drag>("spoon"); }
    // Presses the box and carries it over the spoon; answers the time of the placement.
    double pour() {
        press("powder box");
        g.move_world({1, 4});
        const double t = run_until_true([&] { return poured(); }, 0.5);
        EXPECT_GT(t, 0);
        return t;
    }
};

TEST_F(BoraxBoxTest, LetGoOutsideTheWindowItGoesBackToItsPlace) {
    load(box_scene("[0, -3, 0]"));
    g.frame();
    press("powder box");
    drag_to({0, 1});
    EXPECT_TRUE(sprite_on("powder box inicator"));
    EXPECT_FALSE(sprite_on("box shadow"));
    release();
    EXPECT_EQ(at("powder box"), kRest);
    EXPECT_TRUE(sprite_on("box shadow"));
    EXPECT_FALSE(sprite_on("powder box inicator"));
    EXPECT_EQ(ops("powder box/click"), 1);
    EXPECT_EQ(ops("powder box/up"), 1);
    EXPECT_EQ(ops("powder box/archive"), 0);
}

TEST_F(BoraxBoxTest, CarriedItSitsTwoPixelsAboveTheFinger) {
    load(box_scene());
    g.frame();
    press("powder box");
    drag_to({0, 1});
    const engine::Vec2 finger = g.rt.pointer_position();
    const engine::Vec2 shown = g.rt.world_to_screen(at("powder box"));
    EXPECT_NEAR(shown.x - finger.x, 0, 0.01);
    EXPECT_NEAR(shown.y - finger.y, 2, 0.01);
}

TEST_F(BoraxBoxTest, HeldPouredItStaysTippedOverTheSpoonAndTheSpoonOpensFiveSecondsLater) {
    load(box_scene());
    g.frame();
    const double t0 = pour();
    EXPECT_EQ(at("powder box"), kPour);
    EXPECT_FALSE(sprite_on("powder box inicator"));
    drag_to({-3, -5});
    EXPECT_EQ(at("powder box"), kPour) << "a poured box cannot be pulled away";
    EXPECT_FALSE(sprite_on("powder box inicator")) << "no hint once it pours";
    EXPECT_FALSE(sprite_on("box shadow"));
    EXPECT_FALSE(spoon_open());
    expect_on_time(run_until_true([&] { return spoon_open(); }, 6), t0, 5, g.fps());

    // The pour position lies below the window: the pour ran once, so nothing opens the spoon again.
    obj("spoon").collider().enabled = false;
    g.run_for(2);
    EXPECT_FALSE(collider_on("spoon"));
    EXPECT_FALSE(script_on<mechanics::brox_moveout>("powder box")) << "it leaves only once let go";
}

TEST_F(BoraxBoxTest, EveryReleaseAfterThePourPlaysThePlacedSoundAndThePowderSounds) {
    load(box_scene());
    g.frame();
    pour();
    release();
    const double r = g.last_time();
    EXPECT_EQ(at("powder box"), kPour);
    EXPECT_FALSE(sprite_on("box shadow"));
    EXPECT_FALSE(sprite_on("powder box inicator"));
    EXPECT_TRUE(script_on<mechanics::brox_moveout>("powder box"));
    EXPECT_EQ(ops("powder box/archive"), 1);
    EXPECT_EQ(ops("powder box/up"), 0);
    g.run_for(5);
    ASSERT_EQ(plays_at("powder box/poder").size(), 1u);
    expect_on_time(plays_at("powder box/poder")[0], r, 0.7, g.fps());
    ASSERT_EQ(plays_at("powder box/spoonsnd").size(), 1u);
    expect_on_time(plays_at("powder box/spoonsnd")[0], r, 4.7, g.fps());

}

// Sent away, the box ignores the finger: pressed again on its way out or after it has left, it
// neither comes back over the spoon nor answers as a box placed again.
TEST_F(BoraxBoxTest, PressedAgainWhileItLeavesOrAfterItLeftItKeepsGoing) {
    load(box_scene("[-2.21, -0.47, 0]", move("brox_moveout", -4, 7, 0.5)));
    g.frame();
    pour();
    release();
    g.run_for(0.4);
    press("powder box");
    drag_to({0, 0});
    EXPECT_NE(at("powder box"), kPour) << "still on its way";
    release();
    g.run_for(1);
    ASSERT_EQ(at("powder box"), (engine::Vec3{-4, 7, 0})) << "it has left";
    press("powder box");
    drag_to({0, 0});
    release();
    g.run_for(5);
    EXPECT_EQ(at("powder box"), (engine::Vec3{-4, 7, 0}));
    EXPECT_EQ(ops("powder box/archive"), 1);
    EXPECT_EQ(ops("powder box/poder"), 1);
}

}  // namespace
