// Which pictures the canvas holds as textures: those a scene shows at its start, read ahead; the
// rest when a frame first draws them; none of a scene that has been left. Plain sheets and soft
// full-screen pictures keep only the pixels they need.
#include <gtest/gtest.h>

#include <SDL.h>

#include <set>

#include "platform/draw_list.hpp"
#include "platform/effects.hpp"
#include "platform/sdl/canvas.hpp"
#include "tests/platform/pictures.hpp"
#include "tests/support/game_harness.hpp"

namespace {

using platform_tests::built_assets;

// The window's way of drawing, on an offscreen surface: plan at a new scene, draw, read ahead.
struct Drawn {
    testing_support::GameHarness g;
    platform::sdl::SurfaceHandle surface{SDL_CreateRGBSurfaceWithFormat(0, 1080, 1920, 32, SDL_PIXELFORMAT_RGBA32)};
    platform::sdl::RendererHandle renderer{SDL_CreateSoftwareRenderer(surface.get())};
    platform::sdl::Canvas canvas{renderer.get(), built_assets()};
    platform::FrameBuilder builder{built_assets()};
    std::int64_t scenes_seen = -1;

    Drawn() { g.use_game_scenes(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            g.frame();
            if (g.rt.scenes_loaded() != scenes_seen) {
                scenes_seen = g.rt.scenes_loaded();
                canvas.plan(g.rt);
            }
            builder.build(g.rt, platform::EffectClocks::of(g.rt));
            canvas.draw(builder, platform::sdl::Layout::fit(1080, 1920, {1080, 1920}));
            canvas.load_some(1.0);
        }
    }
    bool holds(const std::string& picture) {
        // Only a picture already held answers without being loaded.
        const platform::Picture* p = built_assets().find_picture(picture);
        return p && held_files().count(p->file) > 0;
    }
    std::set<std::string> held_files() {
        std::set<std::string> files;
        for (std::size_t i = 0; i < built_assets().pictures.size(); ++i)
            if (canvas.holds(int(i))) files.insert(built_assets().pictures[i].file);
        return files;
    }
};

TEST(Textures, ASceneHoldsWhatItShowsAndLoadsTheLoadingScreenWhenItComes) {
    Drawn d;
    platform::EffectClocks::of(d.g.rt);
    d.g.load("selection_1_gameplay");
    d.frames(5);
    EXPECT_TRUE(d.holds("bg_kitchen"));
    EXPECT_TRUE(d.holds("glass"));
    // Shown only later: the loading screen at the end, the flash when the slime is done.
    EXPECT_FALSE(d.holds("bg_loading"));
    EXPECT_FALSE(d.holds("flash_layer"));
    d.g.obj("LoadingBar").set_active(true);
    d.frames(1);
    EXPECT_TRUE(d.holds("bg_loading"));
}

TEST(Textures, ANewSceneGivesBackThePicturesOfTheSceneLeft) {
    Drawn d;
    d.g.load("selection_1_gameplay");
    d.frames(3);
    ASSERT_TRUE(d.holds("bg_kitchen"));
    d.g.rt.load_scene("splash");
    d.frames(2);
    EXPECT_EQ(d.g.rt.scene_name(), "splash");
    EXPECT_FALSE(d.holds("bg_kitchen"));
    EXPECT_FALSE(d.holds("glass"));
    EXPECT_TRUE(d.holds("bg_splash"));
    // Coming back reads the pictures again, and draws them.
    d.g.rt.load_scene("selection_1_gameplay");
    d.frames(2);
    EXPECT_TRUE(d.holds("bg_kitchen"));
    EXPECT_FALSE(d.holds("bg_splash"));
}

TEST(Textures, PlainSheetsAreOnePixelAndTheFlashHalfItsPixels) {
    struct Case {
        const char* picture;
        int width, height;
    };
    for (Case c : {Case{"white_overlay", 1, 1}, Case{"dialog_backdrop", 1, 1}, Case{"flash_layer", 540, 960}}) {
        const platform::Picture* p = built_assets().find_picture(c.picture);
        ASSERT_TRUE(p) << c.picture;
        EXPECT_EQ(p->width, 1080) << c.picture << " is drawn over the whole canvas";
        EXPECT_EQ(p->height, 1920) << c.picture;
        platform_tests::Pixels file = platform_tests::read_png(p->file);
        EXPECT_EQ(file.width, c.width) << c.picture;
        EXPECT_EQ(file.height, c.height) << c.picture;
        EXPECT_EQ(p->region_width, c.width) << c.picture;
    }
}

}  // namespace
