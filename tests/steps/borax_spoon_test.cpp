// The borax spoon, played with the pointer: nothing until the powder box opens it, a window on its
// position relative to its parent, its way back, the pour with the cup's powder animation, the
// powder sounds of every release after it, and the pour that repeats when the layout puts the pour
// position inside the window.
#include <string>

#include "mechanics/motion_scripts.hpp"
#include "steps/activator_foam/spoon_drag.hpp"
#include "tests/support/step_test.hpp"

namespace {

using namespace step_tests;

constexpr engine::Vec3 kPour{2.45f, 4.81f, 0};
constexpr engine::Vec3 kRest{2.02f, -0.79f, 0};

struct SpoonScene {
    std::string holder = "[0, -3, 0]";       // the spoon's parent; with it the window
    std::string position = "[2.02, 2.21, 0]";  // the spoon's place in its parent
    bool enabled = true;
    std::string spoon_out = still("spoon_out");
};

std::string spoon_scene(const SpoonScene& s) {
    return R"(
      {"name": "spoon hint", "active": false, "sprite": {}},
      {"name": "powder fall 1", "active": false, "particles": {}},
      {"name": "powder fall 2", "active": false, "particles": {}},
      {"name": "borax in spoon", "scripts": [)" + still("borax_in_spoon_2") + R"(]},
      {"name": "spoon mixing", "scripts": [)" + still("Obj_Movement") + R"(]},
      {"name": "powder cup mix anm 1", "animation": {"enabled": false}},
      {"name": "holder", "position": )" + s.holder + R"(, "children": [
        {"name": "spoon", "position": )" + s.position + R"(, "sprite": {},
         "collider": {"size": [1, 0.4], "enabled": )" + (s.enabled ? "true" : "false") + R"(},
         "animation": {"enabled": false},
         "audio": [{"id": "select"}, {"id": "up"}, {"id": "archive"}, {"id": "powder"}, {"id": "out"}, {"id": "enter"}],
         "scripts": [
           {"class": "spoon_drag", "enabled": )" + (s.enabled ? "true" : "false") + R"(, "fields": {
             "spoon_indicator": "spoon hint", "powder_fall_inglass_particle": "powder fall 1",
             "powder_fall_inglass_particle2": "powder fall 2", "slect_toolsnd": "select", "up_sound": "up",
             "archive": "archive", "powder_sounds": "powder", "tool_out": "out", "tool_enter2": "enter"}},
           )" + s.spoon_out + R"(]}
      ]}
    )";
}

class BoraxSpoonTest : public StepTest {
protected:
    bool poured() { return animating("spoon"); }
    bool cup_powder() { return animating("powder cup mix anm 1"); }
    double pour() {
        press("spoon");
        g.move_world({2, -5});  // local (2, -2) under the holder at (0, -3)
        const double t = run_until_true([&] { return poured(); }, 0.5);
        EXPECT_GT(t, 0);
        return t;
    }
};

TEST_F(BoraxSpoonTest, UntilThePowderBoxOpensItTheSpoonDoesNothing) {
    load(spoon_scene({.position = "[1, -1, 0]", .enabled = false}));
    g.run_for(1);
    EXPECT_FALSE(poured()) << "its window is not tested while the script is off";
    press("spoon");
    release();
    EXPECT_EQ(ops("spoon/select"), 0) << "nor can it be picked up";

    obj("spoon").collider().enabled = true;
    obj("spoon").script<activator_foam::spoon_drag>().set_enabled(true);
    g.frame();
    EXPECT_TRUE(poured());
}

struct WindowCase {
    const char* about;
    const char* holder;
    const char* position;
    bool placed;
};

class SpoonWindowTest : public BoraxSpoonTest, public ::testing::WithParamInterface<WindowCase> {};

// -8 < x < 6 and -8 < y < 0 on the position relative to the parent, bounds not inside.
TEST_P(SpoonWindowTest, PlacedOnlyStrictlyInsideTheWindowOfItsParent) {
    const WindowCase& c = GetParam();
    load(spoon_scene({.holder = c.holder, .position = c.position}));
    g.frame();
    EXPECT_EQ(poured(), c.placed);
    EXPECT_EQ(active("powder fall 1") && active("powder fall 2"), c.placed);
    EXPECT_EQ(script_on<mechanics::borax_in_spoon_2>("borax in spoon"), c.placed);
    EXPECT_EQ(script_on<mechanics::spoon_out>("spoon"), c.placed);
    EXPECT_EQ(script_on<mechanics::Obj_Movement>("spoon mixing"), c.placed);
    if (c.placed) {
        EXPECT_EQ(at("spoon"), kPour) << "the pour position is a world position";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Bounds, SpoonWindowTest,
    ::testing::Values(WindowCase{"inside", "[0, 0, 0]", "[1, -1, 0]", true},
                      WindowCase{"inside_a_parent_far_away", "[20, 20, 0]", "[1, -1, 0]", true},
                      WindowCase{"world_inside_but_local_outside", "[0, -3, 0]", "[1, 2, 0]", false},
                      WindowCase{"left_bound", "[0, 0, 0]", "[-8, -1, 0]", false},
                      WindowCase{"right_bound", "[0, 0, 0]", "[6, -1, 0]", false},
                      WindowCase{"bottom_bound", "[0, 0, 0]", "[1, -8, 0]", false},
                      WindowCase{"top_bound", "[0, 0, 0]", "[1, 0, 0]", false},
                      WindowCase{"just_inside_corner", "[0, 0, 0]", "[5.99, -7.99, 0]", true}),
    [](const auto& info) { return std::string(info.param.about); });

TEST_F(BoraxSpoonTest, LetGoBeforeThePourItGoesBackToItsPlace) {
    load(spoon_scene({}));
    g.frame();
    press("spoon");
    drag_to({3, 2});
    EXPECT_TRUE(active("spoon hint"));
    release();
    EXPECT_EQ(at("spoon"), kRest);
    EXPECT_FALSE(active("spoon hint"));
    EXPECT_EQ(ops("spoon/up"), 1);
    EXPECT_FALSE(poured());
}

TEST_F(BoraxSpoonTest, ThePourTipsThePowderIntoTheCupAndEveryReleaseAfterItPlaysThePowderSounds) {
    load(spoon_scene({}));
    g.frame();
    const double t0 = pour();
    EXPECT_EQ(at("spoon"), kPour);
    EXPECT_FALSE(active("spoon hint"));
    drag_to({-3, -6});
    EXPECT_EQ(at("spoon"), kPour) << "a poured spoon cannot be pulled away";
    EXPECT_FALSE(active("spoon hint"));
    release();
    const double r = g.last_time();
    EXPECT_EQ(at("spoon"), kPour);
    EXPECT_EQ(ops("spoon/archive"), 1);
    EXPECT_EQ(ops("spoon/up"), 0);

    expect_on_time(run_until_true([&] { return cup_powder(); }, 2), t0, 1.2, g.fps());
    expect_on_time(run_until_true([&] { return !cup_powder(); }, 3), t0, 3.6, g.fps());
    g.run_until(r + 7);
    ASSERT_EQ(plays_at("spoon/powder").size(), 1u);
    expect_on_time(plays_at("spoon/powder")[0], r, 0.7, g.fps());
    expect_on_time(g.time_of("sound", "op", "loop_off"), r, 3.7, g.fps());
    EXPECT_EQ(ops("spoon/powder", "stop"), 0) << "looping ends; the sound is not cut";
    expect_on_time(plays_at("spoon/out")[0], r, 4.7, g.fps());
    expect_on_time(plays_at("spoon/enter")[0], r, 6.2, g.fps());

    press("spoon");
    drag_to({0, 0});
    release();
    g.run_for(7);
    EXPECT_EQ(at("spoon"), kPour);
    EXPECT_EQ(ops("spoon/archive"), 2);
    EXPECT_EQ(ops("spoon/powder"), 2);
    EXPECT_EQ(ops("spoon/enter"), 2);
}

// With its parent high over the cup, the pour position lies inside the window: every frame the
// spoon stays there pours again. The cup's powder animation then runs on overlapping copies: the
// later ones switch it on again after the first has switched it off, until the last of them.
TEST_F(BoraxSpoonTest, WhileThePourPositionIsInsideTheWindowThePourRepeats) {
    load(spoon_scene({.holder = "[0, 7.5, 0]", .position = "[2.02, -8.29, 0]",
                      .spoon_out = move("spoon_out", 7, 8, 0.5, 3)}));
    g.frame();
    press("spoon");
    g.move_world({2, 4});
    const double t0 = run_until_true([&] { return poured(); }, 0.5);
    ASSERT_GT(t0, 0);
    release();
    auto inside = [&] {
        const engine::Vec3 p = obj("spoon").transform().local_position();
        return p.x > -8 && p.x < 6 && p.y > -8 && p.y < 0;
    };
    ASSERT_TRUE(inside());
    // The frame that ends outside still began inside, and poured once more.
    const double last = run_until_true([&] { return !inside(); }, 5);
    ASSERT_GT(last, t0 + 3);
    g.run_until(t0 + 3.8);
    EXPECT_TRUE(cup_powder()) << "the first copy switched it off at 3.6 s; later ones switched it on again";
    expect_on_time(run_until_true([&] { return !cup_powder(); }, 3), last, 1.2, g.fps());
    g.run_for(3);
    EXPECT_FALSE(cup_powder());
}

}  // namespace
