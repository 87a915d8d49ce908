// The flash layer: brightens 0.01 alpha a frame to full, then darkens 0.01 a frame without end.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/game_object.hpp"
#include "tests/support/game_harness.hpp"

using testing_support::GameHarness;

namespace {

// The sprite starts in a colour other than white, so a later check for white can pass only if the
// script has written the colour.
std::string layer_scene(float start_alpha) {
    return R"({"objects": [
      {"name": "flash", "sprite": {"color": [0.2, 0.4, 0.6, )" + std::to_string(start_alpha) + R"(]},
       "scripts": [{"class": "fade_layer"}]}
    ]})";
}

// The layer's alpha after each of n frames.
std::vector<float> alphas(GameHarness& g, int n) {
    std::vector<float> out;
    for (int i = 0; i < n; ++i) {
        // The frame runs before the reading, so out[0] is the alpha after one step, not the
        // scene's own value.
        g.frame();
        out.push_back(g.obj("flash").sprite().color.a);
    }
    return out;
}

// The parameter is the frame rate handed to the harness.
class FadeLayerTest : public ::testing::TestWithParam<int> {};

// Steps are per frame: at 30 frames a second the ramp takes as many frames as at 60.
TEST_P(FadeLayerTest, FromTransparentItPeaksAfterAboutAHundredFramesAndIsGoneAHundredLater) {
    GameHarness g(GetParam());
    g.add_scene("t", layer_scene(0));
    g.load("t");
    std::vector<float> a = alphas(g, 260);
    auto peak = std::max_element(a.begin(), a.end());
    const long peak_frame = peak - a.begin() + 1;
    EXPECT_NEAR(peak_frame, 100, 1);
    EXPECT_GT(*peak, 0.98f);
    EXPECT_LT(*peak, 1.0f) << "it turns in the frame in which it would reach full";
    // Searching from the peak finds the fall only. If alpha never reached 0, this would give 261
    // and fail the check below.
    const long gone = std::find_if(peak, a.end(), [](float v) { return v <= 0; }) - a.begin() + 1;
    EXPECT_NEAR(gone - peak_frame, 100, 2);
    // About 100 of the 260 frames go up, and the other 160 take 0.01 each: 1 - 1.6 = -0.6.
    EXPECT_NEAR(a.back(), -0.6f, 0.02f) << "no clamp: it goes on below 0";
}

INSTANTIATE_TEST_SUITE_P(FrameRates, FadeLayerTest, ::testing::Values(30, 60));

TEST(FadeLayer, StartsFromTheSceneAlphaAndPaintsWhite) {
    GameHarness g;
    g.add_scene("t", layer_scene(0.5f));
    g.load("t");
    std::vector<float> a = alphas(g, 80);
    EXPECT_EQ(g.obj("flash").sprite().color.r, 1);
    EXPECT_EQ(g.obj("flash").sprite().color.g, 1);
    EXPECT_EQ(g.obj("flash").sprite().color.b, 1);
    EXPECT_NEAR(a[0], 0.51f, 1e-5f);
    // From 0.5, 50 steps of 0.01 reach full; 80 frames leave room to see the turn.
    EXPECT_NEAR(std::max_element(a.begin(), a.end()) - a.begin() + 1, 50, 1);
}

TEST(FadeLayer, SwitchedOffAndOnAgainItGoesOnDarkening) {
    GameHarness g;
    g.add_scene("t", layer_scene(0));
    g.load("t");
    // 150 frames end well past the peak, with alpha near 0.5 and falling.
    g.frames(150);
    float before = g.obj("flash").sprite().color.a;
    g.obj("flash").set_active(false);
    g.frames(10);
    EXPECT_EQ(g.obj("flash").sprite().color.a, before) << "an inactive layer does not change";
    g.obj("flash").set_active(true);
    g.frame();
    // A restarted fade-in would give before + 0.01, far outside the tolerance.
    EXPECT_NEAR(g.obj("flash").sprite().color.a, before - 0.01f, 1e-5f) << "no second fade-in";
}

}  // namespace
