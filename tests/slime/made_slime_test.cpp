// The record of the slime just made: set by a recipe scene, kept across scene changes, and a
// recipe or colour that is not the game's logged and replaced by the recipe's own look.
#include <gtest/gtest.h>

#include "slime/made_slime.hpp"
#include "slime/slime_colours.hpp"
#include "tests/support/game_harness.hpp"

using testing_support::GameHarness;

namespace {

// The text of `fields` is pasted unchanged between the braces of the script's fields, so it must
// be bare JSON members without braces of their own, such as "recipe": 2.
std::string recipe_scene(const std::string& fields) {
    return R"({"objects": [{"name": "made slime", "scripts": [{"class": "made_slime", "fields": {)" + fields + "}}]}]}";
}

// No scene is loaded here, so the answer is the record's starting value.
TEST(MadeSlime, BeforeAnyRecipeIsRecipeOnesFluffyPink) {
    GameHarness g;
    slime::MadeSlime s = slime::made_slime(g.rt);
    EXPECT_EQ(s.recipe, 1);
    EXPECT_EQ(s.colour, "fluffy pink");
}

TEST(MadeSlime, ARecipeSceneRecordsItsSlimeWhichOutlivesTheScene) {
    GameHarness g;
    g.add_scene("recipe", recipe_scene(R"("recipe": 3, "colour": "icy blue")"));
    g.add_scene("after", R"({"objects": []})");
    g.load("recipe");
    g.frame();
    g.rt.load_scene("after");
    g.frames(2);
    // Without this stop the two checks below could pass while the recipe scene is still loaded,
    // and would say nothing about outliving it.
    ASSERT_EQ(g.rt.scene_name(), "after");
    EXPECT_EQ(slime::made_slime(g.rt).recipe, 3);
    EXPECT_EQ(slime::made_slime(g.rt).colour, "icy blue");
}

// The scene gives no colour, so recipe 2's default, pink, is recorded first; the later call then
// overwrites it.
TEST(MadeSlime, AChoiceMadeLaterInTheRecipeReplacesTheScenesOwnLook) {
    GameHarness g;
    g.add_scene("recipe 2", recipe_scene(R"("recipe": 2)"));
    g.load("recipe 2");
    g.frame();
    EXPECT_EQ(slime::made_slime(g.rt).colour, "pink");  // the recipe's own, until a bottle is poured
    slime::remember_made_slime(g.rt, 2, "purple");
    EXPECT_EQ(slime::made_slime(g.rt).colour, "purple");
}

TEST(MadeSlime, RecipeOnesSceneRecordsItsFluffyPinkSlime) {
    GameHarness g;
    g.use_game_scenes();
    // The starting record is already recipe 1 in fluffy pink, so a different one is put in first;
    // otherwise the checks would pass even if the scene recorded nothing.
    slime::remember_made_slime(g.rt, 2, "green");
    g.load("selection_1_gameplay");
    g.frame();
    EXPECT_EQ(slime::made_slime(g.rt).recipe, 1);
    EXPECT_EQ(slime::made_slime(g.rt).colour, "fluffy pink");
}

struct BadRecord {
    const char* name;
    int recipe;
    const char* colour;
    int kept_recipe;
    const char* kept_colour;
    const char* log;
};

class MadeSlimeFaults : public ::testing::TestWithParam<BadRecord> {};

// The same bad record is sent twice, yet one log line is expected: a repeat must stay silent while
// the corrected values remain.
TEST_P(MadeSlimeFaults, AreLoggedOnceAndTheRecipesOwnLookIsKept) {
    const BadRecord& c = GetParam();
    GameHarness g;
    slime::remember_made_slime(g.rt, c.recipe, c.colour);
    slime::remember_made_slime(g.rt, c.recipe, c.colour);
    EXPECT_EQ(slime::made_slime(g.rt).recipe, c.kept_recipe);
    EXPECT_EQ(slime::made_slime(g.rt).colour, c.kept_colour);
    ASSERT_EQ(g.logs().size(), 1u);
    EXPECT_EQ(g.logs()[0], c.log);
}

// Recipe and colour are corrected separately: recipe 7 with green becomes recipe 1 but keeps
// green, while recipe 2 with tartan keeps its number and falls back to pink. Case matters too, so
// "Icy Blue" is refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, MadeSlimeFaults,
    ::testing::Values(
        BadRecord{"UnknownColour", 2, "tartan", 2, "pink", "made_slime: \"tartan\" is not a slime colour; recipe 2's own is recorded"},
        BadRecord{"UnknownRecipe", 7, "green", 1, "green", "made_slime: there is no recipe 7; recipe 1 is recorded"},
        BadRecord{"ColourNamesAreExact", 3, "Icy Blue", 3, "icy blue",
                  "made_slime: \"Icy Blue\" is not a slime colour; recipe 3's own is recorded"}),
    [](const auto& info) { return std::string(info.param.name); });

// The lookup answers null for an unknown name, so a default colour missing from the table fails
// here.
TEST(SlimeColours, EveryRecipesOwnLookAndEveryBottleColourIsALook) {
    for (int recipe = 1; recipe <= 3; ++recipe) EXPECT_NE(slime::find_slime_colour(slime::default_colour(recipe)), nullptr);
    for (const char* bottle : {"blue", "green", "orange", "pink", "purple", "yellow"})
        EXPECT_NE(slime::find_slime_colour(bottle), nullptr) << bottle;
}

}  // namespace
