// Recipe 2's water glass, played with the pointer: the way back, the pour that brings in the
// toothpaste tube, and the water sounds that each release of the settled glass starts. Its window
// over the plate (by its local position) is tested with every tool's, in placement_window_test.cpp.
#include <string>

#include "mechanics/motion_scripts.hpp"
#include "tests/steps/plate_glass_scene.hpp"
#include "tests/support/step_test.hpp"

namespace {

using namespace step_tests;
using namespace step_tests::plate_glass;

constexpr engine::Vec2 kOverThePlate{2.0f, 4.0f};  // world: local (1, 5)

class PlateGlassTest : public StepTest {
protected:
    engine::Vec3 local() { return obj("glass-for-plate-1").transform().local_position(); }
    bool placed() { return animating("glass-for-plate-1"); }
    bool hint_shown() { return sprite_on("glass-for-plate-indicator"); }
    // Carries the glass over the plate; answers the time of the frame in which it settled.
    double carry_over_the_plate() {
        press("glass-for-plate-1");
        g.move_world(kOverThePlate);
        const double t = run_until_true([&] { return placed(); }, 0.5);
        EXPECT_GT(t, 0);
        return t;
    }
};

TEST_F(PlateGlassTest, LetGoUnplacedItGoesBackWithItsShadowAndOnlyThePutDownSound) {
    load(glass_scene());
    press("glass-for-plate-1");
    drag_to({-2, 1});
    EXPECT_FALSE(sprite_on("shadow")) << "no shadow while carried";
    EXPECT_TRUE(hint_shown());
    release();
    EXPECT_EQ(local(), kRest);
    EXPECT_TRUE(sprite_on("shadow"));
    EXPECT_FALSE(hint_shown());
    EXPECT_EQ(ops("glass-for-plate-1/up"), 1);
    EXPECT_EQ(ops("glass-for-plate-1/down"), 1);
    EXPECT_EQ(ops("glass-for-plate-1/sparkle"), 0);
    g.run_for(2);
    EXPECT_EQ(ops("glass-for-plate-1/water"), 0);
}

TEST_F(PlateGlassTest, SettledItStaysOverThePlateWhereverItIsCarriedAndLetGo) {
    load(glass_scene());
    carry_over_the_plate();
    EXPECT_FALSE(hint_shown());
    drag_to({-3, -5});
    EXPECT_EQ(local(), kPour);
    EXPECT_FALSE(hint_shown()) << "the placement check hides the hint before the frame is drawn";
    EXPECT_FALSE(sprite_on("shadow"));
    release();
    EXPECT_EQ(local(), kPour);
    EXPECT_FALSE(sprite_on("shadow"));
    EXPECT_FALSE(hint_shown());
    EXPECT_EQ(ops("glass-for-plate-1/down"), 1) << "the put-down sound plays on every release";
}

// The water sounds begin with the release, not with the settling.
TEST_F(PlateGlassTest, EachReleaseOfTheSettledGlassStartsTheWaterSoundsOnceMore) {
    load(glass_scene());
    obj("glass-for-plate-1").find_audio("water")->clip_seconds = 5;
    carry_over_the_plate();
    g.run_for(2);
    EXPECT_EQ(ops("glass-for-plate-1/water"), 0) << "no water while it is held";
    release();
    const double first = g.last_time();
    g.run_for(0.5);
    press("glass-for-plate-1");
    release();
    const double second = g.last_time();
    g.run_for(6);
    EXPECT_EQ(ops("glass-for-plate-1/sparkle"), 2);
    ASSERT_EQ(plays_at("glass-for-plate-1/water").size(), 2u);
    expect_on_time(plays_at("glass-for-plate-1/water")[0], first, 1.0);
    expect_on_time(plays_at("glass-for-plate-1/water")[1], second, 1.0);
    EXPECT_EQ(ops("glass-for-plate-1/enter"), 2);
    EXPECT_EQ(ops("glass-for-plate-1/move"), 2);
}

TEST_F(PlateGlassTest, AfterTheReleaseWaterFrom1To4SecondsThenTheToolSoundsAt4_5And4_8) {
    load(glass_scene());
    obj("glass-for-plate-1").find_audio("water")->clip_seconds = 5;
    carry_over_the_plate();
    release();
    const double t0 = g.last_time();
    EXPECT_EQ(g.time_of("sound", "src", "glass-for-plate-1/sparkle"), t0);
    g.run_for(5.5);
    expect_on_time(plays_at("glass-for-plate-1/water").at(0), t0, 1.0);
    auto* stop = g.trace.find("sound", "op", "stop");
    ASSERT_NE(stop, nullptr);
    EXPECT_EQ(stop->get("src"), "glass-for-plate-1/water");
    expect_on_time(stop->t, t0, 4.0);
    expect_on_time(plays_at("glass-for-plate-1/enter").at(0), t0, 4.5);
    expect_on_time(plays_at("glass-for-plate-1/move").at(0), t0, 4.8);
}

}  // namespace
