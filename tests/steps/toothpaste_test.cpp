// Recipe 2's toothpaste tube and its press, played with the pointer: the tube's window over the
// plate (by its local position), its way back, the pointing hand, the one press that squeezes the
// paste, the paste filling frame by frame and the tube sent away once it is full.
#include <cmath>
#include <string>

#include "mechanics/motion_scripts.hpp"
#include "steps/toothpaste_colour/toothpasete_drag.hpp"
#include "steps/toothpaste_colour/toothpaste_click.hpp"
#include "tests/support/step_test.hpp"

namespace {

using namespace step_tests;

constexpr engine::Vec3 kPour{2.415778f, 9.083241f, 0};  // local
constexpr engine::Vec3 kRest{2.46f, 2.58f, 0};          // local
constexpr engine::Vec2 kOverThePlate{3.4f, 7.0f};       // world: local (2.4, 9)
constexpr engine::Vec3 kSpoonStart{4, -6, 0};
constexpr float kAlphaSpeed = 0.0625f;  // a sixteenth: exact in single precision, full after 16 frames

struct Tube {
    std::string position = "[2.46, 2.58, 0]";
    float paste_alpha = 0;
};

// The tube stands on a shelf at (1, -2), so that its local and world positions differ; its press
// target and the rest of its figure are its children.
std::string tube_scene(const Tube& t = {}) {
    return R"(
      {"name": "toothpaste-indicator", "sprite": {"enabled": false}},
      {"name": "hand", "sprite": {"enabled": false}, "animation": {"enabled": false}},
      {"name": "bowl_toothpaste", "sprite": {"color": [0.5, 0.5, 0.5, )" + std::to_string(t.paste_alpha) + R"(]}},
      {"name": "chamach1", "position": [4, -6, 0]},
      {"name": "toothpaste shelf", "position": [1, -2, 0], "children": [
        {"name": "toothpaste-1", "position": )" + t.position + R"(, "sprite": {}, "collider": {"size": [1, 1.6]},
         "animation": {"enabled": false},
         "audio": [{"id": "select"}, {"id": "back"}, {"id": "ling"}],
         "scripts": [
           {"class": "toothpasete_drag", "fields": {"hand_Pointing2_for_toothpaste": "hand", "tool_select": "select",
             "back_tool_1": "back", "lingling": "ling"}},
           )" + still("toothpaste_moveout") + R"(],
         "children": [
           {"name": "toothpaste-3", "sprite": {"enabled": false}},
           {"name": "toothpaste-2", "sprite": {"enabled": false}, "collider": {"size": [1, 1.6], "enabled": false},
            "audio": [{"id": "squeeze", "loop": true}, {"id": "move2"}],
            "scripts": [{"class": "toothpaste_click", "fields": {"toothpasete_push_layers": "push layers",
              "alpha_speed": )" + std::to_string(kAlphaSpeed) + R"(, "hand_Pointing2_for_toothpast": "hand",
              "toothpaste_sound": "squeeze", "move2": "move2"}}]},
           {"name": "push layers", "active": false}]}
      ]}
    )";
}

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

struct WindowCase {
    const char* about;
    const char* position;
    bool placed;
};

class TubeWindowTest : public ToothpasteTest, public ::testing::WithParamInterface<WindowCase> {};

// Over the plate: 1.1 < x < 4.44 and 8.07 < y < 10.89, local position, bounds not inside.
TEST_P(TubeWindowTest, SettlesOnlyStrictlyInsideTheWindow) {
    const WindowCase& c = GetParam();
    load(tube_scene({.position = c.position}));
    const engine::Vec3 start = local();
    g.frame();
    EXPECT_EQ(placed(), c.placed);
    EXPECT_EQ(obj("toothpaste-1").script<toothpaste_colour::toothpasete_drag>().t, c.placed);
    EXPECT_EQ(local(), c.placed ? kPour : start);
    EXPECT_EQ(collider_on("toothpaste-1"), !c.placed) << "a settled tube cannot be picked up";
    EXPECT_EQ(collider_on("toothpaste-2"), c.placed) << "a settled tube can be pressed";
}

INSTANTIATE_TEST_SUITE_P(
    Bounds, TubeWindowTest,
    ::testing::Values(WindowCase{"left_bound", "[1.1, 9, 0]", false}, WindowCase{"right_bound", "[4.44, 9, 0]", false},
                      WindowCase{"bottom_bound", "[2, 8.07, 0]", false}, WindowCase{"top_bound", "[2, 10.89, 0]", false},
                      WindowCase{"just_inside_bottom_left", "[1.11, 8.08, 0]", true},
                      WindowCase{"just_inside_top_right", "[4.43, 10.88, 0]", true},
                      WindowCase{"world_position_inside_but_local_not", "[1.5, 7, 0]", false},
                      WindowCase{"at_rest", "[2.46, 2.58, 0]", false}),
    [](const auto& info) { return std::string(info.param.about); });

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
    EXPECT_TRUE(toothpaste_colour::toothpaste_click::e);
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

// The pressed flag is the class's, but a new play of the scene starts unpressed.
TEST_F(ToothpasteTest, APressLeftFromAnEarlierPlayDoesNotFillThePaste) {
    toothpaste_colour::toothpaste_click::e = true;
    load(tube_scene());
    g.run_for(1);
    EXPECT_FALSE(toothpaste_colour::toothpaste_click::e);
    EXPECT_EQ(paste(), 0);
}

}  // namespace
