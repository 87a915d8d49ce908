// Recipe 2 played as a young child plays it: tests/playthroughs/recipe2.txt up to one of its steps,
// then what a child does there instead (holds a tool far too long, presses the tube again and
// again, lets go at the screen's edge, reaches for a second colour, rubs the wrong number of
// times), then, where the case says so, the rest of the recipe as written. Only what a finger
// reaches is pressed. And a child who waits before every press sees a hint for that very tool.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "slime/made_slime.hpp"
#include "tests/support/game_harness.hpp"
#include "tests/support/playthrough_run.hpp"
#include "tests/support/playthrough_text.hpp"

using testing_support::GameHarness;

namespace {

const char* kLastRubLine = "next scene load after 64 rub ";

const char* kGlass = "Five seconds after the glue";
const char* kTube = "The toothpaste tube comes in";
const char* kPlain = "The spoon glides in";
const char* kBottles = "The flash, then the six bottles";
const char* kColour = "The spoon comes back";
const char* kEnd = "The finished slime";

// The lines of recipe2.txt from the step whose comment begins with `from` up to the step whose
// comment begins with `to` (empty: from the start, or to the end).
std::string steps(const std::string& from, const std::string& to) {
    const std::string all = testing_support::playthrough_text("recipe2.txt");
    std::size_t begin = from.empty() ? 0 : all.find("# " + from);
    std::size_t end = to.empty() ? all.size() : all.find("# " + to);
    EXPECT_NE(begin, std::string::npos) << from;
    EXPECT_NE(end, std::string::npos) << to;
    if (begin == std::string::npos || end == std::string::npos || end < begin) return {};
    return all.substr(begin, end - begin);
}

// The spoon picked up and rubbed across the plate's strip n times, then let go.
std::string rubs(int n) {
    std::string s = "press chamach1\ndrag 0.5 2.3 0.4\n";
    for (int i = 0; i < n; ++i) s += i % 2 == 0 ? "drag -1.0 2.3 0.2\n" : "drag 0.5 2.3 0.2\n";
    return s + "release\n";
}

int play(GameHarness& g, const std::string& script, std::string& error) {
    g.use_game_scenes();
    g.load("selection_2_gameplay");
    return testing_support::run_playthrough(g, script, error);
}

void the_recipe_ends(GameHarness& g) {
    EXPECT_EQ(g.count("log", "text", kLastRubLine), 1) << "the slime was never finished";
    EXPECT_EQ(g.rt.scene_name(), "slime play");
}

bool on_screen(GameHarness& g, const char* name) {
    engine::Vec2 at = g.rt.world_to_screen(g.obj(name).transform().position());
    return at.x > 0 && at.x < g.rt.screen_size().x && at.y > 0 && at.y < g.rt.screen_size().y;
}

struct ChildCase {
    const char* about;
    const char* instead_of;  // the step of recipe2.txt that the child plays differently
    std::string child;       // what the child does there
    const char* then;        // the step of recipe2.txt to go on from afterwards; nullptr: stop
    std::function<void(GameHarness&)> check;
};

class Recipe2Child : public ::testing::TestWithParam<ChildCase> {};

TEST_P(Recipe2Child, IsNeverStuck) {
    const ChildCase& c = GetParam();
    GameHarness g;
    std::string error;
    ASSERT_EQ(play(g, steps("", c.instead_of) + c.child + (c.then ? steps(c.then, "") : std::string()), error), 0)
        << error;
    c.check(g);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Recipe2Child,
    ::testing::Values(
        // Held over the plate long after it has poured, the glass still goes on its way.
        ChildCase{"glass held long over the plate", kGlass,
                  "wait 6.5\npress glass-for-plate-1\ndrag 0.9 3.0 0.6\nwait 8\nrelease\nwait 1\n", nullptr,
                  [](GameHarness& g) {
                      EXPECT_FALSE(on_screen(g, "glass-for-plate-1"));
                      EXPECT_TRUE(on_screen(g, "toothpaste-1")) << "the tube has come in";
                      EXPECT_EQ(g.plays("glass-for-plate-1/watersnd"), 1) << "the water sounds follow the release";
                  }},
        ChildCase{"glass held long, then the rest of the recipe", kGlass,
                  "wait 6.5\npress glass-for-plate-1\ndrag 0.9 3.0 0.6\nwait 8\nrelease\nwait 1\n", kTube,
                  the_recipe_ends},
        // The back key in the middle of the recipe goes back to the recipe list at once.
        ChildCase{"back key while the paste fills", kPlain, "wait 0.5\nback\nwait 0.5\n", nullptr,
                  [](GameHarness& g) { EXPECT_EQ(g.rt.scene_name(), "selection"); }},
        ChildCase{"tube pressed again and again", kTube,
                  "wait 5.5\npress toothpaste-1\ndrag -0.24 3.6 0.6\nwait 0.2\nrelease\n"
                  "until active hand_Pointing2_for_toothpaste 3\nwait 1.8\n"
                  "press toothpaste-2\nrelease\nwait 0.3\npress toothpaste-2\nrelease\nwait 0.3\n"
                  "press toothpaste-2\nrelease\n",
                  kPlain,
                  [](GameHarness& g) {
                      EXPECT_EQ(g.plays("toothpaste-2/toothpaste_sound"), 1) << "squeezed once";
                      EXPECT_EQ(g.plays("toothpaste-2/move2"), 1);
                      the_recipe_ends(g);
                  }},
        // Let go at the very bottom of the screen, the spoon is still there to pick up.
        ChildCase{"mixing spoon let go at the bottom edge", kPlain,
                  "wait 8.0\npress chamach1\ndrag 0.0 -5.39 0.6\nrelease\nwait 1\n" + rubs(26), kBottles,
                  the_recipe_ends},
        ChildCase{"mixing spoon held on after its 26th rub", kPlain, "wait 8.0\n" + rubs(26).substr(0, rubs(26).size() - 8) + "wait 5\nrelease\n",
                  kBottles,
                  [](GameHarness& g) {
                      EXPECT_EQ(g.plays("chamach1/pick_out_tool"), 1) << "only the last release, after the colour";
                      the_recipe_ends(g);
                  }},
        ChildCase{"bottle let go in a corner first", kBottles,
                  "wait 5.5\npress color_green_closed\ndrag -3.3 6.5 0.6\nrelease\nwait 0.5\n"
                  "press color_green_closed\ndrag 0.3 2.8 0.6\nwait 0.2\nrelease\n",
                  kColour,
                  [](GameHarness& g) {
                      EXPECT_EQ(g.plays("color_green_closed/pick_out_tool"), 1);
                      EXPECT_EQ(slime::made_slime(g.rt).colour, "green");
                      the_recipe_ends(g);
                  }},
        ChildCase{"bottle held long after its pour", kBottles,
                  "wait 5.5\npress color_orange_closed\ndrag 0.3 2.8 0.6\nwait 8\nrelease\nwait 0.5\n", kColour,
                  [](GameHarness& g) {
                      EXPECT_EQ(slime::made_slime(g.rt).colour, "orange");
                      the_recipe_ends(g);
                  }},
        ChildCase{"a second colour reached for after the first", kBottles,
                  "wait 5.5\npress color_purple_closed\ndrag 0.3 2.8 0.6\nwait 0.2\nrelease\nwait 0.5\n"
                  "press color_yellow_closed\ndrag 0.3 2.8 0.6\nwait 0.2\nrelease\n",
                  kColour,
                  [](GameHarness& g) {
                      EXPECT_EQ(g.plays("color_yellow_closed/pick_up_tool"), 0) << "no second bottle can be picked up";
                      EXPECT_EQ(slime::made_slime(g.rt).colour, "purple");
                      EXPECT_GE(g.time_of("active", "obj", "flash layer 2"), 0) << "purple's finish";
                      the_recipe_ends(g);
                  }},
        // The plain stage changes at the child's 10th and 20th rub and the bottles come at the 26th.
        ChildCase{"nine rubs", kPlain, "wait 8.0\n" + rubs(9), nullptr,
                  [](GameHarness& g) { EXPECT_FALSE(g.obj("bowl_mix1").active()); }},
        ChildCase{"ten rubs", kPlain, "wait 8.0\n" + rubs(10), nullptr,
                  [](GameHarness& g) { EXPECT_TRUE(g.obj("bowl_mix1").active()); }},
        ChildCase{"nineteen rubs", kPlain, "wait 8.0\n" + rubs(19), nullptr,
                  [](GameHarness& g) { EXPECT_FALSE(g.obj("bowl_mix2").active()); }},
        ChildCase{"twenty rubs", kPlain, "wait 8.0\n" + rubs(20), nullptr,
                  [](GameHarness& g) { EXPECT_TRUE(g.obj("bowl_mix2").active()); }},
        ChildCase{"twenty-five rubs", kPlain, "wait 8.0\n" + rubs(25) + "wait 3\n", nullptr,
                  [](GameHarness& g) { EXPECT_EQ(g.plays("chamach1/move2"), 0); }},
        // The colour stage: the finished slime at the 64th colour rub, not before.
        ChildCase{"sixty-three colour rubs", kColour, "wait 5.5\n" + rubs(63) + "wait 3\n", nullptr,
                  [](GameHarness& g) {
                      EXPECT_TRUE(g.obj("bowl_blue_mix7").active());
                      EXPECT_EQ(g.count("log", "text", kLastRubLine), 0);
                  }},
        ChildCase{"sixty-four colour rubs", kColour, "wait 5.5\n" + rubs(64), kEnd, the_recipe_ends}),
    [](const auto& info) {
        std::string n = info.param.about;
        for (char& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

// A child who waits ten seconds before every press sees a hint for exactly the tool it then
// presses, in the recipe's order; of the bottles the hint shows the pink one, which this child
// takes. The hints change nothing: the recipe ends as usual.
TEST(Recipe2SlowChild, SeesAHintForEachToolBeforePressingIt) {
    std::vector<std::string> pressed;
    const std::string script = testing_support::waiting_before_each_press(
        testing_support::replaced(testing_support::playthrough_text("recipe2.txt"), "color_blue_closed", "color_pink_closed"),
        "wait 10", pressed);
    GameHarness g;
    std::string error;
    ASSERT_EQ(play(g, script, error), 0) << error;
    std::vector<std::string> hinted;
    for (auto& r : g.trace.records())
        if (r.kind == "hint") hinted.push_back(r.get("tool"));
    // The tube's own tapping hand shows the press; the idle hint adds no second hand beside it.
    std::erase(pressed, std::string("toothpaste-2"));
    EXPECT_EQ(hinted, pressed);
    the_recipe_ends(g);
}

}  // namespace
