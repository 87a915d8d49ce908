// The frame as a list of pictures: what is drawn, in which order, where, how big and how
// opaque, for scenes given as JSON text and stepped like the game.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/draw_list.hpp"
#include "tests/platform/pictures.hpp"
#include "tests/support/game_harness.hpp"

namespace {

using platform::DrawCommand;
using platform_tests::built_assets;

// A command without an object is listed as "?", so it still shows up as a mismatch instead of
// vanishing from the comparison.
std::vector<std::string> names_in_order(const std::vector<DrawCommand>& list) {
    std::vector<std::string> out;
    for (auto& c : list) out.push_back(c.object ? c.object->name() : "?");
    return out;
}

// Returns the first match, or null when the object was not drawn. The pointer leads into the given
// list, so it must not be kept across a rebuild of that list.
const DrawCommand* command_of(const std::vector<DrawCommand>& list, std::string_view name) {
    for (auto& c : list)
        if (c.object && c.object->name() == name) return &c;
    return nullptr;
}

// Member order matters: the clocks are taken from the harness's runtime, so the harness has to be
// constructed first.
struct Frame {
    testing_support::GameHarness g;
    platform::EffectClocks& clocks;
    platform::FrameBuilder builder{built_assets()};
    explicit Frame(const std::string& scene, int fps = 60) : g(fps), clocks(platform::EffectClocks::of(g.rt)) {
        g.add_scene("t", scene);
        g.load("t");
    }
    void run(int frames) { g.frames(frames); }
    // Builds anew from the present state of the scene and hands out a reference, so tests fetch
    // the list again after running more frames.
    const std::vector<DrawCommand>& list() { return builder.build(g.rt, clocks); }
};

TEST(FrameList, SortingOrderFirstThenFartherFirstThenSceneOrder) {
    Frame f(R"({"objects": [
        {"name": "cam", "position": [0, 0, -10], "camera": {"size": 8}},
        {"name": "a", "position": [0, 0, 0], "sprite": {"image": "plate", "order": 0}},
        {"name": "b", "position": [0, 0, 0], "sprite": {"image": "plate", "order": -1}},
        {"name": "c", "position": [0, 0, 5], "sprite": {"image": "plate", "order": 0}},
        {"name": "d", "position": [0, 0, 0], "sprite": {"image": "plate", "order": 0}},
        {"name": "e", "position": [0, 0, -3], "sprite": {"image": "plate", "order": -1}},
        {"name": "f", "position": [0, 0, 9], "sprite": {"image": "plate", "order": 2}}]})");
    f.run(1);
    // The camera looks from z -10, so a larger z is farther. Within order -1, b (z 0) precedes e
    // (z -3); within order 0, c (z 5) precedes a and d, which tie and keep scene order. f is the
    // farthest but comes last, because order 2 outranks depth.
    EXPECT_EQ(names_in_order(f.list()), (std::vector<std::string>{"b", "e", "c", "a", "d", "f"}));
}

// Each object but "shown" fails for a reason of its own. The view is 9 units wide, so x 40 lies
// far outside it, and an x scale of 0 leaves a picture without width.
TEST(FrameList, WhatIsNotShownIsNotDrawn) {
    Frame f(R"({"objects": [
        {"name": "cam", "position": [0, 0, -10], "camera": {"size": 8}},
        {"name": "shown", "sprite": "plate"},
        {"name": "inactive", "active": false, "sprite": "plate"},
        {"name": "parent off", "active": false, "children": [{"name": "child of inactive", "sprite": "plate"}]},
        {"name": "sprite off", "sprite": {"image": "plate", "enabled": false}},
        {"name": "no picture", "sprite": {"image": ""}},
        {"name": "transparent", "sprite": {"image": "plate", "color": [1, 1, 1, -0.2]}},
        {"name": "far off the canvas", "position": [40, 0, 0], "sprite": "plate"},
        {"name": "edge-on", "scale": [0, 1, 1], "sprite": "plate"}]})");
    f.run(1);
    EXPECT_EQ(names_in_order(f.list()), (std::vector<std::string>{"shown"}));
}

TEST(FrameList, PicturesUnknownToTheArtAreReportedOnceAndSkipped) {
    testing_support::GameHarness g;
    g.add_scene("t", R"({"objects": [{"name": "cam", "position": [0, 0, -10], "camera": {"size": 8}},
        {"name": "ghost", "sprite": "no_such_picture"}, {"name": "ghost 2", "sprite": "no_such_picture"},
        {"name": "real", "sprite": "plate"}]})");
    g.load("t");
    g.frame();
    std::vector<std::string> heard;
    // Two objects lack the same picture and the frame is built twice, so the gap is met four
    // times, yet the callback may be called only once.
    platform::FrameBuilder builder(built_assets(), [&](const std::string& m) { heard.push_back(m); });
    platform::EffectClocks& clocks = platform::EffectClocks::of(g.rt);
    builder.build(g.rt, clocks);
    auto& list = builder.build(g.rt, clocks);
    EXPECT_EQ(names_in_order(list), (std::vector<std::string>{"real"}));
    // Stops the test here if nothing was reported, because the next line reads the first message.
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_NE(heard[0].find("no_such_picture"), std::string::npos);
}

TEST(FrameList, AlphaBelowZeroIsTransparentAndAboveOneOpaque) {
    struct Case {
        float channel;
        int byte;
    };
    // Half of 255 is 127.5 and rounds up to 128. A channel that is not a number must come out as
    // 0.
    for (Case c : {Case{-0.5f, 0}, Case{0, 0}, Case{0.5f, 128}, Case{1, 255}, Case{1.7f, 255}, Case{NAN, 0}})
        EXPECT_EQ(platform::colour_byte(c.channel), c.byte) << c.channel;
}

TEST(FrameList, SpriteLandsOnItsAnchorWithTheSizeOfItsPicture) {
    // A zoomed camera (ortho 4: 240 canvas pixels a unit) away from the origin.
    Frame f(R"({"objects": [
        {"name": "cam", "position": [1, -2, -10], "camera": {"size": 4}},
        {"name": "bowl", "position": [2, -1, 0], "rotation": 30, "scale": [2, 0.5, 1],
         "sprite": {"image": "bowl", "color": [1, 0.5, 0, 0.25]}}]})");
    f.run(1);
    const DrawCommand* c = command_of(f.list(), "bowl");
    ASSERT_TRUE(c);
    const platform::Picture& p = *built_assets().find_picture("bowl");
    engine::Vec2 at = f.g.rt.world_to_screen({2, -1, 0});
    EXPECT_NEAR(c->x, at.x, 1e-3);
    EXPECT_NEAR(c->y, at.y, 1e-3);
    // The camera's x is 1 and the bowl's is 2: one unit right of the canvas centre at 540, hence
    // 240 pixels more.
    EXPECT_NEAR(c->x, 540 + 240, 1e-3);
    // The first 2 is the object's x scale, the second the zoom: 240 pixels a unit against the 120
    // of a size 8 camera. In height the scale of 0.5 and the zoom cancel out.
    EXPECT_NEAR(c->width, p.width * 2 * 2, 1e-2);
    EXPECT_NEAR(c->height, p.height * 0.5 * 2, 1e-2);
    EXPECT_NEAR(c->angle, 30, 1e-3);
    EXPECT_FLOAT_EQ(c->pivot_y, p.pivot_y);
    // The alpha of 0.25 gives 63.75, rounded to 64.
    EXPECT_EQ((std::array<int, 4>{c->r, c->g, c->b, c->a}), (std::array<int, 4>{255, 128, 0, 64}));
    EXPECT_FALSE(c->flip_x || c->flip_y);
}

TEST(FrameList, ParentsCarryTheirChildrenAndMirrorsShowAsFlips) {
    Frame f(R"({"objects": [
        {"name": "cam", "position": [0, 0, -10], "camera": {"size": 8}},
        {"name": "holder", "position": [1, 1, 0], "rotation": 90, "scale": 2,
         "children": [{"name": "child", "position": [1, 0, 0], "sprite": "plate"}]},
        {"name": "mirrored", "scale": [-1, 1, 1], "sprite": "plate"},
        {"name": "flipped", "sprite": {"image": "plate", "flip_x": true}},
        {"name": "turned over", "rotation": [0, 180, 0], "sprite": "plate"}]})");
    f.run(1);
    auto& list = f.list();
    const DrawCommand* child = command_of(list, "child");
    ASSERT_TRUE(child);
    // One unit along the holder's x, which points up, at twice the size.
    EXPECT_NEAR(child->x, 540 + 120, 1e-2);
    // The holder's centre lies 120 pixels above the middle at 960; the child's one unit, doubled
    // by the holder's scale, adds 240.
    EXPECT_NEAR(child->y, 960 + 120 + 240, 1e-2);
    EXPECT_NEAR(child->angle, 90, 1e-3);
    EXPECT_NEAR(child->width, 552 * 2, 1e-2);
    // A negative x scale is the picture turned half round and upside down: a left-right mirror.
    const DrawCommand* m = command_of(list, "mirrored");
    ASSERT_TRUE(m);
    // Plus and minus 180 degrees are the same turn, so the sign is left open.
    EXPECT_NEAR(std::fabs(m->angle), 180, 1e-3);
    EXPECT_TRUE(m->flip_y);
    const DrawCommand* fl = command_of(list, "flipped");
    ASSERT_TRUE(fl);
    EXPECT_TRUE(fl->flip_x);
    // The sprite's own flip is passed on as a flag and leaves the angle alone, unlike a negative
    // scale.
    EXPECT_EQ(fl->angle, 0);
    // Half a turn about y points the object's x axis to the left, so it must look just like the
    // negative x scale above.
    const DrawCommand* over = command_of(list, "turned over");
    ASSERT_TRUE(over);
    EXPECT_NEAR(std::fabs(over->angle), 180, 1e-3);
    EXPECT_TRUE(over->flip_y);
}

TEST(FrameList, UserInterfaceIsDrawnOverTheSceneInCanvasPixels) {
    Frame f(R"({"objects": [
        {"name": "cam", "position": [0, 0, -10], "camera": {"size": 8}},
        {"name": "ok", "position": [300, 400, 0], "ui": {"size": [200, 100]}, "image": {"sprite": "btn_ok"},
         "button": {}},
        {"name": "front sprite", "sprite": {"image": "plate", "order": 1000}},
        {"name": "hidden image", "ui": {"size": [10, 10]}, "image": {"sprite": "btn_ok", "enabled": false}}]})");
    f.run(1);
    auto& list = f.list();
    // Even a sorting order of 1000 does not lift a sprite over the user interface, and a disabled
    // image yields no command.
    EXPECT_EQ(names_in_order(list), (std::vector<std::string>{"front sprite", "ok"}));
    const DrawCommand* ok = command_of(list, "ok");
    ASSERT_TRUE(ok);
    EXPECT_EQ((std::array<float, 4>{ok->x, ok->y, ok->width, ok->height}), (std::array<float, 4>{300, 400, 200, 100}));
    EXPECT_EQ(ok->r, 255);

    // Held down, the button looks pressed; let go, it looks as before.
    f.g.rt.pointer_down({310, 410});
    // The press shows in the next list only after a frame has run, and the command is looked up
    // again because the list is rebuilt.
    f.run(1);
    ok = command_of(f.list(), "ok");
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->r, platform::colour_byte(platform::kPressedShade));
    EXPECT_FLOAT_EQ(ok->width, 200 * platform::kPressedScale);
    // The pressed button shrinks about its own position, so x stays at 300 while the width
    // changes.
    EXPECT_FLOAT_EQ(ok->x, 300);
    f.g.rt.pointer_up({310, 410});
    f.run(1);
    ok = command_of(f.list(), "ok");
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->r, 255);
    EXPECT_FLOAT_EQ(ok->width, 200);
}

}  // namespace
