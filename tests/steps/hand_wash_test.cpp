// The hand-wash bottle and its press target, played with the pointer: the bottle's way back, its
// place by local position, the pointing hand 2.3 s after it settles, and the two presses that pump
// foam and bring in the glue bottle. Its window over the plate is tested with every tool's, in
// placement_window_test.cpp.
#include <string>

#include "mechanics/motion_scripts.hpp"
#include "tests/steps/hand_wash_scene.hpp"
#include "tests/support/step_test.hpp"

namespace {

using namespace step_tests;
using namespace step_tests::hand_wash;

class HandWashTest : public StepTest {
protected:
    engine::Vec3 local(std::string_view name) { return obj(name).transform().local_position(); }
    bool placed() { return !collider_on("hand-wash"); }
    bool hand_shown() { return active("pointing hand") && sprite_on("pointing hand") && animating("pointing hand"); }
    bool hand_hidden() { return !sprite_on("pointing hand") && !animating("pointing hand"); }
    // Carries the bottle over the plate; answers the time of the frame in which it settles.
    double place_the_bottle() {
        press("hand-wash");
        g.move_world({2, 1});
        const double t = run_until_true([&] { return placed(); }, 0.5);
        EXPECT_GT(t, 0);
        release();
        return t;
    }
    void press_pump() {
        g.press_world({2.22f, 2.9f});
        g.frame();
        release();
    }
};

TEST_F(HandWashTest, LetGoUnplacedTheBottleGoesBackToItsPlace) {
    load(wash_scene("[0.5, -0.5, 0]"));
    g.frame();
    press("hand-wash");
    drag_to({-2, -5});
    EXPECT_TRUE(active("hand wash hint"));
    release();
    EXPECT_EQ(local("hand-wash"), kRest);
    EXPECT_FALSE(active("hand wash hint"));
    EXPECT_EQ(ops("hand-wash/select"), 1);
    EXPECT_EQ(ops("hand-wash/back"), 1);
    EXPECT_EQ(ops("hand-wash/lingling"), 0);
}

// Its shelf moved to the right, the bottle settles by its local position, which lies outside the
// window: it settles once, and dragging or letting go keeps it there.
TEST_F(HandWashTest, TheBottleSettlesByItsPositionOnItsShelfAndStaysThereWhateverTheFinger) {
    load(wash_scene("[1.5, 0, 0]", "[0.35, -1.35, 0]"));
    g.frame();
    press("hand-wash");
    g.move_world({2, 1});
    const double t0 = run_until_true([&] { return placed(); }, 0.5);
    ASSERT_GT(t0, 0);
    EXPECT_EQ(local("hand-wash"), kPlaced);
    EXPECT_FALSE(active("hand wash hint"));
    drag_to({-3, -6});
    EXPECT_EQ(local("hand-wash"), kPlaced);
    EXPECT_FALSE(active("hand wash hint")) << "no hint once it turns";
    release();
    EXPECT_EQ(local("hand-wash"), kPlaced);
    EXPECT_EQ(ops("hand-wash/lingling"), 1);
    EXPECT_EQ(ops("hand-wash/back"), 0);
    expect_on_time(run_until_true([&] { return active("pointing hand"); }, 3), t0, 2.3, g.fps());
}

TEST_F(HandWashTest, TwoPressesPumpFoamSendTheBottleAwayAndBringInTheGlue) {
    load(wash_scene());
    obj("pump").find_audio("spray")->clip_seconds = 5;
    g.frame();
    const double placed_at = place_the_bottle();
    press_pump();
    EXPECT_EQ(ops("pump/click"), 0) << "nothing to press before the hand shows";
    g.run_until(placed_at + 2.4);
    ASSERT_TRUE(hand_shown());

    press_pump();
    const double t1 = g.last_time() - 1.0 / g.fps();
    EXPECT_EQ(ops("pump/click"), 1);
    EXPECT_FALSE(collider_on("pump"));
    EXPECT_TRUE(script_on<mechanics::click_anm>("pump"));
    EXPECT_TRUE(script_on<mechanics::click_anm_return>("pump"));
    EXPECT_TRUE(script_on<mechanics::bowl_handwashfoam_scale1>("bowl_handwashfoam"));
    EXPECT_FALSE(script_on<mechanics::bowl_handwashfoam_scale2>("bowl_handwashfoam"));
    EXPECT_TRUE(hand_hidden());
    g.run_until(t1 + 1);
    press_pump();
    EXPECT_EQ(ops("pump/click"), 1) << "no second press within 3 s";
    expect_on_time(run_until_true([&] { return collider_on("pump"); }, 3), t1, 3, g.fps());
    EXPECT_TRUE(hand_shown());
    ASSERT_EQ(plays_at("pump/spray").size(), 1u);
    expect_on_time(plays_at("pump/spray")[0], t1, 0.5, g.fps());
    expect_on_time(g.time_of("sound", "op", "stop"), t1, 2, g.fps());
    EXPECT_FALSE(script_on<mechanics::Obj_Movement>("glue drag"));

    press_pump();
    const double t2 = g.last_time() - 1.0 / g.fps();
    EXPECT_EQ(ops("pump/click"), 2);
    EXPECT_TRUE(script_on<mechanics::click_anm_again>("pump"));
    EXPECT_TRUE(script_on<mechanics::click_anm_return_again>("pump"));
    EXPECT_FALSE(script_on<mechanics::click_anm>("pump"));
    EXPECT_FALSE(script_on<mechanics::click_anm_return>("pump"));
    EXPECT_TRUE(script_on<mechanics::bowl_handwashfoam_scale2>("bowl_handwashfoam"));
    EXPECT_FALSE(script_on<mechanics::bowl_handwashfoam_scale1>("bowl_handwashfoam"));
    EXPECT_TRUE(script_on<mechanics::hand_wash_rotate_afterfal>("hand-wash"));
    EXPECT_TRUE(script_on<mechanics::hand_wash_after_fall>("hand-wash"));
    EXPECT_TRUE(script_on<mechanics::Obj_Movement>("glue drag"));
    EXPECT_FALSE(collider_on("pump"));
    EXPECT_TRUE(hand_hidden());

    g.run_until(t2 + 10);
    ASSERT_EQ(plays_at("pump/spray").size(), 2u);
    expect_on_time(plays_at("pump/spray")[1], t2, 0.5, g.fps());
    ASSERT_EQ(plays_at("pump/move2").size(), 1u);
    expect_on_time(plays_at("pump/move2")[0], t2, 3.5, g.fps());
    ASSERT_EQ(plays_at("pump/toolselect").size(), 1u);
    expect_on_time(plays_at("pump/toolselect")[0], t2, 5.2, g.fps());
    EXPECT_FALSE(collider_on("pump")) << "done: no third press";
    EXPECT_TRUE(hand_hidden());
    press_pump();
    EXPECT_EQ(ops("pump/click"), 2);
}

}  // namespace
