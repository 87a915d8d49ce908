// The flare spinner: each frame it turns about its own y, then x, then z axis, by rates scaled with
// the frame time.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/game_object.hpp"
#include "tests/support/game_harness.hpp"

using testing_support::GameHarness;

namespace {

class FlareSpinnerTest : public ::testing::TestWithParam<int> {};

TEST_P(FlareSpinnerTest, OneFrameTurnsByTheRatesTimesTheFrameTimeInOrder) {
    const int fps = GetParam();
    GameHarness g(fps);
    g.add_scene("t", R"({"objects": [{"name": "flare", "rotation": 40, "scripts": [{"class": "RotateFlareHolder"}]}]})");
    g.load("t");
    const engine::Quat start = g.obj("flare").transform().rotation();
    g.frame();
    const float dt = 1.0f / float(fps);
    // About the object's own axes: each turn multiplies on the right, y first.
    const engine::Quat expected = start * engine::Quat::axis_angle({0, 1, 0}, -60 * dt) *
                                  engine::Quat::axis_angle({1, 0, 0}, -30 * dt) *
                                  engine::Quat::axis_angle({0, 0, 1}, -12 * dt);
    const engine::Quat got = g.obj("flare").transform().rotation();
    EXPECT_NEAR(got.x, expected.x, 2e-6);
    EXPECT_NEAR(got.y, expected.y, 2e-6);
    EXPECT_NEAR(got.z, expected.z, 2e-6);
    EXPECT_NEAR(got.w, expected.w, 2e-6);
}

INSTANTIATE_TEST_SUITE_P(FrameRates, FlareSpinnerTest, ::testing::Values(30, 60));

TEST(FlareSpinner, KeepsTurningFrameAfterFrameAndStopsWhenInactive) {
    GameHarness g;
    g.add_scene("t", R"({"objects": [{"name": "flare", "scripts": [{"class": "RotateFlareHolder"}]}]})");
    g.load("t");
    g.frames(30);
    // Half a second: the three turns make about sqrt(30^2 + 15^2 + 6^2) degrees in all.
    const engine::Quat q = g.obj("flare").transform().rotation();
    const float angle = 2 * std::acos(std::fmin(1.0f, std::fabs(q.w))) * engine::kRadToDeg;
    EXPECT_NEAR(angle, std::sqrt(30.0f * 30 + 15 * 15 + 6 * 6), 1.0f);
    g.obj("flare").set_active(false);
    g.frames(10);
    EXPECT_EQ(g.obj("flare").transform().rotation(), q);
}

}  // namespace
