// Offscreen screenshots, looked at pixel by pixel: colours and alpha, order, anchors, mirrors and
// turns, the letterbox, and the game's own splash and art gallery at known moments.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/draw_list.hpp"
#include "platform/effects.hpp"
#include "platform/gallery.hpp"
#include "platform/platform.hpp"
#include "platform/sdl/canvas.hpp"
#include "tests/platform/pictures.hpp"
#include "tests/support/game_harness.hpp"

namespace {

using platform_tests::built_assets;
using platform_tests::describe;
using platform_tests::near;
using platform_tests::Pixels;
using platform_tests::Rgba;

// Shoots the harness's frame now.
Pixels shoot(platform::HeadlessShooter& shooter, const std::string& name) {
    std::string file = platform_tests::temp_file(name), error;
    EXPECT_TRUE(shooter.write(file, error)) << error;
    return platform_tests::read_png(file);
}

Pixels shoot_scene(const std::string& scene, int frames = 1) {
    testing_support::GameHarness g;
    g.add_scene("t", scene);
    g.load("t");
    platform::HeadlessShooter shooter(g.rt, built_assets());
    g.frames(frames);
    return shoot(shooter, "scene.png");
}

const char* kCamera = R"({"name": "cam", "position": [0, 0, -10], "camera": {"size": 8}})";

// Two full-screen sheets: blue behind, red in front with the given alpha and order.
std::string sheets(float red_alpha, int red_order) {
    return std::string(R"({"objects": [)") + kCamera + R"(,
        {"name": "blue", "sprite": {"image": "white_overlay", "color": [0, 0, 1, 1], "order": 0}},
        {"name": "red", "sprite": {"image": "white_overlay", "color": [1, 0, 0, )" +
           std::to_string(red_alpha) + "], \"order\": " + std::to_string(red_order) + "}}]}";
}

TEST(Screenshots, AlphaBlendsAndOrderDecidesWhatIsInFront) {
    struct Case {
        float alpha;
        int order;
        Rgba expected;
    };
    const Case cases[] = {
        {1.0f, 1, {255, 0, 0, 255}},   {0.5f, 1, {128, 0, 127, 255}}, {-0.3f, 1, {0, 0, 255, 255}},
        {1.8f, 1, {255, 0, 0, 255}},   {1.0f, -1, {0, 0, 255, 255}},
    };
    for (const Case& c : cases) {
        Pixels shot = shoot_scene(sheets(c.alpha, c.order));
        ASSERT_TRUE(shot.ok());
        EXPECT_EQ(shot.width, 1080);
        EXPECT_EQ(shot.height, 1920);
        for (auto [x, y] : {std::pair{540, 960}, {3, 3}, {1076, 1916}})
            EXPECT_TRUE(near(shot.at(x, y), c.expected, 2))
                << "alpha " << c.alpha << " order " << c.order << " at " << x << "," << y << ": " << describe(shot.at(x, y));
    }
}

// Where a picture's point (fx, fy) lands for a sprite anchored at `anchor` (canvas pixels), scaled
// by `scale` (negative: mirrored) and turned `turn` degrees.
engine::Vec2 landing(const platform::Picture& p, engine::Vec2 anchor, engine::Vec2 scale, float turn, double fx, double fy) {
    double dx = (fx - p.pivot_x) * p.width * scale.x, dy = (fy - p.pivot_y) * p.height * scale.y;
    double a = turn * engine::kDegToRad;
    return {float(anchor.x + dx * std::cos(a) - dy * std::sin(a)), float(anchor.y + dx * std::sin(a) + dy * std::cos(a))};
}

TEST(Screenshots, PicturesStandOnTheirAnchorsMirroredAndTurned) {
    struct Case {
        const char* transform;  // scene keys
        engine::Vec2 scale;
        float turn;
    };
    const Case cases[] = {
        {R"("position": [0.5, -1, 0])", {1, 1}, 0},
        {R"("position": [0.5, -1, 0], "scale": 2)", {2, 2}, 0},
        {R"("position": [-1, 2, 0], "scale": [1, -1, 1])", {1, -1}, 0},
        {R"("position": [-1, 2, 0], "rotation": 90)", {1, 1}, 90},
        {R"("position": [1, 0, 0], "rotation": -30, "scale": [-1.5, 1.5, 1])", {-1.5f, 1.5f}, -30},
    };
    // A bottle anchored in its middle, and a clock hand anchored near its foot; neither is
    // symmetric top to bottom.
    for (const char* picture : {"glue_bottle", "clock_hour_hand"}) {
        const platform::Picture& pic = *built_assets().find_picture(picture);
        auto points = platform_tests::flat_points(picture, 8);
        ASSERT_GE(points.size(), 4u) << picture;
        for (const Case& c : cases) {
            testing_support::GameHarness g;
            g.add_scene("t", std::string(R"({"objects": [)") + kCamera + R"(, {"name": "thing", )" + c.transform +
                                 R"(, "sprite": ")" + picture + R"("}]})");
            g.load("t");
            g.frame();
            platform::HeadlessShooter shooter(g.rt, built_assets());
            Pixels shot = shoot(shooter, "thing.png");
            ASSERT_TRUE(shot.ok());
            engine::Vec2 anchor = g.rt.world_to_screen(g.obj("thing").transform().position());
            for (auto [fx, fy] : points) {
                engine::Vec2 at = landing(pic, anchor, c.scale, c.turn, fx, fy);
                Rgba want = platform_tests::picture_pixel(picture, fx, fy);
                EXPECT_TRUE(near(shot.at_canvas(at.x, at.y), want, 12))
                    << picture << " " << c.transform << ": its point " << fx << "," << fy << " at " << at.x << ","
                    << at.y << " shows " << describe(shot.at_canvas(at.x, at.y)) << ", not " << describe(want);
            }
        }
    }
}

TEST(Screenshots, NothingIsDrawnWhereNoPictureIs) {
    Pixels shot = shoot_scene(std::string(R"({"objects": [)") + kCamera + "]}");
    ASSERT_TRUE(shot.ok());
    EXPECT_EQ(shot.at(540, 960), (Rgba{0, 0, 0, 255}));
}

TEST(Screenshots, CanvasKeepsItsShapeInAnyOutput) {
    using platform::sdl::Layout;
    struct Case {
        int w, h;
        SDL_Rect rect;
        float scale;
    };
    const Case cases[] = {
        {1080, 1920, {0, 0, 1080, 1920}, 1},
        {540, 960, {0, 0, 540, 960}, 0.5f},
        {1000, 1000, {218, 0, 563, 1000}, 1000.0f / 1920},  // bars left and right
        {1080, 2400, {0, 240, 1080, 1920}, 1},              // a tall phone: bars above and below
        {2160, 3840, {0, 0, 2160, 3840}, 2},                // a dense screen draws at twice the size
    };
    for (const Case& c : cases) {
        Layout l = Layout::fit(c.w, c.h, {1080, 1920});
        EXPECT_EQ((std::array<int, 4>{l.rect.x, l.rect.y, l.rect.w, l.rect.h}),
                  (std::array<int, 4>{c.rect.x, c.rect.y, c.rect.w, c.rect.h}))
            << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(l.scale, c.scale);
    }
    // Output pixels back to canvas positions: y up, and off the canvas clamped to its edge.
    Layout tall = Layout::fit(1080, 2400, {1080, 1920});
    bool inside = false;
    engine::Vec2 mid = tall.to_canvas(540, 1200, &inside);
    EXPECT_TRUE(inside);
    EXPECT_EQ(mid, (engine::Vec2{540, 960}));
    engine::Vec2 bottom_bar = tall.to_canvas(100, 2300, &inside);
    EXPECT_FALSE(inside);
    EXPECT_EQ(bottom_bar, (engine::Vec2{100, 0}));
    EXPECT_EQ(tall.to_canvas(0, 240), (engine::Vec2{0, 1920}));
}

TEST(Screenshots, PicturesDoNotSpillOntoTheBars) {
    // A wide output: the canvas in the middle, bars left and right, and a sheet twice the
    // canvas's size behind it.
    testing_support::GameHarness g;
    g.add_scene("t", std::string(R"({"objects": [)") + kCamera +
                         R"(, {"name": "big", "scale": 2, "sprite": {"image": "white_overlay", "color": [1, 0, 0, 1]}}]})");
    g.load("t");
    g.frame();
    platform::sdl::SurfaceHandle surface(SDL_CreateRGBSurfaceWithFormat(0, 1480, 1920, 32, SDL_PIXELFORMAT_RGBA32));
    platform::sdl::RendererHandle renderer(SDL_CreateSoftwareRenderer(surface.get()));
    ASSERT_TRUE(renderer);
    platform::sdl::Canvas canvas(renderer.get(), built_assets());
    platform::FrameBuilder builder(built_assets());
    platform::sdl::Layout layout = platform::sdl::Layout::fit(1480, 1920, {1080, 1920});
    EXPECT_EQ(layout.rect.x, 200);
    builder.build(g.rt, platform::EffectClocks::of(g.rt));
    canvas.draw(builder, layout);
    SDL_RenderFlush(renderer.get());
    auto pixel = [&](int x, int y) {
        const std::uint8_t* p = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch + x * 4;
        return Rgba{p[0], p[1], p[2], p[3]};
    };
    EXPECT_EQ(pixel(740, 960), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(pixel(201, 5), (Rgba{255, 0, 0, 255}));
    for (int x : {0, 150, 199, 1281, 1479}) EXPECT_EQ(pixel(x, 960), (Rgba{0, 0, 0, 255})) << "bar at x " << x;
}

// ------------------------------------------------------------------ the game's own scenes

TEST(Screenshots, SplashShowsItsPlayButtonAfterOneSecond) {
    testing_support::GameHarness g;
    g.use_game_scenes();
    g.load("splash");
    platform::HeadlessShooter shooter(g.rt, built_assets());
    auto run_until = [&](double t) {
        while (g.next_time() <= t + 1e-9) g.frame();
    };
    engine::GameObject& button = g.obj("play_button");
    engine::GameObject& logo = g.obj("logo");
    engine::Vec2 centre = g.rt.world_to_screen(button.transform().position());
    engine::Vec2 logo_at = g.rt.world_to_screen(logo.transform().position());
    Rgba play = platform_tests::picture_pixel("play_button", 0.5, 0.5);
    Rgba logo_centre = platform_tests::picture_pixel("logo", 0.5, 0.5);

    run_until(0.5);
    Pixels before = shoot(shooter, "splash_before.png");
    run_until(1.5);
    Pixels after = shoot(shooter, "splash_after.png");
    ASSERT_TRUE(before.ok() && after.ok());
    EXPECT_FALSE(near(before.at_canvas(centre.x, centre.y), play, 40)) << describe(before.at_canvas(centre.x, centre.y));
    EXPECT_TRUE(near(after.at_canvas(centre.x, centre.y), play, 12)) << describe(after.at_canvas(centre.x, centre.y));
    // The logo is there all along, and the background fills the corners.
    for (const Pixels* shot : {&before, &after}) {
        EXPECT_TRUE(near(shot->at_canvas(logo_at.x, logo_at.y), logo_centre, 16)) << describe(shot->at_canvas(logo_at.x, logo_at.y));
        EXPECT_TRUE(near(shot->at(2, 1917), platform_tests::picture_pixel("bg_splash", 0.001, 0.001), 6));
    }
}

TEST(Screenshots, AMomentLooksTheSameWhateverWasShotBefore) {
    // The splash's sparkles are particles: a shot at 2 s is the same after earlier shots or none.
    auto shot_at_two = [](std::vector<double> earlier, const std::string& name) {
        testing_support::GameHarness g;
        g.use_game_scenes();
        g.load("splash");
        platform::HeadlessShooter shooter(g.rt, built_assets());
        for (double t : earlier) {
            while (g.next_time() <= t + 1e-9) g.frame();
            shoot(shooter, name);
        }
        while (g.next_time() <= 2.0 + 1e-9) g.frame();
        return shoot(shooter, name);
    };
    Pixels alone = shot_at_two({}, "alone.png"), after_others = shot_at_two({0.2, 0.9, 1.4}, "after.png");
    ASSERT_TRUE(alone.ok() && after_others.ok());
    EXPECT_TRUE(alone.rgba == after_others.rgba);
}

struct GalleryShot {
    testing_support::GameHarness g;
    platform::HeadlessShooter shooter{g.rt, built_assets()};
    GalleryShot() {
        g.use_game_scenes();
        g.load("gallery");
    }
    Pixels at(double t, const std::string& name) {
        while (g.next_time() <= t + 1e-9) g.frame();
        return shoot(shooter, name);
    }
};

// The art pictures of the gallery in the order it shows them.
std::vector<std::string> gallery_pictures() {
    std::vector<std::string> names;
    for (auto& p : built_assets().pictures)
        if (p.name.rfind("label:", 0) != 0) names.push_back(p.name);
    std::sort(names.begin(), names.end());
    return names;
}

// Checks that the picture shows in the shot where the gallery put it, at its flat places.
void expect_picture_shown(GalleryShot& gallery, const Pixels& shot, const std::string& picture) {
    engine::GameObject& o = gallery.g.obj(picture);
    const platform::Picture& p = *built_assets().find_picture(picture);
    engine::Vec2 anchor = gallery.g.rt.world_to_screen(o.transform().position());
    float s = o.transform().lossy_scale().x;
    auto points = platform_tests::flat_points(picture, 6);
    int matched = 0;
    for (auto [fx, fy] : points) {
        engine::Vec2 at = landing(p, anchor, {s, s}, 0, fx, fy);
        matched += near(shot.at_canvas(at.x, at.y), platform_tests::picture_pixel(picture, fx, fy), 16) ? 1 : 0;
    }
    // Scaled-down pictures blend neighbouring pixels at a few of their flat places.
    EXPECT_GE(matched * 3, int(points.size()) * 2) << picture << ": " << matched << " of " << points.size();
}

TEST(Screenshots, GalleryShowsEachPictureWithItsNamePageByPage) {
    GalleryShot gallery;
    auto names = gallery_pictures();
    ASSERT_GT(names.size(), 16u);
    const int per_page = platform::gallery::kColumns * platform::gallery::kRows;

    Pixels first = gallery.at(1.0, "gallery_page1.png");
    ASSERT_TRUE(first.ok());
    for (int i : {0, 4, per_page - 1}) expect_picture_shown(gallery, first, names[std::size_t(i)]);
    // The grey sheet between the cells.
    EXPECT_TRUE(near(first.at(540, 3), (Rgba{128, 128, 128, 255}), 2)) << describe(first.at(540, 3));
    // A name label: a cream tag with dark letters across its middle.
    engine::Vec2 tag = gallery.g.rt.world_to_screen(gallery.g.obj(names[0] + " label").transform().position());
    EXPECT_TRUE(near(first.at_canvas(tag.x - 170, tag.y), (Rgba{0xff, 0xfd, 0xf7, 255}), 4))
        << describe(first.at_canvas(tag.x - 170, tag.y));
    int dark = 0;
    for (int dx = -100; dx <= 100; ++dx) dark += first.at_canvas(tag.x + dx, tag.y).r < 100 ? 1 : 0;
    EXPECT_GT(dark, 10);

    // Four seconds a page: in the second page the sixteenth picture is first.
    Pixels second = gallery.at(platform::gallery::kSecondsPerPage + 1.0, "gallery_page2.png");
    ASSERT_TRUE(second.ok());
    expect_picture_shown(gallery, second, names[std::size_t(per_page)]);
    expect_picture_shown(gallery, second, names[std::size_t(per_page + 2)]);
}

}  // namespace
