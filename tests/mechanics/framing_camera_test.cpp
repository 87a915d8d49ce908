// The framing camera on a small scene: it comes in close on the tool that waits, its target and
// what its step shows with it, glides there eased, never moves while a finger is down, keeps its
// framing while the tool may come back and comes in on the work once it has begun, frames a tool on its way in where it will stand, cuts no container
// at an edge, and shows the scene's own view while a full-screen picture is up.
#include <gtest/gtest.h>

#include <vector>

#include "engine/game_object.hpp"
#include "engine/geometry.hpp"
#include "mechanics/framing_camera.hpp"
#include "mechanics/motion_scripts.hpp"
#include "tests/support/game_harness.hpp"

using testing_support::GameHarness;

namespace {

// The scene's own view: x -4.5 to 4.5, y -8 to 8. The spoon waits low on the left, its spot is high
// on the right over the plate; the jar waits off the screen until a test sends it in, to the left edge.
const char* kScene = R"({"objects": [
  {"name": "Main Camera", "position": [0, 0, -10], "camera": {"size": 8},
   "scripts": [{"class": "framing_camera", "fields": {"hint": "hint", "room": null, "whole_view_with": ["curtain"],
                                                      "never_cut": ["plate", "cup"]}}]},
  {"name": "spoon", "position": [-2, -5, 0], "sprite": {"image": "", "order": 20}, "collider": {"size": [1, 2]},
   "scripts": [{"class": "idle_hint_step", "fields": {"target": "spot", "gesture": "drag", "done_with": null}},
               {"class": "framing_step", "fields": {"with": ["plate"]}}]},
  {"name": "spot", "position": [2, 4, 0]},
  {"name": "plate", "position": [0, 3, 0], "sprite": {"image": "plate", "order": 10}},
  {"name": "cup", "position": [-3.4, 0, 0], "active": false, "sprite": {"image": "glass", "order": 10}},
  {"name": "jar", "position": [8, -5, 0], "sprite": {"image": "", "order": 20}, "collider": {"size": [1, 1]},
   "scripts": [{"class": "idle_hint_step", "fields": {"target": null, "gesture": "press", "done_with": null}},
               {"class": "Obj_Movement", "enabled": false,
                "fields": {"transforms": "move", "LoopType": "none", "EaseType": "linear", "x": -3.6, "y": -2, "time": 1, "waitTime": 0.5}}]},
  {"name": "curtain", "active": false},
  {"name": "hint", "position": [0, 0, -9.7], "sprite": {"image": "pointing_hand_0", "order": 47, "enabled": false},
   "scripts": [{"class": "idle_hint", "fields": {"steps": ["spoon", "jar"], "ghost": null, "idle_seconds": 4}}]}
]})";

struct Shot {
    float x, y, size;
    bool operator==(const Shot&) const = default;
};

class FramingCamera : public ::testing::Test {
protected:
    void SetUp() override {
        g.add_scene("t", kScene);
        g.load("t");
    }
    Shot shot() {
        engine::GameObject& cam = g.obj("Main Camera");
        return {cam.transform().position().x, cam.transform().position().y, cam.camera().ortho_size};
    }
    const mechanics::framing_camera& camera() { return g.obj("Main Camera").script<mechanics::framing_camera>(); }
    // Runs until the camera has stood still for half a second.
    void settle() {
        Shot last = shot();
        int still = 0;
        for (int i = 0; i < 600 && still < 30; ++i) {
            g.frame();
            still = shot() == last ? still + 1 : 0;
            last = shot();
        }
    }
    // The world box lies in the part of the screen that framed things may take.
    void expect_framed(engine::Vec2 low, engine::Vec2 high, const char* what) {
        engine::Vec2 a = g.rt.world_to_screen({low.x, low.y, 0}), b = g.rt.world_to_screen({high.x, high.y, 0});
        EXPECT_GE(a.x, 40 - 0.5f) << what;
        EXPECT_LE(b.x, 1080 - 40 + 0.5f) << what;
        EXPECT_GE(a.y, 150 + 40 - 0.5f) << what << " lies in the banner's strip";
        EXPECT_LE(b.y, 1920 - 200 - 40 + 0.5f) << what;
    }
    GameHarness g;
};

TEST_F(FramingCamera, ComesInCloseOnTheStepThatWaits) {
    settle();
    const Shot s = shot();
    EXPECT_LT(s.size, 7.5f) << "closer than the scene's own camera";
    expect_framed({-2.5f, -6}, {-1.5f, -4}, "the spoon");
    expect_framed({1.5f, 3}, {2.5f, 5}, "the spoon carried to its spot");
    expect_framed({-2.3f, 2.14f}, {2.3f, 3.86f}, "the plate");
    // Inside the scene's own view: x -4.5 to 4.5, y -8 to 8.
    EXPECT_GE(s.x - s.size * 9 / 16, -4.5f - 1e-4f);
    EXPECT_LE(s.x + s.size * 9 / 16, 4.5f + 1e-4f);
    EXPECT_GE(s.y - s.size, -8 - 1e-4f);
    EXPECT_LE(s.y + s.size, 8 + 1e-4f);
}

// The spoon counts as waiting a quarter second after the start; the glide then takes 0.8 s,
// leaving gently and arriving exactly, never turning back on the way.
TEST_F(FramingCamera, GlidesThereEasedInEightTenthsOfASecond) {
    const Shot from = shot();
    const double began = g.first_frame_when([&] { return !(shot() == from); }, 2);
    ASSERT_GE(began, 0);
    EXPECT_NEAR(began, 0.25, 2.0 / 60);
    const float goal = camera().goal().half_height;
    std::vector<float> sizes{shot().size};
    while (g.next_time() < began + 0.8 + 1.5 / 60) {
        g.frame();
        sizes.push_back(shot().size);
    }
    EXPECT_LT(from.size - sizes[6], 0.1f * (from.size - goal)) << "a tenth of a second in, it has barely left";
    for (std::size_t i = 1; i < sizes.size(); ++i) EXPECT_LE(sizes[i], sizes[i - 1]) << "frame " << i;
    EXPECT_FLOAT_EQ(sizes.back(), goal) << "arrived 0.8 s after it left";
}

TEST_F(FramingCamera, NeverMovesWhileAFingerIsDown) {
    g.press_world({3, -2});  // on the floor, before the spoon counts as waiting
    g.frame();
    const Shot held = shot();
    for (int i = 0; i < 120; ++i) {
        g.frame();
        ASSERT_EQ(shot(), held) << "frame " << i << " with the finger down";
    }
    g.release();
    g.run_for(0.8 + 2.0 / 60);
    EXPECT_LT(shot().size, 7.5f) << "once the finger is up, it glides to the spoon's step";
    EXPECT_FLOAT_EQ(shot().size, camera().goal().half_height);

    // A finger that comes down half-way through a glide stops it where it is.
    g.obj("spoon").transform().set_position({2, -5, 0});
    g.run_for(0.5);
    ASSERT_NE(shot().size, camera().goal().half_height) << "still on its way";
    g.press_world({-3, 6});
    g.frame();
    const Shot stopped = shot();
    for (int i = 0; i < 60; ++i) {
        g.frame();
        ASSERT_EQ(shot(), stopped) << "frame " << i << " with the finger down";
    }
    g.release();
    settle();
    expect_framed({1.5f, -6}, {2.5f, -4}, "the spoon where it was put");
}

// While the spoon may still be taken but does not wait (it is on its way back to its place), the
// framing stays; once its work has begun, the camera comes in on where it went and what its step
// shows (the spot and the plate), without the place it came from.
TEST_F(FramingCamera, KeepsItsFramingWhileTheToolMayComeBackAndComesInOnTheWork) {
    settle();
    const Shot framed = shot();
    for (int i = 0; i < 20; ++i) {
        g.obj("spoon").transform().set_position({-2, -5 + 0.01f * float(i % 2), 0});
        g.frame();
        ASSERT_EQ(shot(), framed) << "frame " << i;
    }
    g.obj("spoon").collider().enabled = false;  // its step has begun
    settle();
    EXPECT_LT(shot().size, framed.size);
    expect_framed({1.5f, 3}, {2.5f, 5}, "the spoon's spot");
    expect_framed({-2.3f, 2.14f}, {2.3f, 3.86f}, "the plate");
    const engine::Vec2 rest = g.rt.world_to_screen({-2, -5, 0});
    EXPECT_LT(rest.y, 150) << "the place the spoon came from is no longer framed";
}

TEST_F(FramingCamera, ShowsTheScenesOwnViewWhileAFullScreenPictureIsUp) {
    settle();
    g.obj("curtain").set_active(true);
    settle();
    EXPECT_EQ(shot(), (Shot{0, 0, 8}));
}

// The jar is sent in from off the screen; before it has arrived, the camera is already on its way
// to a view that shows the place where the jar will stand, so that it comes into sight.
TEST_F(FramingCamera, FramesAToolOnItsWayInWhereItWillStand) {
    settle();
    g.obj("spoon").collider().enabled = false;
    g.obj("jar").script<mechanics::Obj_Movement>().set_enabled(true);
    g.run_for(1.2);
    ASSERT_GT(g.obj("jar").transform().position().x, -3.0f) << "still on its way";
    // The left edge of the goal's free part (the margin kept at the side) shows the jar's place.
    const mechanics::View goal = camera().goal();
    EXPECT_LE(goal.x - goal.half_height * 9 / 16 * (1 - 2 * 40.0f / 1080), -4.1f + 1e-3f);
    settle();
    expect_framed({-4.1f, -2.5f}, {-3.1f, -1.5f}, "the jar where it stands");
}

// A container that a close view would cut at its edge is taken in whole.
TEST_F(FramingCamera, CutsNoContainerAtAnEdge) {
    g.obj("cup").set_active(true);  // x -4.1 to -2.7: a view as close as the spoon's step alone would cut it
    settle();
    expect_framed({-4.1f, -1}, {-2.7f, 1}, "the cup");
}

}  // namespace
