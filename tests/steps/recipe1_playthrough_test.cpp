// Recipe 1 made from the scene's start as a child makes it, through the headless runner and the
// pointer-command script tests/playthroughs/recipe1.txt: every step answers in turn, and the 26th
// rub leads through the loading screen to the recipe list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/headless_runner.hpp"
#include "app/input_script.hpp"
#include "app/options.hpp"
#include "tests/support/game_harness.hpp"
#include "tests/support/playthrough_text.hpp"

using testing_support::GameHarness;

namespace {

constexpr double kFrame = 1.0 / 60;

// The whole recipe is played once in SetUp; the test body only reads what the run left behind in
// the trace, the log and the runtime.
class Recipe1Playthrough : public ::testing::Test {
protected:
    void SetUp() override {
        g.use_game_scenes();
        g.load("selection_1_gameplay");
        std::string error;
        auto input = app::parse_input_script(testing_support::playthrough_text("recipe1.txt"), error);
        // A fatal failure here ends SetUp before the script is dereferenced, and GoogleTest then
        // skips the test body.
        ASSERT_TRUE(input) << error;
        app::Options options;
        app::HeadlessRunner runner(g.rt, options, std::move(*input));
        status = runner.run();
        failure = runner.error();
    }
    // Time of the first trace record for this sound whose op is "play"; other ops on the same
    // sound are passed over. The -1 for a sound that never played lies below any real time, so
    // callers check for at least 0 first.
    double first_play(const std::string& src) {
        for (auto* r : g.trace.all("sound", "src", src))
            if (r->get("op") == "play") return r->t;
        return -1;
    }
    GameHarness g;
    int status = -1;
    std::string failure;
};

TEST_F(Recipe1Playthrough, EveryStepAnswersInTurnAndTheLastRubLeadsToTheRecipeList) {
    ASSERT_EQ(status, 0) << failure;
    // Picked up, then done: each step's first sound and the sound of it working, in the order of
    // the recipe.
    const std::vector<std::string> moments = {
        "glass/select_tool_sound",       "glass/archive",
        "powder box/click",              "powder box/archive",
        "spoon/slect_toolsnd",           "spoon/archive",
        "spoon mixing/spoon_snd",        "spoon mixing/tool_enter_move",
        "corn/click3",                   "corn/archive",
        "spoon2/tool_select",            "spoon2/archive",
        "shaving-foam/clicksnd",         "shaving-foam/lingling",
        "hand-wash/selectsnd",           "hand-wash/lingling",
        "hand-wash-press/click",         "hand-wash-press/move2",
        "glue drag/pick_up_tool",        "glue drag/particles_sparkle",
        "chamach1/chamch_select",        "chamach1/move2",
    };
    double before = 0;
    for (auto& src : moments) {
        double t = first_play(src);
        ASSERT_GE(t, 0) << src << " never played";
        // Equal times pass, so two sounds may start in the same frame; only each sound's first
        // play is compared.
        EXPECT_GE(t, before) << src << " out of turn";
        before = t;
    }
    EXPECT_EQ(g.count("sound", "src", "glass/up_sound"), 0) << "no tool went back unused";
    EXPECT_EQ(g.count("sound", "src", "chamach1/pick_out_tool"), 0) << "the spoon was let go after its last rub";

    const double last_rub = g.time_of("log", "text", "next scene load after 26 rub ");
    ASSERT_GE(last_rub, 0);
    EXPECT_EQ(g.count("log", "text", "next scene load after 26 rub "), 1);
    // Compared exactly, without a tolerance: the sound and the log line must carry the same trace
    // time.
    EXPECT_EQ(first_play("chamach1/move2"), last_rub);

    const double bar = g.time_of("active", "obj", "LoadingBar");
    ASSERT_GE(bar, 0) << "the loading bar was never switched on";
    // The bar may come up to one frame late but not early: with the last rub at 100.0, anything
    // from 102.8 to about 102.817 passes. The 1e-9 only absorbs rounding.
    EXPECT_GE(bar, last_rub + 2.8 - 1e-9);
    EXPECT_LE(bar, last_rub + 2.8 + kFrame + 1e-9);
    // Centring on half a frame with half a frame's tolerance gives the same one-sided window, from
    // 0.5 s after the bar to one frame later.
    EXPECT_NEAR(first_play("LoadingBar/logo_sound"), bar + 0.5 + kFrame / 2, kFrame / 2 + 1e-9);

    const double next = g.time_of("scene", "name", "slime play");
    ASSERT_GE(next, 0) << "the play scene was never loaded";
    EXPECT_GE(next, bar + 3.5 - 1e-9);
    EXPECT_LE(next, bar + 3.5 + kFrame + 1e-9);
    EXPECT_EQ(g.rt.scene_name(), "slime play");

    // A run can reach the last scene and still have logged a complaint, so every log line is
    // searched for these two wordings.
    for (auto& line : g.logs()) {
        EXPECT_EQ(line.find("lacks"), std::string::npos) << line;
        EXPECT_EQ(line.find(" has no "), std::string::npos) << line;
    }
}

}  // namespace
