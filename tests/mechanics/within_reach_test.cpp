// A tool let go anywhere stays where a finger can pick it up again: its whole pointer area is
// moved onto the screen, and a tool already on it is left exactly where it is.
#include <gtest/gtest.h>

#include <string>

#include "engine/game_object.hpp"
#include "engine/geometry.hpp"
#include "mechanics/draggable.hpp"
#include "tests/support/game_harness.hpp"

using testing_support::GameHarness;

namespace {

struct ReachCase {
    const char* about;
    engine::Vec2 at;  // where the tool was let go, world units; the screen is -4.5..4.5 x -8..8
    bool moves;
};

class WithinReach : public ::testing::TestWithParam<ReachCase> {};

TEST_P(WithinReach, TheWholePointerAreaEndsOnTheScreen) {
    GameHarness g;
    // A spoon whose pointer area (its whole picture) reaches 2 units below its point, turned a
    // little, as a mixing spoon is held.
    g.add_scene("t", R"({"objects": [
      {"name": "Main Camera", "position": [0, 0, -10], "camera": {"size": 8}},
      {"name": "spoon", "rotation": 20, "collider": {"size": [0.5, 0.5], "offset": [0, -2], "pointer": {"size": [1.2, 4], "offset": [0, -1]}}}
    ]})");
    g.load("t");
    engine::GameObject& spoon = g.obj("spoon");
    spoon.transform().set_position({GetParam().at.x, GetParam().at.y, -9});
    mechanics::keep_within_reach(spoon);
    engine::Vec3 after = spoon.transform().position();
    EXPECT_EQ(after.x != GetParam().at.x || after.y != GetParam().at.y, GetParam().moves);
    EXPECT_EQ(after.z, -9) << "its depth is kept";
    engine::Box2 area = engine::pointer_box(spoon.collider());
    float hw = engine::projected_radius(area, {1, 0}), hh = engine::projected_radius(area, {0, 1});
    EXPECT_GE(area.c.x - hw, -4.5f - 1e-4f);
    EXPECT_LE(area.c.x + hw, 4.5f + 1e-4f);
    EXPECT_GE(area.c.y - hh, -8.0f - 1e-4f);
    EXPECT_LE(area.c.y + hh, 8.0f + 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Places, WithinReach,
    ::testing::Values(ReachCase{"in_the_middle", {0, 0}, false}, ReachCase{"at_the_bottom_edge", {0, -7.9f}, true},
                      ReachCase{"below_the_screen", {1, -12}, true}, ReachCase{"at_the_left_edge", {-4.5f, 0}, true},
                      ReachCase{"in_the_top_right_corner", {4.5f, 8}, true},
                      ReachCase{"just_inside_the_bottom", {0, -3.8f}, false}),
    [](const auto& info) { return std::string(info.param.about); });

// Where the system covers the bottom of the screen (a banner's strip of 150 canvas pixels, 1.25
// units here), a tool let go low ends with its whole pointer area above the strip.
TEST(WithinReach, AToolIsKeptOutOfTheStripTheSystemCovers) {
    GameHarness g;
    g.rt.services().covered_bottom = 150;
    g.add_scene("t", R"({"objects": [
      {"name": "Main Camera", "position": [0, 0, -10], "camera": {"size": 8}},
      {"name": "spoon", "collider": {"size": [0.5, 0.5], "pointer": {"size": [1.2, 1.2]}}}
    ]})");
    g.load("t");
    engine::GameObject& spoon = g.obj("spoon");
    for (float y : {-7.9f, -7.0f}) {
        spoon.transform().set_position({0, y, 0});
        mechanics::keep_within_reach(spoon);
        EXPECT_NEAR(spoon.transform().position().y, -8.0f + 1.25f + 0.6f, 1e-4f) << "let go at " << y;
    }
    spoon.transform().set_position({0, -6.0f, 0});
    mechanics::keep_within_reach(spoon);
    EXPECT_EQ(spoon.transform().position().y, -6.0f) << "above the strip it stays";
}

}  // namespace
