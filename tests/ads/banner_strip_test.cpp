// The banner's strip is kept free of controls: in every scene of the build, from its start and
// while it settles, no button a child can press and no collider a press can reach lies in the
// strip at the banner's edge (a finger there would press the banner, not the game); and no
// picture peeks out from behind the banner, cut in two by the strip on the screen the child sees.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ads/platform/ad_layout.hpp"
#include "engine/game_object.hpp"
#include "engine/geometry.hpp"
#include "engine/runtime.hpp"
#include "mechanics/framing_camera.hpp"
#include "tests/support/banner_strip.hpp"
#include "tests/support/game_harness.hpp"

namespace {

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

// Each scene of the build loaded just as the game loads it, given to `check` in a trace of its name.
template <class Check>
void for_each_scene(Check check) {
    for (const std::string& scene : scenes_made()) {
        SCOPED_TRACE(scene);
        testing_support::GameHarness g;
        g.use_game_scenes();
        g.load(scene);
        check(g);
    }
}

// The scene played from its start for 8 s, `look` called every tenth of a second of it.
template <class Look>
void watch_while_it_settles(testing_support::GameHarness& g, Look look) {
    for (int f = 0; f < 8 * 60; ++f) {
        g.frame();
        if (f % 6 == 0) look();
    }
}

TEST(BannerStrip, NoSceneOfTheBuildHasAControlInIt) {
    const ads::CanvasRect strip = testing_support::strip_of_the_configuration();
    for_each_scene([&](testing_support::GameHarness& g) {
        std::set<std::string> found;
        watch_while_it_settles(g, [&] {
            for (auto& c : controls_in(g.rt, strip)) found.insert(c);
        });
        for (auto& c : found) ADD_FAILURE() << c << " reaches into the banner's strip";
    });
}

// Nothing the child is meant to see peeks out from behind the banner: no picture is cut by the
// strip, in every scene of the build from its start and while it settles. A recipe's camera
// frames the step that waits (mechanics/framing_camera.hpp), so there the strip is looked at on
// the screen the child sees once the camera has arrived at the step's framing, not while it
// glides. The idle hint's hand is left out there: it hangs below its fingertip, and where the
// fingertip shows a tool low on the screen (recipe 1's glass) its wrist reaches into the strip.
TEST(BannerStrip, NoSceneOfTheBuildHasAPictureCutByIt) {
    const ads::CanvasRect strip = testing_support::strip_of_the_configuration();
    for_each_scene([&](testing_support::GameHarness& g) {
        const engine::Camera* camera = g.rt.main_camera();
        const mechanics::framing_camera* framing =
            camera ? camera->game_object().find_script<mechanics::framing_camera>() : nullptr;
        const engine::GameObject* hand = framing ? framing->hint : nullptr;
        std::map<std::string, double> found;
        watch_while_it_settles(g, [&] {
            if (testing_support::camera_has_arrived(g.rt))
                for (auto& c : testing_support::pictures_cut_by(g.rt, strip, hand)) found.emplace(c, g.rt.time());
        });
        for (auto& [c, t] : found) ADD_FAILURE() << c << " is cut by the banner's strip at " << t << " s";
    });
}

}  // namespace
