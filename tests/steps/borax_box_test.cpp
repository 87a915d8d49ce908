// The borax powder box, played with the pointer: its window over the spoon, its way back, the
// pour that runs once, the spoon that opens five seconds later, and every release after the pour.
#include <string>

#include "mechanics/motion_scripts.hpp"
#include "steps/activator_foam/spoon_drag.hpp"
#include "tests/support/step_test.hpp"
#include "tween/tween.hpp"

namespace {

using namespace step_tests;

constexpr engine::Vec3 kPour{-1.3f, 3.34f, 0};
constexpr engine::Vec3 kRest{-2.21f, -0.47f, 0};

std::string box_scene(const std::string& position = "[-2.21, -0.47, 0]",
                      const std::string& moveout = still("brox_moveout")) {
    return R"(
      {"name": "box shadow", "position": [-2.21, -1.2, 0], "sprite": {}},
      {"name": "powder box inicator", "position": [1, 4, 0], "sprite": {"enabled": false}},
      {"name": "powder fall", "active": false, "particles": {}},
      {"name": "borax in spoon", "scripts": [)" + still("borax_in_spoon") + R"(]},
      {"name": "cup", "position": [2, 2, 0], "scripts": [)" + still("cupmove_after_fillingwater") + R"(]},
      {"name": "spoon mixing"},
      {"name": "powder cup mix anm 1", "animation": {"enabled": false}},
      {"name": "spoon", "position": [1, 4.2, 0], "collider": {"size": [1, 0.4], "enabled": false},
       "animation": {"enabled": false},
       "scripts": [{"class": "spoon_drag", "enabled": false}, )" + still("spoon_down") + R"(]},
      {"name": "powder box", "position": )" + position + R"(, "sprite": {}, "collider": {"size": [1, 1.4]},
       "animation": {"enabled": false},
       "audio": [{"id": "click"}, {"id": "up"}, {"id": "archive"}, {"id": "poder"}, {"id": "spoonsnd"}],
       "scripts": [
         {"class": "brox_drag", "fields": {"Shadow": "box shadow", "powder_particle": "powder fall", "click": "click",
           "up_sound": "up", "archive": "archive", "poder_snd": "poder", "spoonsnd": "spoonsnd"}},
         )" + moveout + R"(]}
    )";
}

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

struct WindowCase {
    const char* about;
    const char* position;
    bool placed;
};

class BoxWindowTest : public BoraxBoxTest, public ::testing::WithParamInterface<WindowCase> {};

// Over the spoon: -1.6 < x < 3 and 3.4 < y < 5, world position, bounds not inside.
TEST_P(BoxWindowTest, PlacedOnlyStrictlyInsideTheWindow) {
    const WindowCase& c = GetParam();
    load(box_scene(c.position));
    const engine::Vec3 start = at("powder box");
    g.frame();
    EXPECT_EQ(poured(), c.placed);
    EXPECT_EQ(active("powder fall"), c.placed);
    EXPECT_EQ(script_on<mechanics::borax_in_spoon>("borax in spoon"), c.placed);
    EXPECT_EQ(script_on<mechanics::spoon_down>("spoon"), c.placed);
    EXPECT_EQ(script_on<mechanics::cupmove_after_fillingwater>("cup"), c.placed);
    EXPECT_EQ(sprite_on("box shadow"), !c.placed);
    EXPECT_EQ(at("powder box"), c.placed ? kPour : start);
}

INSTANTIATE_TEST_SUITE_P(
    Bounds, BoxWindowTest,
    ::testing::Values(WindowCase{"left_bound", "[-1.6, 4, 0]", false}, WindowCase{"right_bound", "[3, 4, 0]", false},
                      WindowCase{"bottom_bound", "[1, 3.4, 0]", false}, WindowCase{"top_bound", "[1, 5, 0]", false},
                      WindowCase{"at_the_pour_position", "[-1.3, 3.34, 0]", false},
                      WindowCase{"just_inside_bottom_left", "[-1.59, 3.41, 0]", true},
                      WindowCase{"just_inside_top_right", "[2.99, 4.99, 0]", true},
                      WindowCase{"at_rest", "[-2.21, -0.47, 0]", false}),
    [](const auto& info) { return std::string(info.param.about); });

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
