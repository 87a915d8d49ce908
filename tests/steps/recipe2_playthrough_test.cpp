// Recipe 2 made from the scene's start as a child makes it, through the headless runner and the
// pointer-command script tests/playthroughs/recipe2.txt, once for each of the six colours (the same
// script with the bottle's name swapped): every step answers in turn, the plain and colour stages
// change at the strokes they should, and the 64th rub leads through the loading screen to the
// recipe list. Then recipe 2 is opened again from the list, and its paste waits for a new press.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/headless_runner.hpp"
#include "app/input_script.hpp"
#include "app/options.hpp"
#include "mechanics/motion_scripts.hpp"
#include "slime/made_slime.hpp"
#include "steps/toothpaste_colour/colour_family.hpp"
#include "tests/steps/colour_family_print.hpp"
#include "tests/support/game_harness.hpp"
#include "tests/support/playthrough_text.hpp"

using testing_support::GameHarness;
using toothpaste_colour::Colour;
using toothpaste_colour::kFamily;

namespace {

constexpr double kFrame = 1.0 / 60;
constexpr double kStroke = 0.2;  // each stroke of the script, in seconds

// The playthrough with the child's colour chosen instead of blue.
std::string playthrough(const Colour& c) {
    return testing_support::replaced(testing_support::playthrough_text("recipe2.txt"), "color_blue_closed", c.bottle);
}

class Recipe2Playthrough : public ::testing::Test {
protected:
    void play(const std::string& script) {
        g.use_game_scenes();
        g.load("selection_2_gameplay");
        std::string error;
        auto input = app::parse_input_script(script, error);
        ASSERT_TRUE(input) << error;
        app::Options options;
        app::HeadlessRunner runner(g.rt, options, std::move(*input));
        status = runner.run();
        failure = runner.error();
    }
    double first_play(const std::string& src) {
        for (auto* r : g.trace.all("sound", "src", src))
            if (r->get("op") == "play") return r->t;
        return -1;
    }
    double shown_at(const std::string& name) {
        for (auto* r : g.trace.all("active", "obj", name))
            if (r->get("on") == "true") return r->t;
        return -1;
    }
    void expect_no_lookup_faults() {
        for (auto& line : g.logs()) {
            EXPECT_EQ(line.find("lacks"), std::string::npos) << line;
            EXPECT_EQ(line.find(" has no "), std::string::npos) << line;
        }
    }
    GameHarness g;
    int status = -1;
    std::string failure;
};

class EachColourPlaythrough : public Recipe2Playthrough, public ::testing::WithParamInterface<Colour> {};

TEST_P(EachColourPlaythrough, EveryStepAnswersInTurnAndThe64thRubLeadsToTheRecipeList) {
    const Colour& c = GetParam();
    play(playthrough(c));
    ASSERT_EQ(status, 0) << failure;
    const std::string bottle(c.bottle);
    // Picked up, then done: each step's first sound and the sound of it working, in the order of
    // the recipe.
    const std::vector<std::string> moments = {
        "glue drag/pick_up_tool",           "glue drag/particles_sparkle",
        "glass-for-plate-1/pick_up_tool",   "glass-for-plate-1/particles_sparkle",
        "glass-for-plate-1/watersnd",       "toothpaste-1/tool_select",
        "toothpaste-1/lingling",            "toothpaste-2/toothpaste_sound",
        "chamach1/chamch_select",           "chamach1/move2",
        "chamach1/levelsnd",                "flash layer 1/bottles_sound",
        bottle + "/pick_up_tool",           bottle + "/particles_sparkle",
        bottle + "/color_drop",             bottle + "/move2",
    };
    double before = 0;
    for (auto& src : moments) {
        double t = first_play(src);
        ASSERT_GE(t, 0) << src << " never played";
        EXPECT_GE(t, before) << src << " out of turn";
        before = t;
    }
    EXPECT_EQ(g.count("sound", "src", "glue drag/pick_out_tool"), 0) << "no tool went back unused";
    EXPECT_EQ(g.count("sound", "src", "toothpaste-1/back_tool_1"), 0);
    EXPECT_EQ(g.count("sound", "src", bottle + "/pick_out_tool"), 0);
    for (const Colour& other : kFamily) {
        if (other.name == c.name) continue;
        EXPECT_EQ(g.count("sound", "src", std::string(other.bottle) + "/pick_up_tool"), 0) << other.name;
    }

    // The plain stage: the second picture at the 10th stroke, the third at the 20th, the spoon
    // sent away at the 26th.
    const double second = shown_at("bowl_mix1"), third = shown_at("bowl_mix2"), last = first_play("chamach1/move2");
    EXPECT_NEAR(third - second, 10 * kStroke, kStroke / 2);
    EXPECT_NEAR(last - third, 6 * kStroke, kStroke / 2);
    // The colour stage: the chosen colour's pictures in turn, one every 8 strokes; no other colour's.
    const std::string name(c.name);
    double previous = shown_at("bowl_" + name + "_mix1");
    ASSERT_GT(previous, last);
    for (int k = 2; k <= 8; ++k) {
        const double t = shown_at("bowl_" + name + "_mix" + std::to_string(k));
        EXPECT_NEAR(t - previous, 8 * kStroke, kStroke / 2) << "picture " << k;
        previous = t;
    }
    for (const Colour& other : kFamily) {
        if (other.name == c.name) continue;
        EXPECT_LT(shown_at("bowl_" + std::string(other.name) + "_mix0"), 0) << other.name;
    }
    EXPECT_EQ(shown_at("flash layer 2") >= 0, name != "yellow") << "the second flash, except for yellow";

    const double end = g.time_of("log", "text", "next scene load after 64 rub ");
    ASSERT_GE(end, 0);
    EXPECT_NEAR(end - previous, 2.3, kFrame + 1e-9);
    EXPECT_EQ(g.time_of("active", "obj", "LoadingBar"), end);
    const double next = g.time_of("scene", "name", "slime play");
    EXPECT_NEAR(next - end, 3.5, kFrame + 1e-9);
    EXPECT_EQ(g.rt.scene_name(), "slime play");
    EXPECT_EQ(slime::made_slime(g.rt).recipe, 2);
    EXPECT_EQ(slime::made_slime(g.rt).colour, c.name) << "the slime just made, for the play scene";
    expect_no_lookup_faults();
}

INSTANTIATE_TEST_SUITE_P(Family, EachColourPlaythrough, ::testing::ValuesIn(kFamily),
                         [](const auto& info) { return std::string(info.param.name); });

// The pressed flag is held for the whole class: made once, recipe 2 opened again from the recipe
// list must not fill its paste before its own tube is pressed.
TEST_F(Recipe2Playthrough, OpenedAgainFromTheRecipeListThePasteWaitsForANewPress) {
    play(playthrough(kFamily[4]) + R"(
wait 1.0
press back
release
until scene selection 2
wait 1.0
press recipe_2
release
until scene selection_2_gameplay 5
wait 12.0
)");
    ASSERT_EQ(status, 0) << failure;
    ASSERT_EQ(g.count("scene", "name", "selection_2_gameplay"), 2);
    EXPECT_EQ(g.obj("bowl_toothpaste").sprite().color.a, 0) << "no paste before the press";
    EXPECT_FALSE(g.obj("toothpaste-1").script<mechanics::toothpaste_moveout>().enabled()) << "the tube waits";
    expect_no_lookup_faults();
}

}  // namespace
