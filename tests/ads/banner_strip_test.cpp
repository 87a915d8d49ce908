// The banner's strip is kept free of controls: in every scene of the build, from its start and
// while it settles, no button a child can press and no collider a press can reach lies in the
// strip at the banner's edge (a finger there would press the banner, not the game).
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "ads/ads_config.hpp"
#include "ads/platform/ad_layout.hpp"
#include "engine/game_object.hpp"
#include "engine/geometry.hpp"
#include "engine/runtime.hpp"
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

}  // namespace
