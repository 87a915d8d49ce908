// Particle effects: how many particles live at a moment, where they fly, that the same moment
// looks the same however the frames before it ran, and that an effect starts again when its
// object is switched on again.
#include <gtest/gtest.h>

#include "platform/draw_list.hpp"
#include "tests/platform/pictures.hpp"
#include "tests/support/game_harness.hpp"

namespace {

using platform::DrawCommand;

struct Effect {
    testing_support::GameHarness g;
    platform::EffectClocks& clocks;
    platform::FrameBuilder builder{platform_tests::built_assets()};
    Effect(const std::string& particles, int fps = 60) : g(fps), clocks(platform::EffectClocks::of(g.rt)) {
        g.add_scene("t", R"({"objects": [{"name": "cam", "position": [0, 0, -10], "camera": {"size": 8}},
            {"name": "fx", "position": [1, 2, 0], "particles": )" + particles + "}]}");
        g.load("t");
    }
    // Runs frames up to and including the one at time t.
    void run_until(double t) {
        while (g.next_time() <= t + 1e-9) g.frame();
    }
    std::vector<DrawCommand> particles() { return builder.build(g.rt, clocks); }
};

TEST(ParticleEffects, LivingParticlesFollowTheBurstAndTheRate) {
    struct Case {
        const char* settings;
        double at;
        std::size_t alive;
    };
    const Case cases[] = {
        {R"({"image": "particle_sparkle", "rate": 0, "burst": 12, "lifetime": 1})", 0.5, 12},
        {R"({"image": "particle_sparkle", "rate": 0, "burst": 12, "lifetime": 1})", 1.2, 0},
        // Born at 0, 0.1, ... 0.5.
        {R"({"image": "particle_sparkle", "rate": 10, "lifetime": 1})", 0.55, 6},
        // In steady state: those born in the last second.
        {R"({"image": "particle_sparkle", "rate": 10, "lifetime": 1})", 3.05, 10},
        {R"({"image": "particle_sparkle", "rate": 10, "burst": 5, "lifetime": 1})", 0.25, 8},
        {R"({"image": "particle_sparkle", "rate": 10, "lifetime": 1, "color_end": [1, 1, 1, 1], "enabled": false})", 1, 0},
    };
    for (const Case& c : cases) {
        Effect e(c.settings);
        e.run_until(c.at);
        EXPECT_EQ(e.particles().size(), c.alive) << c.settings << " at " << c.at;
    }
}

TEST(ParticleEffects, ParticlesFlyFromTheirObjectAndFall) {
    // One particle to the right at 2 units a second, with gravity 4, 0.2 units wide.
    Effect e(R"({"image": "particle_sparkle", "rate": 0, "burst": 1, "lifetime": 2, "speed": [2, 2], "direction": 0,
                 "spread": 0, "gravity": 4, "size": [0.2, 0.2], "color_start": [1, 1, 1, 1], "color_end": [1, 1, 1, 0]})");
    e.run_until(0.5);
    auto list = e.particles();
    ASSERT_EQ(list.size(), 1u);
    // After 0.5 s: 1 unit right, 0.5 units down (4 / 2 * 0.25); 120 canvas pixels a unit.
    engine::Vec2 at = e.g.rt.world_to_screen({1 + 1, 2 - 0.5f, 0});
    EXPECT_NEAR(list[0].x, at.x, 0.05);
    EXPECT_NEAR(list[0].y, at.y, 0.05);
    EXPECT_NEAR(list[0].width, 24, 1e-3);
    // A quarter of its life gone: three quarters of its alpha left.
    EXPECT_EQ(list[0].a, platform::colour_byte(0.75f));
}

TEST(ParticleEffects, TheSameMomentLooksTheSameAtAnyFrameRate) {
    const char* settings = R"({"image": "particle_sparkle", "rate": 25, "burst": 7, "lifetime": 1.5,
        "speed": [0.5, 3], "spread": 120, "gravity": 1, "area": [2, 1], "size": [0.1, 0.4]})";
    Effect at60(settings, 60), at30(settings, 30);
    at60.run_until(2.0);
    at30.run_until(2.0);
    auto a = at60.particles(), b = at30.particles();
    ASSERT_EQ(a.size(), b.size());
    ASSERT_GT(a.size(), 30u);
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_FLOAT_EQ(a[i].x, b[i].x) << i;
        EXPECT_FLOAT_EQ(a[i].y, b[i].y) << i;
        EXPECT_FLOAT_EQ(a[i].width, b[i].width) << i;
        EXPECT_EQ(a[i].a, b[i].a) << i;
    }
    // And the particles do spread out: they are not all in one place.
    float min_x = a[0].x, max_x = a[0].x;
    for (auto& p : a) min_x = std::min(min_x, p.x), max_x = std::max(max_x, p.x);
    EXPECT_GT(max_x - min_x, 100);
}

TEST(ParticleEffects, SwitchingTheObjectOnAgainStartsTheEffectAgain) {
    Effect e(R"({"image": "particle_sparkle", "rate": 0, "burst": 10, "lifetime": 1})");
    e.run_until(1.5);
    EXPECT_EQ(e.particles().size(), 0u);  // the burst is over
    e.g.obj("fx").set_active(false);
    e.run_until(2.0);
    EXPECT_EQ(e.particles().size(), 0u);
    e.g.obj("fx").set_active(true);
    e.run_until(2.1);
    auto again = e.particles();
    EXPECT_EQ(again.size(), 10u);
}

TEST(ParticleEffects, ObjectTurnsTheDirectionOfItsEffect) {
    // Straight up from an object turned a quarter to the left: the particle flies to the left.
    Effect e(R"({"image": "particle_sparkle", "rate": 0, "burst": 1, "lifetime": 2, "speed": [1, 1], "direction": 0,
                 "spread": 0})");
    e.g.obj("fx").transform().set_local_rotation(engine::Quat::about_z(90));
    e.run_until(1.0);
    auto list = e.particles();
    ASSERT_EQ(list.size(), 1u);
    engine::Vec2 at = e.g.rt.world_to_screen({1, 3, 0});
    EXPECT_NEAR(list[0].x, at.x, 0.05);
    EXPECT_NEAR(list[0].y, at.y, 0.05);
}

}  // namespace
