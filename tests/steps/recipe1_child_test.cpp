// Recipe 1 played as a young child plays it: tests/playthroughs/recipe1.txt up to one of its steps,
// then what a child does there instead (holds a tool far too long, presses a leaving tool again,
// lets go at the screen's edge, grabs a spoon by its handle, rubs the wrong number of times), then,
// where the case says so, the rest of the recipe as written. Only what a finger reaches is pressed.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/support/game_harness.hpp"
#include "tests/support/playthrough_run.hpp"
#include "tests/support/playthrough_text.hpp"

using testing_support::GameHarness;

namespace {

const char* kLastRubLine = "next scene load after 26 rub ";

std::string recipe1() { return testing_support::playthrough_text("recipe1.txt"); }

// The lines of recipe1.txt from the step whose comment begins with `from` up to the step whose
// comment begins with `to` (empty: from the start, or to the end).
std::string steps(const std::string& from, const std::string& to) {
    const std::string all = recipe1();
    std::size_t begin = from.empty() ? 0 : all.find("# " + from);
    std::size_t end = to.empty() ? all.size() : all.find("# " + to);
    EXPECT_NE(begin, std::string::npos) << from;
    EXPECT_NE(end, std::string::npos) << to;
    if (begin == std::string::npos || end == std::string::npos || end < begin) return {};
    return all.substr(begin, end - begin);
}

// One stroke across the bowl's rub strip and back again is two rubs.
std::string rubs(int n) {
    std::string s = "press chamach1\ndrag 0.4 2.3 0.6\n";
    for (int i = 0; i < n; ++i) s += i % 2 == 0 ? "drag -0.9 2.3 0.2\n" : "drag 0.4 2.3 0.2\n";
    return s + "release\nwait 0.5\n";
}

// The spoon rubbed 26 times and held on past the end of its leaving motion (1.2 s), then the
// finger moved over the bowl and let go.
std::string held_past_leaving() {
    const std::string strokes = rubs(26);
    return "wait 3.5\n" + strokes.substr(0, strokes.find("release")) +
           "wait 1.6\ndrag 0.9 3.4 0.3\nwait 0.1\nrelease\nwait 0.4\n";
}

// A step of recipe1.txt with its first press of `tool` made on the world point `at` instead.
std::string pressed_at(const std::string& from, const std::string& to, const std::string& tool, const std::string& at) {
    std::string step = steps(from, to);
    std::size_t p = step.find("press " + tool + "\n");
    EXPECT_NE(p, std::string::npos) << tool;
    if (p == std::string::npos) return step;
    return step.replace(p, tool.size() + 7, "press " + at + "\n");
}

struct ChildCase {
    const char* about;
    const char* instead_of;  // the step of recipe1.txt that the child plays differently
    std::string child;       // what the child does there
    const char* then;        // the step of recipe1.txt to go on from afterwards; nullptr: stop
    std::function<void(GameHarness&)> check;
};

void the_recipe_ends(GameHarness& g) {
    EXPECT_EQ(g.count("log", "text", kLastRubLine), 1) << "the slime was never finished";
    EXPECT_EQ(g.rt.scene_name(), "slime play");
}

// The tool has gone with its leaving motion: it is no longer on the screen.
std::function<void(GameHarness&)> gone(const char* tool) {
    return [tool](GameHarness& g) {
        engine::Vec2 at = g.rt.world_to_screen(g.obj(tool).transform().position());
        bool on_screen = at.x > 0 && at.x < g.rt.screen_size().x && at.y > 0 && at.y < g.rt.screen_size().y;
        EXPECT_FALSE(on_screen) << tool << " is still at " << at.x << ", " << at.y;
    };
}

const char* kSpoon = "The spoon, full of borax";
const char* kStirring = "The stirring spoon comes in";
const char* kCorn = "The cornstarch box and the scoop come in";
const char* kScoop = "The scoop, filled";
const char* kCan = "The shaving-foam can comes in";
const char* kHandWash = "The hand-wash bottle comes in";
const char* kMixing = "The mixing spoon comes in";

class Recipe1Child : public ::testing::TestWithParam<ChildCase> {};

TEST_P(Recipe1Child, IsNeverStuck) {
    const ChildCase& c = GetParam();
    std::string script = steps("", c.instead_of) + c.child + (c.then ? steps(c.then, "") : std::string());
    GameHarness g;
    g.use_game_scenes();
    g.load("selection_1_gameplay");
    std::string error;
    ASSERT_EQ(testing_support::run_playthrough(g, script, error), 0) << error;
    c.check(g);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Recipe1Child,
    ::testing::Values(
        // Held on after its pour, a tool goes on its way; the old hold kept it at its pour place for
        // good, and the borax spoon then lay over the hand-wash pump and took its presses.
        ChildCase{"borax spoon held long after its pour", kSpoon,
                  "wait 5.5\npress spoon\ndrag 2.0 3.2 0.6\nwait 8\nrelease\n", kStirring, the_recipe_ends},
        ChildCase{"cornstarch box held long after its pour", kCorn,
                  "wait 3.5\npress corn\ndrag -1.5 4.2 0.6\nwait 8\nrelease\nwait 2\n", nullptr, gone("corn")},
        ChildCase{"scoop held long after its pour", kScoop,
                  "wait 4.0\npress spoon2\ndrag 2.2 4.4 0.6\nwait 8\nrelease\nwait 2\n", nullptr, gone("spoon2")},
        ChildCase{"foam can held four seconds on the plate", kCan,
                  "wait 3.0\npress shaving-foam\ndrag -2.8 1.7 0.6\nwait 4\nrelease\n", kHandWash,
                  [](GameHarness& g) {
                      EXPECT_EQ(g.plays("shaving-foam/spray"), 1) << "one spray, however long it is held";
                      EXPECT_EQ(g.plays("shaving-foam/move_out"), 1);
                      the_recipe_ends(g);
                  }},
        ChildCase{"powder box pressed again while it leaves", kSpoon,
                  "wait 0.9\npress \"powder box\"\ndrag -0.5 4.2 0.3\nwait 3\nrelease\nwait 2\n", kSpoon,
                  [](GameHarness& g) {
                      EXPECT_EQ(g.plays("powder box/archive"), 1) << "it was not placed a second time";
                      the_recipe_ends(g);
                  }},
        // Held on after the last rub, the mixing spoon leaves all the same and does not come back
        // under the finger when its motion ends; let go, it is not put down anywhere.
        ChildCase{"mixing spoon held past its leaving motion", kMixing, held_past_leaving(), nullptr,
                  [](GameHarness& g) {
                      gone("chamach1")(g);
                      EXPECT_TRUE(g.obj("chamach1").sprite().enabled) << "let go, it shows its own picture again";
                      EXPECT_EQ(g.plays("chamach1/pick_out_tool"), 0) << "sent away, it is not put down";
                      EXPECT_EQ(g.count("log", "text", kLastRubLine), 1);
                  }},
        ChildCase{"mixing spoon held past its leaving motion, then the rest of the recipe", kMixing,
                  held_past_leaving(), "The flash", the_recipe_ends},
        // A spoon grabbed by its handle, far from its bowl end, answers as it does at its bowl end.
        ChildCase{"stirring spoon grabbed by its handle", kStirring,
                  pressed_at(kStirring, kCorn, "\"spoon mixing\"", "-1.85 3.6"), kCorn, the_recipe_ends},
        ChildCase{"mixing spoon grabbed by its handle", kMixing,
                  pressed_at(kMixing, "The flash", "chamach1", "2.9 2.3"), "The flash", the_recipe_ends},
        // Let go at the very bottom of the screen, the mixing spoon is still there to pick up.
        ChildCase{"mixing spoon let go at the bottom edge", kMixing,
                  "wait 3.5\npress chamach1\ndrag 0.0 -5.45 0.6\nrelease\nwait 1\n" + rubs(26) + "until scene \"slime play\" 10\n",
                  nullptr, the_recipe_ends},
        // The stages change at the child's 10th and 20th rub and the slime is done at the 26th,
        // counted from the child's first stroke: nothing is counted before the spoon is touched.
        ChildCase{"nine rubs", kMixing, "wait 3.5\n" + rubs(9), nullptr,
                  [](GameHarness& g) {
                      EXPECT_TRUE(g.obj("bowl_mix0").active());
                      EXPECT_FALSE(g.obj("bowl_mix1").active());
                  }},
        ChildCase{"ten rubs", kMixing, "wait 3.5\n" + rubs(10), nullptr,
                  [](GameHarness& g) { EXPECT_TRUE(g.obj("bowl_mix1").active()); }},
        ChildCase{"nineteen rubs", kMixing, "wait 3.5\n" + rubs(19), nullptr,
                  [](GameHarness& g) { EXPECT_FALSE(g.obj("bowl_mix2").active()); }},
        ChildCase{"twenty rubs", kMixing, "wait 3.5\n" + rubs(20), nullptr,
                  [](GameHarness& g) { EXPECT_TRUE(g.obj("bowl_mix2").active()); }},
        ChildCase{"twenty-five rubs", kMixing, "wait 3.5\n" + rubs(25), nullptr,
                  [](GameHarness& g) { EXPECT_EQ(g.count("log", "text", kLastRubLine), 0); }},
        ChildCase{"twenty-six rubs", kMixing, "wait 3.5\n" + rubs(26) + "until scene \"slime play\" 10\n", nullptr,
                  the_recipe_ends}),
    [](const auto& info) {
        std::string n = info.param.about;
        for (char& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

// A child who waits ten seconds before every press sees a hint for exactly the tool it then
// presses, in the recipe's order, and the hints change nothing: the recipe ends as usual.
TEST(Recipe1SlowChild, SeesAHintForEachToolBeforePressingIt) {
    std::vector<std::string> pressed;
    const std::string script = testing_support::waiting_before_each_press(recipe1(), "wait 10", pressed);
    GameHarness g;
    g.use_game_scenes();
    g.load("selection_1_gameplay");
    std::string error;
    ASSERT_EQ(testing_support::run_playthrough(g, script, error), 0) << error;
    std::vector<std::string> hinted;
    for (auto& r : g.trace.records())
        if (r.kind == "hint") hinted.push_back(r.get("tool"));
    // The pump's own tapping hand shows the press; the idle hint adds no second hand beside it.
    std::erase(pressed, std::string("hand-wash-press"));
    EXPECT_EQ(hinted, pressed);
    the_recipe_ends(g);
}

}  // namespace
