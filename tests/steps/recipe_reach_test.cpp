// Every tool a child handles in a recipe answers the finger on its whole picture and on at least
// 48 dp each way (144 canvas pixels), whatever its trigger area is.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/game_object.hpp"
#include "engine/geometry.hpp"
#include "mechanics/idle_hint.hpp"
#include "tests/support/game_harness.hpp"

using testing_support::GameHarness;

namespace {

constexpr float kFingerPixels = 144;
constexpr float kPpu = 120;          // picture pixels per world unit
constexpr float kArtMargin = 0.1f;   // the pictures' soft edges, world units

// The picture that shows the tool: its own, or its first child's.
engine::GameObject* picture_of(engine::GameObject& tool) {
    if (auto* s = tool.find_sprite(); s && !s->image.empty()) return &tool;
    for (engine::Transform* child : tool.transform().children())
        if (auto* s = child->game_object().find_sprite(); s && !s->image.empty()) return &child->game_object();
    return nullptr;
}

struct RecipeScene {
    const char* scene;
    int tools;  // that a child handles
};

class RecipeReach : public ::testing::TestWithParam<RecipeScene> {};

TEST_P(RecipeReach, EveryToolAnswersOnItsWholePictureAndOnAFingersWidth) {
    std::ifstream in(std::string(SLIME_BINARY_DIR) + "/assets/art/manifest.json");
    ASSERT_TRUE(in) << "the pictures are not built";
    const nlohmann::json pictures = nlohmann::json::parse(in)["pictures"];
    GameHarness g;
    g.use_game_scenes();
    g.load(GetParam().scene);
    int tools = 0;
    for (auto& owned : g.rt.objects()) {
        engine::GameObject& tool = *owned;
        if (!tool.find_script<mechanics::idle_hint_step>()) continue;
        ++tools;
        SCOPED_TRACE(tool.name());
        ASSERT_NE(tool.find_collider(), nullptr);
        engine::Box2 area = engine::pointer_box(*tool.find_collider());
        engine::Vec2 a = g.rt.world_to_screen({0, 0, 0}), b = g.rt.world_to_screen({1, 1, 0});
        EXPECT_GE(2 * area.hu * (b.x - a.x), kFingerPixels);
        EXPECT_GE(2 * area.hv * (b.y - a.y), kFingerPixels);

        engine::GameObject* picture = picture_of(tool);
        ASSERT_NE(picture, nullptr);
        const nlohmann::json& p = pictures.at(picture->sprite().image);
        const float w = p["width"].get<float>() / kPpu, h = p["height"].get<float>() / kPpu;
        const float px = p["pivot"][0].get<float>(), py = p["pivot"][1].get<float>();
        for (auto [cx, cy] : {std::pair{0.f, 0.f}, {1.f, 0.f}, {0.f, 1.f}, {1.f, 1.f}}) {
            // A corner of the picture pulled in by the margin, in world space.
            float lx = (cx - px) * w + (cx == 0 ? kArtMargin : -kArtMargin);
            float ly = (cy - py) * h + (cy == 0 ? kArtMargin : -kArtMargin);
            engine::Vec3 corner = picture->transform().transform_point({lx, ly, 0});
            EXPECT_TRUE(engine::contains(area, {corner.x, corner.y})) << "corner " << cx << ", " << cy << " of its picture";
        }
    }
    EXPECT_EQ(tools, GetParam().tools);
}

INSTANTIATE_TEST_SUITE_P(Recipes, RecipeReach,
                         ::testing::Values(RecipeScene{"selection_1_gameplay", 11}, RecipeScene{"selection_2_gameplay", 11},
                                           RecipeScene{"selection_3_gameplay", 7}),
                         [](const auto& info) { return std::string(info.param.scene); });

}  // namespace
