// The draggable-tool core, driven as a player drives it: a test tool built from the shared helpers
// is pressed, dragged and released with the pointer, frame by frame.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/game_object.hpp"
#include "tests/mechanics/fixture_tool.hpp"
#include "tests/support/game_harness.hpp"

using testing_support::fixture_tool;
using testing_support::GameHarness;

namespace {

// Tests fill this with designated initializers, which must follow the order of declaration. The
// strings go into the JSON unescaped, so each has to be valid JSON where it lands.
struct ToolScene {
    std::string fields = "";                 // extra fields of the tool's script, JSON
    std::string position = "[0, -3, 0]";     // the tool's position in its parent
    std::string shelf = "[0, 0, 0]";         // the parent's position
    std::string extra_scripts = "";          // further scripts on the tool, JSON, each after a comma
    std::string name = "tool";
};

// A comma is put before fields only when there are some, while extra_scripts has to bring its own.
// The indicator starts hidden, the shadow shown and the animation off, so a change in any of them
// is visible. "target" and "Target" differ only in case and lie on opposite sides.
std::string tool_scene(const ToolScene& s) {
    return R"({"objects": [
      {"name": "Main Camera", "position": [0, 0, -10], "camera": {"size": 8}},
      {"name": "tool indicator", "sprite": {"enabled": false}},
      {"name": "tool shadow", "sprite": {"enabled": true}},
      {"name": "target", "position": [4, -6, 0], "collider": {"size": [1, 1]}},
      {"name": "Target", "position": [-4, -6, 0], "collider": {"size": [1, 1]}},
      {"name": "shelf", "position": )" + s.shelf + R"(, "children": [
        {"name": ")" + s.name + R"(", "position": )" + s.position + R"(, "sprite": {"image": ""}, "collider": {"size": [1, 1]},
         "animation": {"enabled": false},
         "audio": [{"id": "pick_up"}, {"id": "put_down"}, {"id": "placed"}, {"id": "pouring"}, {"id": "step"},
                   {"id": "touched"}],
         "scripts": [{"class": "fixture_tool", "fields": {"pick_up": "pick_up", "put_down": "put_down",
           "placed": "placed", "pouring": "pouring", "step": "step", "touched": "touched",
           "shadow": "tool shadow")" +
           (s.fields.empty() ? "" : ", " + s.fields) + "}}" + s.extra_scripts + R"(]}
      ]}
    ]})";
}

class DraggableTest : public ::testing::Test {
protected:
    // The class is registered before the load because the scene names it in its scripts.
    void load(const ToolScene& s) {
        g.registry.add<fixture_tool>("fixture_tool");
        g.add_scene("t", tool_scene(s));
        g.load("t");
    }
    // Works only while the scene keeps the default name; a test that renames the tool has to look
    // it up itself.
    engine::GameObject& tool() { return g.obj("tool"); }
    engine::Vec3 at() { return tool().transform().position(); }
    // The scene starts with the animation off, so finding it on means that the tool's step has
    // begun.
    bool poured() { return tool().animator().enabled; }
    bool indicator_shown() { return g.obj("tool indicator").sprite().enabled; }
    bool shadow_shown() { return g.obj("tool shadow").sprite().enabled; }
    // Plays of one of the tool's sounds so far.
    int plays(const std::string& id) { return g.plays("tool/" + id); }
    // Sounds played so far, in order, by id.
    std::vector<std::string> sounds() {
        // The trace also holds records of other kinds and other sound operations; only those with
        // the "play" operation are kept.
        std::vector<std::string> out;
        for (auto& r : g.trace.records())
            if (r.kind == "sound" && r.get("op") == "play") out.push_back(r.get("src"));
        return out;
    }
    // The frame lets the press take effect before the test moves the pointer. release() runs one
    // for the same reason.
    void press_tool() {
        g.press_object("tool");
        g.frame();
    }
    void release() {
        g.release();
        g.frame();
    }
    GameHarness g;
};

// For positions worked out from the pointer, which carry rounding. Positions the tool is simply
// set to are compared exactly.
void expect_near(engine::Vec3 a, engine::Vec3 b, float tolerance = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

struct WindowCase {
    const char* about;
    const char* position;
    bool placed;
};

// GoogleTest finds this by the argument's type, so it must stay in the same namespace as
// WindowCase.
void PrintTo(const WindowCase& c, std::ostream* os) { *os << c.about; }

class PlacementWindowTest : public DraggableTest, public ::testing::WithParamInterface<WindowCase> {};

// The window is -1.6 < x < 3 and 3.4 < y < 5, on the world position.
TEST_P(PlacementWindowTest, PlacedOnlyStrictlyInside) {
    const WindowCase& c = GetParam();
    load({.position = c.position});
    // No pointer is involved: the tool already stands at the tested position, and one frame is
    // enough for the window to be checked.
    g.frame();
    EXPECT_EQ(poured(), c.placed);
    EXPECT_EQ(plays("step"), c.placed ? 1 : 0);
    if (c.placed) {
        // Once accepted, the tool does not stay where it was but jumps to the pour position.
        EXPECT_EQ(at(), fixture_tool::kPour);
    }
}

// All four edges are outside: x = -1.6 fails where -1.59 passes, and (3, 5) fails where (2.99,
// 4.99) passes. A depth of -9 makes no difference.
INSTANTIATE_TEST_SUITE_P(
    Bounds, PlacementWindowTest,
    ::testing::Values(WindowCase{"on_left", "[-1.6, 4, 0]", false}, WindowCase{"on_right", "[3, 4, 0]", false},
                      WindowCase{"on_bottom", "[1, 3.4, 0]", false}, WindowCase{"on_top", "[1, 5, 0]", false},
                      WindowCase{"on_a_corner", "[3, 5, 0]", false},
                      WindowCase{"just_inside_left", "[-1.59, 4, 0]", true},
                      WindowCase{"just_inside_top_right", "[2.99, 4.99, 0]", true},
                      WindowCase{"depth_not_tested", "[1, 4, -9]", true},
                      WindowCase{"outside", "[0, -3, 0]", false}),
    [](const auto& info) { return std::string(info.param.about); });

TEST_F(DraggableTest, ALocalWindowMovesWithTheParent) {
    // Local (1, 4) lies in the window; its world position (11, 4) does not.
    load({.fields = R"("local_window": true)", .position = "[1, 4, 0]", .shelf = "[10, 0, 0]"});
    g.frame();
    EXPECT_TRUE(poured());
    EXPECT_EQ(at(), fixture_tool::kPour) << "the pour position is a world position";
}

TEST_F(DraggableTest, AWorldWindowIgnoresWhereTheLocalPositionLies) {
    load({.position = "[1, 4, 0]", .shelf = "[10, 0, 0]"});
    // The shelf at x = 10 puts the tool at world x = 11, beyond the right edge at 3, although its
    // local x of 1 would fit.
    g.frames(2);
    EXPECT_FALSE(poured());
}

TEST_F(DraggableTest, PressAndReleaseWithoutMovingPutsTheToolAtRestWithItsSound) {
    load({});
    g.frame();
    press_tool();
    release();
    EXPECT_EQ(at(), fixture_tool::kRest);
    // The whole list is compared, so this also rules out the placing, pouring and step sounds.
    EXPECT_EQ(sounds(), (std::vector<std::string>{"tool/pick_up", "tool/put_down"}));
}

TEST_F(DraggableTest, ALocalRestPositionIsRelativeToTheParent) {
    load({.fields = R"("local_rest": true)", .shelf = "[1, 1, 0]"});
    g.frame();
    press_tool();
    release();
    // With the shelf at (1, 1) the local and the world position differ, so a rest position taken
    // as a world one would fail here.
    EXPECT_EQ(tool().transform().local_position(), fixture_tool::kRest);
}

TEST_F(DraggableTest, ADraggedToolFollowsThePointerOneUnitInFrontOfTheCamera) {
    load({});
    g.frame();
    press_tool();
    g.drag_world({1, 1}, 0.25);
    // The camera stands at z = -10, so one unit in front of it is z = -9.
    expect_near(at(), {1, 1, -9});
    EXPECT_TRUE(indicator_shown());
    EXPECT_FALSE(shadow_shown());
    release();
    EXPECT_EQ(at(), fixture_tool::kRest);
    // Letting go also has to bring the tool back from the dragging depth of -9.
    EXPECT_EQ(at().z, 0);
    EXPECT_FALSE(indicator_shown());
    EXPECT_TRUE(shadow_shown());
}

TEST_F(DraggableTest, TheToolTrailsThePointerByOneFrame) {
    load({});
    g.frame();
    press_tool();
    // Only moves the pointer; the frames are run one at a time below so that the delay can be
    // seen.
    g.move_world({1, 1});
    g.frame();
    // This frame's drag uses the pointer stored by the last per-frame handler.
    expect_near(at(), {0, -3, -9});
    g.frame();
    expect_near(at(), {1, 1, -9});
}

TEST_F(DraggableTest, AScreenOffsetHoldsTheToolThatManyPixelsAboveThePointer) {
    load({.fields = R"("screen_offset": 2)"});
    g.frame();
    press_tool();
    g.drag_world({1, 1});
    // The offset is in pixels, so both points are compared on the screen. Screen y grows upwards
    // here: the tool's y is the pointer's plus 2.
    const engine::Vec2 pointer = g.rt.pointer_position();
    const engine::Vec2 shown = g.rt.world_to_screen(at());
    EXPECT_NEAR(shown.x - pointer.x, 0, 1e-2);
    EXPECT_NEAR(shown.y - pointer.y, 2, 1e-2);
}

TEST_F(DraggableTest, AClampedToolStaysInItsRectangleAtDepthZeroAndStaysWhereReleased) {
    load({.fields = R"("clamp": true)", .position = "[0, 2, 0]"});
    g.frame();
    press_tool();
    g.drag_world({4, 7});
    // The rectangle runs from -0.5 to 1.13 in x and from 1.73 to 3 in y, and this is its upper
    // right corner. Its top lies under the placement window's lower edge at 3.4, so a clamped tool
    // does not pour by being dragged.
    EXPECT_EQ(at(), (engine::Vec3{1.13f, 3, 0}));
    g.drag_world({-4, -7});
    EXPECT_EQ(at(), (engine::Vec3{-0.5f, 1.73f, 0}));
    g.drag_world({0.5f, 2});
    expect_near(at(), {0.5f, 2, 0});
    release();
    // Unlike an unclamped tool, it is not sent to the rest position on release.
    expect_near(at(), {0.5f, 2, 0});
}

TEST_F(DraggableTest, APouredToolIsHeldAtItsPourPositionHoweverDraggedOrReleased) {
    load({});
    g.frame();
    press_tool();
    // The point (1, 4) lies inside the window, so the step begins while the tool is still being
    // held.
    g.drag_world({1, 4}, 0.25);
    ASSERT_TRUE(poured());
    EXPECT_EQ(at(), fixture_tool::kPour);
    EXPECT_FALSE(indicator_shown()) << "no hint once the step has begun";
    g.drag_world({-3, -5}, 0.25);
    EXPECT_EQ(at(), fixture_tool::kPour);
    release();
    EXPECT_EQ(at(), fixture_tool::kPour);
    EXPECT_FALSE(shadow_shown());
    // After the pour, a release plays "placed" instead of "put_down".
    EXPECT_EQ(plays("placed"), 1);
    EXPECT_EQ(plays("put_down"), 0);
    // The pouring sound is counted only after a further second, which leaves it time to start.
    g.run_for(1);
    EXPECT_EQ(plays("pouring"), 1);

    // A poured tool can still be picked up. It does not move, but its release is handled like the
    // first one.
    press_tool();
    g.drag_world({4, 7}, 0.25);
    EXPECT_EQ(at(), fixture_tool::kPour);
    release();
    g.run_for(1);
    EXPECT_EQ(plays("placed"), 2) << "every release after the pour";
    EXPECT_EQ(plays("pouring"), 2) << "and the pouring sound again";
    EXPECT_EQ(plays("step"), 1) << "the pour position lies below the window: the step ran once";
}

TEST_F(DraggableTest, AToolWhoseColliderGoesOffWhileHeldFollowsUntilRelease) {
    // Without "hold" the tool is not kept at the pour position, and "close_on_pour" turns its
    // collider off in the middle of the drag.
    load({.fields = R"("hold": false, "close_on_pour": true)"});
    g.frame();
    press_tool();
    g.drag_world({1, 4}, 0.25);
    ASSERT_TRUE(poured());
    // Stops the test if the collider is still on, since the rest would then prove nothing about a
    // drag without one.
    ASSERT_FALSE(tool().collider().enabled);
    g.drag_world({-3, -5}, 0.25);
    expect_near(at(), {-3, -5, -9});
    release();
    // Although it has poured, this tool goes to the rest position, because nothing holds it at the
    // pour position.
    EXPECT_EQ(at(), fixture_tool::kRest);

    // The collider is still off, so this press finds nothing and the count stays at the one from
    // the first press.
    press_tool();
    EXPECT_EQ(plays("pick_up"), 1) << "an unpickable tool is not pressed again";
}

// touched is how many times the "touched" sound must have been played by the end of the drag.
struct TriggerCase {
    const char* about;
    const char* tool_name;
    engine::Vec2 to;  // where the tool is dragged
    int touched;
};

void PrintTo(const TriggerCase& c, std::ostream* os) { *os << c.about; }

class TriggerCheckTest : public DraggableTest, public ::testing::WithParamInterface<TriggerCase> {};

TEST_P(TriggerCheckTest, NeedsTheTargetsNameAndTheToolsOwn) {
    const TriggerCase& c = GetParam();
    load({.name = c.tool_name});
    g.frame();
    // press_tool() looks for an object named "tool", so the renamed tool is pressed by its own
    // name.
    g.press_object(c.tool_name);
    g.frame();
    g.drag_world(c.to, 0.25);
    int n = 0;
    // The comparison adds 1 for a play and 0 for any other operation on the same sound.
    for (auto* r : g.trace.all("sound", "src", std::string(c.tool_name) + "/touched")) n += r->get("op") == "play";
    EXPECT_EQ(n, c.touched);
}

// The second case ends on "Target" at (-4, -6), which differs from the right name only in its
// capital. The third reaches the right target, but with a tool of the wrong name.
INSTANTIATE_TEST_SUITE_P(
    Names, TriggerCheckTest,
    ::testing::Values(TriggerCase{"target", "tool", {4, -6}, 1},
                      TriggerCase{"names_are_case_sensitive", "tool", {-4, -6}, 0},
                      TriggerCase{"another_tool_on_the_target", "tool 2", {4, -6}, 0}),
    [](const auto& info) { return std::string(info.param.about); });

// The tool carries a second script that swings its scale back and forth between 1 and 1.5. The
// scene is loaded in SetUp, so the tests start with the motion already running.
class AttentionTest : public DraggableTest {
protected:
    void SetUp() override {
        load({.fields = R"("attention": true)", .position = "[0, -3, 0]",
              .extra_scripts = R"(, {"class": "glass_effects", "fields": {"f_scale": [1.5, 1.5, 1], "time": 0.5,
                 "transforms": "scale", "EaseType": "linear", "LoopType": "pingPong"}})"});
        // 0.3 lies inside the first leg of 0.5, so the scale is changing and not just turning
        // round.
        g.run_for(0.3);
    }
    float scale() { return tool().transform().local_scale().x; }
    // Runs a frame of its own, so each call moves the scene on by one.
    bool pulsing() {
        float before = scale();
        g.frame();
        return scale() != before;
    }
    mechanics::glass_effects& motion() { return tool().script<mechanics::glass_effects>(); }
};

TEST_F(AttentionTest, DraggingHoldsTheAttentionMotionAndARestAtTheStartBringsItBack) {
    ASSERT_TRUE(pulsing());
    press_tool();
    g.drag_world({1, 1}, 0.25);
    EXPECT_FALSE(motion().enabled());
    // Checked apart from the flag: the scale itself must stand still too.
    EXPECT_FALSE(pulsing());
    release();
    EXPECT_EQ(at(), (engine::Vec3{0, -3, 0})) << "the recorded start is the rest position";
    EXPECT_TRUE(motion().enabled());
    // The script being enabled again is not enough; the scale has to change from one frame to the
    // next.
    EXPECT_TRUE(pulsing());
}

TEST_F(AttentionTest, ReleasedAnywhereElseTheAttentionMotionStaysHeld) {
    press_tool();
    // Ends inside the placement window, so the release leaves the tool at the pour position and
    // not at its start.
    g.drag_world({1, 4}, 0.25);
    release();
    ASSERT_EQ(at(), fixture_tool::kPour);
    EXPECT_FALSE(motion().enabled());
    // Gives a motion that came back late the time to show itself.
    g.frames(5);
    EXPECT_FALSE(pulsing());
}

}  // namespace
