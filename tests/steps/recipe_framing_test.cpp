// The framing camera in the three recipes, played through the headless runner as a child plays
// them: the camera never moves while a finger is down, every tool the child can take is whole on
// the screen and clear of the banner's strip whenever the camera stands still, and a mixing spoon
// let go anywhere (it stays where it is let go) is still on the screen and within reach once the
// camera has moved to take it in.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/game_object.hpp"
#include "engine/geometry.hpp"
#include "engine/runtime.hpp"
#include "mechanics/idle_hint.hpp"
#include "tests/support/game_harness.hpp"
#include "tests/support/playthrough_run.hpp"
#include "tests/support/playthrough_text.hpp"

using testing_support::GameHarness;

namespace {

constexpr float kStrip = 150;  // the banner's strip at the bottom, canvas pixels

struct Shot {
    engine::Vec3 at;
    float size;
    bool operator==(const Shot&) const = default;
};

// Looks at every frame after the scripts have run.
class FramingWatch final : public engine::Extension {
public:
    int frames_held = 0;
    int moved_while_held = 0;
    int moves = 0;                 // frames in which the camera moved
    bool moved_since_release = false;
    std::map<std::string, double> off_screen;  // a takeable tool not whole on the screen, when first seen

    void update(engine::Runtime& rt) override {
        engine::GameObject* cam = rt.find("Main Camera");
        if (!cam || !cam->find_camera()) return;
        const Shot now{cam->transform().position(), cam->camera().ortho_size};
        const bool moved = seen_ && !(now == last_);
        if (moved) ++moves;
        if (rt.pointer_held()) {
            ++frames_held;
            if (moved) ++moved_while_held;
        }
        if (was_held_ && !rt.pointer_held()) moved_since_release = false;
        if (moved && !rt.pointer_held()) moved_since_release = true;
        still_since_ = moved || !seen_ ? rt.time() : still_since_;
        if (scene_ != rt.scenes_loaded()) {
            scene_ = rt.scenes_loaded();
            scene_view_ = now;
            tools_.clear();
        }
        if (rt.time() - still_since_ >= 0.5 && !rt.pointer_held()) look_at_tools(rt);
        last_ = now;
        seen_ = true;
        was_held_ = rt.pointer_held();
    }
    void forget(engine::GameObject&) override {}

private:
    // Every tool the child can take, standing still for half a second in the scene's own view.
    void look_at_tools(engine::Runtime& rt) {
        engine::GameObject* hint = rt.find("idle hint");
        if (!hint || !hint->find_script<mechanics::idle_hint>()) return;
        const float half_h = scene_view_.size, half_w = half_h * 9 / 16;
        for (engine::GameObject* tool : hint->find_script<mechanics::idle_hint>()->steps) {
            if (!tool || !tool->active() || !tool->find_collider() || !tool->collider().enabled) continue;
            auto& [at, since] = tools_[tool];
            if (!engine::same_position(at, tool->transform().position())) {
                at = tool->transform().position();
                since = rt.time();
                continue;
            }
            if (rt.time() - since < 0.5) continue;
            const engine::Box2 area = engine::pointer_box(tool->collider());
            if (std::fabs(area.c.x - scene_view_.at.x) > half_w || std::fabs(area.c.y - scene_view_.at.y) > half_h) continue;
            if (rt.collider_at(area.c) != tool) continue;
            const float hw = engine::projected_radius(area, {1, 0}), hh = engine::projected_radius(area, {0, 1});
            const engine::Vec2 low = rt.world_to_screen({area.c.x - hw, area.c.y - hh, 0});
            const engine::Vec2 high = rt.world_to_screen({area.c.x + hw, area.c.y + hh, 0});
            if (low.x < -0.5f || high.x > 1080.5f || low.y < kStrip - 0.5f || high.y > 1920.5f)
                off_screen.emplace(tool->name(), rt.time());
        }
    }

    std::map<engine::GameObject*, std::pair<engine::Vec3, double>> tools_;
    Shot last_{}, scene_view_{};
    bool seen_ = false, was_held_ = false;
    double still_since_ = 0;
    std::int64_t scene_ = -1;
};

struct Recipe {
    const char* scene;
    const char* playthrough;
};

class RecipeFraming : public ::testing::TestWithParam<Recipe> {};

TEST_P(RecipeFraming, NeverMovesUnderAFingerAndKeepsEveryToolWholeOnTheScreen) {
    GameHarness g;
    g.use_game_scenes();
    g.load(GetParam().scene);
    FramingWatch& watch = g.rt.extension<FramingWatch>();
    std::string error;
    ASSERT_EQ(testing_support::run_playthrough(g, testing_support::playthrough_text(GetParam().playthrough), error), 0) << error;
    EXPECT_GT(watch.frames_held, 600) << "the child held tools";
    EXPECT_GT(watch.moves, 60) << "the camera framed the steps";
    EXPECT_EQ(watch.moved_while_held, 0);
    for (const auto& [tool, t] : watch.off_screen) ADD_FAILURE() << tool << " is not whole on the screen at " << t << " s";
}

INSTANTIATE_TEST_SUITE_P(Recipes, RecipeFraming,
                         ::testing::Values(Recipe{"selection_1_gameplay", "recipe1.txt"}, Recipe{"selection_2_gameplay", "recipe2.txt"},
                                           Recipe{"selection_3_gameplay", "recipe3.txt"}),
                         [](const auto& info) { return std::string(info.param.scene); });

// The text of a playthrough before the first press of `tool`.
std::string before_first_press(const char* playthrough, const std::string& tool) {
    const std::string all = testing_support::playthrough_text(playthrough);
    const std::size_t at = all.find("press " + tool + "\n");
    EXPECT_NE(at, std::string::npos) << tool;
    return all.substr(0, at == std::string::npos ? 0 : at);
}

struct LetGo {
    const char* scene;
    const char* playthrough;
    const char* spoon;
    float x, y;   // where the finger lets go, canvas pixels
    bool reframed;  // the spoon lies where the camera's framing did not take it in
};

class SpoonLetGo : public ::testing::TestWithParam<LetGo> {};

TEST_P(SpoonLetGo, IsOnTheScreenAndWithinReachAfterTheCameraHasMoved) {
    const LetGo& c = GetParam();
    GameHarness g;
    g.use_game_scenes();
    g.load(c.scene);
    FramingWatch& watch = g.rt.extension<FramingWatch>();
    const std::string script = before_first_press(c.playthrough, c.spoon) + "wait 2\npress " + c.spoon + "\ndrag screen " +
                               std::to_string(c.x) + " " + std::to_string(c.y) + " 0.6\nwait 0.1\nrelease\nwait 2\n";
    std::string error;
    ASSERT_EQ(testing_support::run_playthrough(g, script, error), 0) << error;
    EXPECT_EQ(watch.moved_since_release, c.reframed) << "the camera takes in the spoon where it was let go";
    EXPECT_EQ(watch.moved_while_held, 0);
    engine::GameObject& spoon = g.obj(c.spoon);
    const engine::Box2 area = engine::pointer_box(spoon.collider());
    const float hw = engine::projected_radius(area, {1, 0}), hh = engine::projected_radius(area, {0, 1});
    const engine::Vec2 low = g.rt.world_to_screen({area.c.x - hw, area.c.y - hh, 0});
    const engine::Vec2 high = g.rt.world_to_screen({area.c.x + hw, area.c.y + hh, 0});
    EXPECT_GE(low.x, -0.5f);
    EXPECT_LE(high.x, 1080.5f);
    EXPECT_GE(low.y, kStrip - 0.5f) << "clear of the banner's strip";
    EXPECT_LE(high.y, 1920.5f);
    EXPECT_EQ(g.rt.press_reaches(g.rt.world_to_screen({area.c.x, area.c.y, 0})), &spoon) << "a finger there takes it";
}

std::vector<LetGo> let_go_cases() {
    std::vector<LetGo> cases;
    const std::vector<std::pair<float, float>> edges{{1, 1}, {1079, 1}, {1, 1919}, {1079, 1919}, {540, 1}, {1, 960}, {1079, 960}};
    for (auto [x, y] : edges) {
        cases.push_back({"selection_1_gameplay", "recipe1.txt", "chamach1", x, y, true});
        // Recipe 2's plate framing already reaches the kitchen's top: a spoon let go in a top corner
        // is in it, and the camera has nothing to change.
        cases.push_back({"selection_2_gameplay", "recipe2.txt", "chamach1", x, y, y < 1000});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Recipes, SpoonLetGo, ::testing::ValuesIn(let_go_cases()), [](const auto& info) {
    return std::string(info.param.scene).substr(10, 1) + "_" + std::to_string(int(info.param.x)) + "_" +
           std::to_string(int(info.param.y));
});

}  // namespace
