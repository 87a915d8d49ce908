// The borax spoon, played with the pointer: nothing until the powder box opens it, its way back,
// the pour with the cup's powder animation, the powder sounds of every release after it, and the
// pour that repeats when the layout puts the pour position inside the window. Its window, on its
// position relative to its parent, is tested with every tool's, in placement_window_test.cpp.
#include <string>

#include "mechanics/motion_scripts.hpp"
#include "steps/activator_foam/spoon_drag.hpp"
#include "tests/steps/borax_spoon_scene.hpp"
#include "tests/support/step_test.hpp"

namespace {

using namespace step_tests;
using namespace step_tests::borax_spoon;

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
