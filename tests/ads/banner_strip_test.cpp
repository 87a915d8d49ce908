// The banner's strip is kept free of controls: in every scene of the build, from its start and
// while it settles, no button a child can press and no collider a press can reach lies in the
// strip at the banner's edge (a finger there would press the banner, not the game); and no
// picture peeks out from behind the banner, cut in two by the strip.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <limits>
#include <optional>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "ads/ads_config.hpp"
#include "ads/platform/ad_layout.hpp"
#include "engine/game_object.hpp"
#include "engine/geometry.hpp"
#include "engine/runtime.hpp"
#include "mechanics/framing_camera.hpp"
#include "tests/support/game_harness.hpp"

namespace {

ads::CanvasRect strip_of_the_configuration() {
    std::ifstream in(std::string(SLIME_SOURCE_DIR) + "/assets/config/ads.json");
    std::stringstream text;
    text << in.rdbuf();
    std::vector<std::string> problems;
    ads::AdsConfig config = ads::parse_ads_config(text.str(), problems);
    return ads::banner_strip(config.banner_position, 1080, 1920);
}

bool overlaps(const ads::CanvasRect& a, float x0, float y0, float x1, float y1) {
    return x1 > a.x && x0 < a.x + a.w && y1 > a.y && y0 < a.y + a.h;
}

// What a press could reach in the strip now.
std::set<std::string> controls_in(const engine::Runtime& rt, const ads::CanvasRect& strip) {
    std::set<std::string> found;
    for (auto& owned : rt.objects()) {
        const engine::GameObject& o = *owned;
        if (!o.active()) continue;
        if (const engine::Button* b = o.find_button(); b && b->enabled && b->interactable && o.find_ui() &&
                                                       (!b->on_click.empty() || !b->listeners.empty())) {
            engine::Vec3 p = o.transform().position();
            engine::Vec2 half = o.find_ui()->size * 0.5f;
            if (overlaps(strip, p.x - half.x, p.y - half.y, p.x + half.x, p.y + half.y)) found.insert(o.name() + " (button)");
        }
        if (const engine::BoxCollider* c = o.find_collider(); c && c->enabled && !o.scripts().empty()) {
            engine::Box2 box = engine::pointer_box(*c);
            float rx = engine::projected_radius(box, {1, 0}), ry = engine::projected_radius(box, {0, 1});
            engine::Vec2 lo = rt.world_to_screen({box.c.x - rx, box.c.y - ry, 0});
            engine::Vec2 hi = rt.world_to_screen({box.c.x + rx, box.c.y + ry, 0});
            if (overlaps(strip, lo.x, lo.y, hi.x, hi.y)) found.insert(o.name() + " (collider)");
        }
    }
    return found;
}

// Where a shown picture lies on the canvas, as x0, y0, x1, y1 in canvas pixels: a sprite's four
// corners through the camera, a user-interface image's rectangle. Nothing for what is not drawn
// (switched off, transparent, a picture the build lacks).
std::optional<std::array<float, 4>> shown_extent(const engine::Runtime& rt, const engine::GameObject& o) {
    if (const engine::SpriteRenderer* s = o.find_sprite(); s && s->enabled && s->color.a > 0) {
        const engine::PictureShape* shape = rt.picture_shape(s->image);
        if (!shape) return std::nullopt;
        std::array<float, 4> e{std::numeric_limits<float>::max(), std::numeric_limits<float>::max(),
                               std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
        for (float cx : {0.0f, 1.0f})
            for (float cy : {0.0f, 1.0f}) {
                const engine::Vec3 corner = o.transform().transform_point(
                    {(cx - shape->pivot_x) * shape->width, (cy - shape->pivot_y) * shape->height, 0});
                const engine::Vec2 at = rt.world_to_screen(corner);
                e = {std::min(e[0], at.x), std::min(e[1], at.y), std::max(e[2], at.x), std::max(e[3], at.y)};
            }
        return e;
    }
    const engine::Image* image = o.find_image();
    if (!image || !image->enabled || image->color.a <= 0 || image->sprite.empty() || !o.find_ui()) return std::nullopt;
    const engine::Vec3 p = o.transform().position(), scale = o.transform().lossy_scale();
    const float hw = o.find_ui()->size.x * std::abs(scale.x) / 2, hh = o.find_ui()->size.y * std::abs(scale.y) / 2;
    return std::array<float, 4>{p.x - hw, p.y - hh, p.x + hw, p.y + hh};
}

// Pictures that the banner would cut in two: partly in the strip, partly on the canvas beside
// it. A backdrop that spans the canvas from side to side (a background, the kitchen, a loading
// screen) is meant to run under the banner.
std::set<std::string> pictures_cut_by(const engine::Runtime& rt, const ads::CanvasRect& strip) {
    std::set<std::string> found;
    const engine::Vec2 canvas = rt.screen_size();
    for (auto& owned : rt.objects()) {
        const engine::GameObject& o = *owned;
        if (!o.active()) continue;
        const std::optional<std::array<float, 4>> e = shown_extent(rt, o);
        if (!e) continue;
        const auto [x0, y0, x1, y1] = *e;
        if (x0 <= 0 && x1 >= canvas.x) continue;
        if (!overlaps(strip, x0, y0, x1, y1)) continue;
        const bool beside = std::min(y1, canvas.y) > strip.y + strip.h || std::max(y0, 0.0f) < strip.y;
        if (beside) found.insert(o.name());
    }
    return found;
}

std::vector<std::string> scenes_made() {
    std::ifstream in(testing_support::scene_dir() + "/build.json");
    std::vector<std::string> made;
    const nlohmann::json build = nlohmann::json::parse(in);
    for (const auto& name : build["scenes"]) {
        std::string scene = name.get<std::string>();
        if (std::ifstream(testing_support::scene_dir() + "/" + scene + ".json")) made.push_back(scene);
    }
    return made;
}

TEST(BannerStrip, NoSceneOfTheBuildHasAControlInIt) {
    const ads::CanvasRect strip = strip_of_the_configuration();
    for (const std::string& scene : scenes_made()) {
        SCOPED_TRACE(scene);
        testing_support::GameHarness g;
        g.use_game_scenes();
        g.load(scene);
        std::set<std::string> found;
        for (int f = 0; f < 8 * 60; ++f) {
            g.frame();
            if (f % 6 == 0)
                for (auto& c : controls_in(g.rt, strip)) found.insert(c);
        }
        for (auto& c : found) ADD_FAILURE() << c << " reaches into the banner's strip";
    }
}

// Nothing the child is meant to see peeks out from behind the banner: no picture is cut by the
// strip, in every scene of the build from its start and while it settles. A recipe's camera
// frames the step that waits (mechanics/framing_camera.hpp): there the camera, not the scene,
// decides what lies under the strip, and the framing tests keep every tool clear of it.
TEST(BannerStrip, NoSceneOfTheBuildHasAPictureCutByIt) {
    const ads::CanvasRect strip = strip_of_the_configuration();
    for (const std::string& scene : scenes_made()) {
        SCOPED_TRACE(scene);
        testing_support::GameHarness g;
        g.use_game_scenes();
        g.load(scene);
        const engine::Camera* camera = g.rt.main_camera();
        if (camera && camera->game_object().find_script<mechanics::framing_camera>()) continue;
        std::set<std::string> found;
        for (int f = 0; f < 8 * 60; ++f) {
            g.frame();
            if (f % 6 == 0)
                for (auto& c : pictures_cut_by(g.rt, strip)) found.insert(c);
        }
        for (auto& c : found) ADD_FAILURE() << c << " is cut by the banner's strip";
    }
}

}  // namespace
