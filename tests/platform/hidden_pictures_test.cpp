// What lies beneath a picture that hides the whole canvas is left out of the frame, and the frame
// looks exactly the same, pixel for pixel, as when everything is drawn.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>

#include "platform/draw_list.hpp"
#include "platform/effects.hpp"
#include "platform/sdl/canvas.hpp"
#include "tests/platform/pictures.hpp"
#include "tests/support/game_harness.hpp"

namespace {

using platform::Hidden;
using platform_tests::built_assets;

// Gives the names from the bottom of the frame to the top, as the commands are drawn. A command
// without an object is named "?", so it still counts in the comparisons.
std::vector<std::string> names_in_order(const std::vector<platform::DrawCommand>& list) {
    std::vector<std::string> out;
    for (auto& c : list) out.push_back(c.object ? c.object->name() : "?");
    return out;
}

// The frame drawn offscreen at the canvas's size by SDL's software renderer, as shots are.
std::vector<std::uint8_t> drawn(engine::Runtime& rt, Hidden hidden) {
    // The renderer draws into this surface and does not own it. Declared first, the surface is
    // destroyed last and outlives the renderer.
    platform::sdl::SurfaceHandle surface(SDL_CreateRGBSurfaceWithFormat(0, 1080, 1920, 32, SDL_PIXELFORMAT_RGBA32));
    platform::sdl::RendererHandle renderer(SDL_CreateSoftwareRenderer(surface.get()));
    if (!renderer) return {};
    platform::sdl::Canvas canvas(renderer.get(), built_assets());
    platform::FrameBuilder builder(built_assets(), {}, hidden);
    builder.build(rt, platform::EffectClocks::of(rt));
    canvas.draw(builder, platform::sdl::Layout::fit(1080, 1920, {1080, 1920}));
    // SDL may hold draw commands back in a batch. The pixels are read straight from the surface's
    // memory below, so the batch has to be carried out first.
    SDL_RenderFlush(renderer.get());
    // A row takes pitch bytes, which is at least 1080 * 4 = 4320 and may include padding, so the
    // copy is measured by the pitch and not by the width.
    std::vector<std::uint8_t> pixels(std::size_t(surface->pitch) * 1920);
    std::memcpy(pixels.data(), surface->pixels, pixels.size());
    return pixels;
}

// The names are copied out of the list while the builder is still alive; the commands themselves
// are not handed on.
std::vector<std::string> listed(engine::Runtime& rt, Hidden hidden) {
    platform::FrameBuilder builder(built_assets(), {}, hidden);
    return names_in_order(builder.build(rt, platform::EffectClocks::of(rt)));
}

// A blue sheet and a plate beneath a cover, and a glue bottle and a button over it. The cover is
// the kitchen (no alpha channel) on the camera's centre unless the case says otherwise.
std::string covered_scene(const std::string& cover) {
    // The sprites' orders are spread out so that a cover of order 10 falls between the plate (0)
    // and the bottle (20). The button belongs to the interface and comes after every sprite,
    // whatever their orders.
    return R"({"objects": [{"name": "cam", "position": [0, 0, -10], "camera": {"size": 8}},
        {"name": "sheet", "sprite": {"image": "white_overlay", "color": [0, 0, 1, 1], "order": -5}},
        {"name": "plate", "sprite": {"image": "plate", "order": 0}},
        )" + cover + R"(,
        {"name": "bottle", "position": [1, 1, 0], "sprite": {"image": "glue_bottle", "order": 20}},
        {"name": "ok", "position": [300, 400, 0], "ui": {"size": [200, 100]}, "image": {"sprite": "btn_ok"}}]})";
}

TEST(HiddenPictures, WhatTheTopmostCoverHidesIsLeftOutAndNothingOnScreenChanges) {
    const std::vector<std::string> everything{"sheet", "plate", "cover", "bottle", "ok"};
    const std::vector<std::string> from_cover{"cover", "bottle", "ok"};
    struct Case {
        const char* what;
        std::string cover;
        std::vector<std::string> expected;
    };
    // The near misses are measured in canvas pixels: the camera shows 2 * 8 = 16 units over 1920
    // pixels, 120 pixels a unit, so a shift of 0.00834 units is 1.0008 pixels. Moving right bares
    // the left edge, and moving down bares the top, as y grows upwards. One bare column or row is
    // enough to keep everything. In the last case the kitchen, at order -10, lies under the sheet
    // at -5, so the sheet is the topmost cover and the kitchen itself is dropped.
    const Case cases[] = {
        {"the kitchen over the canvas", R"({"name": "cover", "sprite": {"image": "bg_kitchen", "order": 10}})", from_cover},
        {"tinted, still opaque", R"({"name": "cover", "sprite": {"image": "bg_kitchen", "color": [0.5, 0.7, 0.2, 1], "order": 10}})",
         from_cover},
        {"mirrored about its pivot", R"({"name": "cover", "sprite": {"image": "bg_kitchen", "flip_x": true, "order": 10}})",
         from_cover},
        {"larger than the canvas", R"({"name": "cover", "position": [0.3, -0.2, 0], "scale": 1.2, "sprite": {"image": "bg_kitchen", "order": 10}})",
         from_cover},
        {"a plain white sheet", R"({"name": "cover", "sprite": {"image": "white_overlay", "order": 10}})", from_cover},
        {"alpha just below 1", R"({"name": "cover", "sprite": {"image": "bg_kitchen", "color": [1, 1, 1, 0.99], "order": 10}})",
         everything},
        {"turned a little", R"({"name": "cover", "rotation": 0.5, "scale": 1.2, "sprite": {"image": "bg_kitchen", "order": 10}})",
         everything},
        {"one pixel short of the left edge", R"({"name": "cover", "position": [0.00834, 0, 0], "sprite": {"image": "bg_kitchen", "order": 10}})",
         everything},
        {"one pixel short of the top", R"({"name": "cover", "position": [0, -0.00834, 0], "sprite": {"image": "bg_kitchen", "order": 10}})",
         everything},
        {"see-through picture", R"({"name": "cover", "sprite": {"image": "dialog_backdrop", "order": 10}})", everything},
        {"beneath the blue sheet, which hides it in turn", R"({"name": "cover", "sprite": {"image": "bg_kitchen", "order": -10}})",
         {"sheet", "plate", "bottle", "ok"}},
    };
    for (const Case& c : cases) {
        testing_support::GameHarness g;
        g.add_scene("t", covered_scene(c.cover));
        g.load("t");
        g.frame();
        EXPECT_EQ(listed(g.rt, Hidden::dropped), c.expected) << c.what;
        // Only the number is compared: in the last case the cover is drawn first, so the names
        // would not come in the order of the list above.
        EXPECT_EQ(listed(g.rt, Hidden::kept).size(), everything.size()) << c.what;
        // Both frames are drawn from the same runtime with no game frame between them, so the
        // handling of hidden pictures is the only difference.
        std::vector<std::uint8_t> with = drawn(g.rt, Hidden::dropped), without = drawn(g.rt, Hidden::kept);
        // Without a renderer both frames would be empty and would compare as equal, so an empty
        // one has to end the test first.
        ASSERT_FALSE(with.empty()) << c.what;
        EXPECT_TRUE(with == without) << c.what << ": the frame looks different when the hidden pictures are left out";
    }
}

TEST(HiddenPictures, AFullScreenImageOfTheInterfaceHidesTheSceneAndTheImagesBeforeIt) {
    testing_support::GameHarness g;
    // Both screens are centred at (540, 960) and measure 1080 x 1920, which is the whole canvas.
    // The plate's order of 100 ranks it among sprites only, so it still lies beneath the
    // interface. Images follow the order of the scene file: the later screen hides the button and
    // the earlier screen, while the bar after it stays.
    g.add_scene("t", R"({"objects": [{"name": "cam", "position": [0, 0, -10], "camera": {"size": 8}},
        {"name": "plate", "sprite": {"image": "plate", "order": 100}},
        {"name": "ok", "position": [300, 400, 0], "ui": {"size": [200, 100]}, "image": {"sprite": "btn_ok"}},
        {"name": "first screen", "position": [540, 960, 0], "ui": {"size": [1080, 1920]}, "image": {"sprite": "bg_menu"}},
        {"name": "loading screen", "position": [540, 960, 0], "ui": {"size": [1080, 1920]}, "image": {"sprite": "bg_loading"}},
        {"name": "bar", "position": [540, 300, 0], "ui": {"size": [600, 80]}, "image": {"sprite": "btn_ok"}}]})");
    g.load("t");
    g.frame();
    EXPECT_EQ(listed(g.rt, Hidden::dropped), (std::vector<std::string>{"loading screen", "bar"}));
    EXPECT_TRUE(drawn(g.rt, Hidden::dropped) == drawn(g.rt, Hidden::kept));
}

TEST(HiddenPictures, TheRecipesLoadingScreenHidesTheKitchenAndLooksTheSame) {
    testing_support::GameHarness g;
    g.use_game_scenes();
    g.load("selection_1_gameplay");
    g.frames(30);
    // The bar is switched on only after the recipe has run for 30 frames, so that the kitchen is
    // there to be hidden; two more frames pass before the lists are taken.
    g.obj("LoadingBar").set_active(true);
    g.frames(2);
    std::vector<std::string> shown = listed(g.rt, Hidden::dropped), all = listed(g.rt, Hidden::kept);
    ASSERT_FALSE(shown.empty());
    // The background standing first in the list means that nothing beneath it was kept.
    EXPECT_EQ(shown.front(), "LoadingBar background");
    EXPECT_LT(shown.size(), all.size());
    EXPECT_TRUE(drawn(g.rt, Hidden::dropped) == drawn(g.rt, Hidden::kept));
}

}  // namespace
