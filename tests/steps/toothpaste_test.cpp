// Recipe 2's toothpaste tube and its press, played with the pointer: its way back, the pointing
// hand, the one press that squeezes the paste, the paste filling frame by frame and the tube sent
// away once it is full. Its window over the plate (by its local position) is tested with every
// tool's, in placement_window_test.cpp.
#include <cmath>
#include <string>

#include "mechanics/motion_scripts.hpp"
#include "steps/toothpaste_colour/toothpasete_drag.hpp"
#include "steps/toothpaste_colour/toothpaste_click.hpp"
#include "tests/steps/toothpaste_scene.hpp"
#include "tests/support/step_test.hpp"

namespace {

using namespace step_tests;
using namespace step_tests::toothpaste;

constexpr engine::Vec2 kOverThePlate{3.4f, 7.0f};  // world: local (2.4, 9)
constexpr engine::Vec3 kSpoonStart{4, -6, 0};

class ToothpasteTest : public StepTest {
protected:
    engine::Vec3 local() { return obj("toothpaste-1").transform().local_position(); }
    bool placed() { return animating("toothpaste-1"); }
    bool drawn_as_squeezing_figure() {
        return !sprite_on("toothpaste-1") && sprite_on("toothpaste-2") && sprite_on("toothpaste-3");
    }
    bool drawn_as_plain_tube() { return sprite_on("toothpaste-1") && !sprite_on("toothpaste-2") && !sprite_on("toothpaste-3"); }
    bool hand_shown() { return active("hand") && sprite_on("hand") && animating("hand"); }
    float paste() { return obj("bowl_toothpaste").sprite().color.a; }
    bool pressed() { return obj("toothpaste-2").script<toothpaste_colour::toothpaste_click>().e; }
    // Carries the tube over the plate and lets go; answers the time of the frame in which it settled.
    double place_the_tube() {
        press("toothpaste-1");
        g.move_world(kOverThePlate);
        const double t = run_until_true([&] { return placed(); }, 0.5);
        EXPECT_GT(t, 0);
        release();
        return t;
    }
    // Presses the squeezing figure; answers the time of the frame that took the press.
    double press_the_tube() {
        press("toothpaste-2");
        const double t = g.last_time();
        release();
        return t;
    }
};

TEST_F(ToothpasteTest, CarriedItIsTheSqueezingFigureLetGoUnplacedItIsThePlainTubeBackInItsPlace) {
    load(tube_scene());
    press("toothpaste-1");
    drag_to({0, 3});
    EXPECT_TRUE(drawn_as_squeezing_figure());
    EXPECT_TRUE(sprite_on("toothpaste-indicator"));
    release();
    EXPECT_EQ(local(), kRest);
    EXPECT_TRUE(drawn_as_plain_tube());
    EXPECT_FALSE(sprite_on("toothpaste-indicator"));
    EXPECT_EQ(ops("toothpaste-1/select"), 1);
    EXPECT_EQ(ops("toothpaste-1/back"), 1);
    EXPECT_EQ(ops("toothpaste-1/ling"), 0);
}

TEST_F(ToothpasteTest, SettledAndStillHeldItStaysOverThePlateAndOnceLetGoItCannotBePickedUpAgain) {
    load(tube_scene());
    press("toothpaste-1");
    g.move_world(kOverThePlate);
    ASSERT_GT(run_until_true([&] { return placed(); }, 0.5), 0);
    drag_to({-3, -5});
    EXPECT_EQ(local(), kPour);
    EXPECT_TRUE(drawn_as_squeezing_figure());
    EXPECT_FALSE(sprite_on("toothpaste-indicator"));
    release();
    EXPECT_EQ(local(), kPour);
    EXPECT_TRUE(drawn_as_squeezing_figure()) << "a settled tube stays the squeezing figure";
    EXPECT_EQ(ops("toothpaste-1/ling"), 1);
    EXPECT_EQ(ops("toothpaste-1/back"), 0);
    press("toothpaste-2");
    release();
    EXPECT_EQ(ops("toothpaste-1/select"), 1) << "the press goes to the squeezing figure";
}

// The settling repeats on every frame the tube stays in its window: it is put back over the plate
// and one more pointing-hand sequence starts each time.
TEST_F(ToothpasteTest, TheSettlingRepeatsEveryFrameAndTheHandShows1_5SecondsAfterEach) {
    load(tube_scene());
    const double t0 = place_the_tube();
    expect_on_time(run_until_true([&] { return hand_shown(); }, 2), t0, 1.5);
    obj("toothpaste-1").transform().set_local_position({3, 10, 0});
    g.frame();
    EXPECT_EQ(local(), kPour);
    obj("hand").sprite().enabled = false;
    g.frame();
    EXPECT_TRUE(sprite_on("hand")) << "a sequence started a frame later shows it again";
}

TEST_F(ToothpasteTest, OnePressSqueezesThePasteAndASecondPressDoesNothing) {
    load(tube_scene());
    place_the_tube();
    g.run_for(2);
    ASSERT_TRUE(hand_shown());
    press_the_tube();
    EXPECT_TRUE(active("push layers"));
    EXPECT_FALSE(sprite_on("toothpaste-2"));
    EXPECT_TRUE(sprite_on("toothpaste-3"));
    EXPECT_TRUE(pressed());
    EXPECT_FALSE(active("hand"));
    EXPECT_FALSE(collider_on("toothpaste-2"));
    EXPECT_EQ(ops("toothpaste-2/squeeze"), 1);
    // The tube still settles every frame over the plate, but that does not make it pressable again.
    g.run_for(0.5);
    press("toothpaste-2");
    release();
    EXPECT_EQ(ops("toothpaste-2/squeeze"), 1) << "its collider went with the first press";
    EXPECT_FALSE(collider_on("toothpaste-2"));
}

TEST_F(ToothpasteTest, FromThePressSqueezingTo3SecondsMove2At4TheSpoonMovesFrom5_5To7_5) {
    load(tube_scene());
    place_the_tube();
    const double t0 = press_the_tube();
    engine::Transform& spoon = obj("chamach1").transform();
    const double squeeze_off = run_until_true([&] { return ops("toothpaste-2/squeeze", "loop_off") > 0; }, 4);
    expect_on_time(squeeze_off, t0, 3.0);
    EXPECT_EQ(ops("toothpaste-2/squeeze", "stop"), 1) << "stopped, then its looping off";
    expect_on_time(run_until_true([&] { return ops("toothpaste-2/move2") > 0; }, 2), t0, 4.0);
    expect_on_time(run_until_true([&] { return spoon.position() != kSpoonStart; }, 3), t0, 5.5);
    expect_on_time(run_until_true([&] { return spoon.position() == engine::Vec3{2.413f, 3.02f, 0}; }, 3), t0, 7.5);
}

TEST_F(ToothpasteTest, ThePasteFillsByAlphaSpeedEachFrameAndWhenFullTheTubeTurnsAndLeaves) {
    load(tube_scene());
    place_the_tube();
    press("toothpaste-2");
    for (int n = 1; n <= 15; ++n) {
        EXPECT_FLOAT_EQ(paste(), n * kAlphaSpeed) << "frame " << n;
        g.frame();
    }
    EXPECT_EQ(obj("bowl_toothpaste").sprite().color, engine::Color::white(1)) << "painted white as it rises";
    EXPECT_FALSE(active("push layers")) << "the squeezing ends in the frame the paste is full";
    EXPECT_TRUE(script_on<mechanics::toothpaste_moveout>("toothpaste-1"));
    EXPECT_FALSE(placed());
    g.frame();
    EXPECT_GT(paste(), 1) << "not held at 1";
    g.run_for(2.1);
    EXPECT_NEAR(obj("toothpaste-1").transform().euler_angles().z, 26, 1e-3);
}

TEST_F(ToothpasteTest, APasteThatStartsFullSendsTheTubeAwayBeforeAnyPress) {
    load(tube_scene({.paste_alpha = 1}));
    g.frame();
    EXPECT_TRUE(script_on<mechanics::toothpaste_moveout>("toothpaste-1"));
    EXPECT_FLOAT_EQ(paste(), 1) << "nothing pressed, nothing added";
}

// The pressed flag is the press target's: a new play of the scene starts unpressed.
TEST_F(ToothpasteTest, APressLeftFromAnEarlierPlayDoesNotFillThePaste) {
    load(tube_scene());
    place_the_tube();
    press_the_tube();
    ASSERT_TRUE(pressed());
    load(tube_scene());
    g.run_for(1);
    EXPECT_FALSE(pressed());
    EXPECT_EQ(paste(), 0);
}

}  // namespace
