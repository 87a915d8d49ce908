// Recipe 3 made from the scene's start as a child makes it, through the headless runner and the
// pointer-command script tests/playthroughs/recipe3.txt: every step answers in turn, 46 strokes
// finish the mixture, and the ending leads through the loading screen to the recipe list. Also the
// start state that the recipe's scripts expect of their scene.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/platform/ad_layout.hpp"
#include "engine/geometry.hpp"
#include "steps/sugar_soap/three_mixing_spoon_drag.hpp"
#include "tests/steps/recipe3_fixture.hpp"
#include "tests/support/banner_strip.hpp"
#include "tests/support/playthrough_run.hpp"
#include "tests/support/playthrough_text.hpp"

namespace recipe3_tests {
namespace {

using testing_support::playthrough_text;

class Recipe3Playthrough : public Recipe3Test {
protected:
    void play(const std::string& script = playthrough_text("recipe3.txt")) {
        status = testing_support::run_playthrough(g, script, failure);
    }
    int status = -1;
    std::string failure;
};

TEST_F(Recipe3Playthrough, EveryStepAnswersInTurnAndTheFrozenSlimeLeadsToTheRecipeList) {
    play();
    ASSERT_EQ(status, 0) << failure;
    // Picked up, then done: each step's first sound and the sound of it working, in the order of
    // the recipe.
    const std::vector<std::string> moments = {
        "sugar spoon/pick_snd",          "sugar spoon full/archive_snd",   "sugar spoon full/pick_snd",
        "sugar spoon full/fixpos_snd",   "sugar spoon full/powder_snd",    "sugar spoon 2/pick_snd",
        "sugar spoon full 2/archive_snd", "sugar spoon full 2/fixpos_snd", "sugar spoon full 2/nice_snd",
        "sugar spoon full 2/soap_enter_snd", "hand-soap/pick_snd",         "hand-soap/fixpos_snd",
        "hand-soap-cap/click_snd",       "hand-soap-cap/fall_snd",         "soap layer/fantastic_snd",
        "soap layer/spoon_snd",          "mixingSpoon2/click_snd",         "mixingSpoon2/mixing_snd",
        "mixingSpoon2/yeh_snd",          "mixingSpoon2/clock_enter_snd",   "mixingSpoon2/clock_snd",
        "mixingSpoon2/wow_snd",          "LoadingBar/logo_sound",
    };
    double before = 0;
    for (auto& src : moments) {
        const double t = first(src);
        ASSERT_GE(t, 0) << src << " never played";
        EXPECT_GE(t, before) << src << " out of turn";
        before = t;
    }
    for (const char* tool : {"sugar spoon", "sugar spoon full", "sugar spoon 2", "sugar spoon full 2", "hand-soap", "mixingSpoon2"})
        EXPECT_EQ(ops(std::string(tool) + "/leave_snd"), 0) << tool << " went back unused";

    EXPECT_EQ(rubs(), 46) << "46 strokes, 46 rubs";
    EXPECT_EQ(ops("mixingSpoon2/yeh_snd"), 1);
    EXPECT_EQ(ops("soap layer/fantastic_snd"), 1);
    const double frozen = g.time_of("active", "obj", "frost burst");
    ASSERT_GE(frozen, 0) << "the clock never came round";
    const double bar = g.time_of("active", "obj", "LoadingBar");
    ASSERT_GT(bar, frozen + 3.2);
    expect_on_time(g.time_of("scene", "name", "slime play"), bar, 3.5);
    EXPECT_EQ(g.rt.scene_name(), "slime play");
}

// A child who waits ten seconds before every press sees a hint for exactly the tool it then
// presses, in the recipe's order, and the hints change nothing: the recipe ends as usual.
TEST_F(Recipe3Playthrough, AChildWhoWaitsSeesAHintForEachToolBeforePressingIt) {
    std::vector<std::string> pressed;
    const std::string script = testing_support::waiting_before_each_press(playthrough_text("recipe3.txt"), "wait 10", pressed);
    play(script);
    ASSERT_EQ(status, 0) << failure;
    std::vector<std::string> hinted;
    for (auto& r : g.trace.records())
        if (r.kind == "hint") hinted.push_back(r.get("tool"));
    // The pump's own tapping hand shows the press; the idle hint adds no second hand beside it.
    std::erase(pressed, std::string("hand-soap-cap"));
    EXPECT_EQ(hinted, pressed);
    EXPECT_EQ(rubs(), 46);
    EXPECT_EQ(g.rt.scene_name(), "slime play");
}

// Each tool, where it waits for the child, answers above the strip at the bottom of the screen
// that a banner advert may cover.
TEST_F(Recipe3Test, EveryToolWaitsAboveTheBannersStrip) {
    const ads::CanvasRect strip = ads::banner_strip(ads::AdPosition::bottom, g.rt.screen_size().x, g.rt.screen_size().y);
    auto above_the_strip = [&](const char* tool) {
        const engine::Box2 area = engine::pointer_box(obj(tool).collider());
        const float lowest = area.c.y - engine::projected_radius(area, {0, 1});
        const float screen_y = g.rt.world_to_screen({area.c.x, lowest, 0}).y;
        EXPECT_GT(screen_y, strip.y + strip.h) << tool << " reaches down into the banner's strip";
    };
    g.run_for(1);
    above_the_strip("sugar spoon");
    scoop_first();
    above_the_strip("sugar spoon full");
    pour_first();
    g.frame();
    above_the_strip("sugar spoon 2");
    scoop_second();
    above_the_strip("sugar spoon full 2");
    pour_second();
    ASSERT_GE(g.first_frame_when([&] { return active("hand soap hint"); }, 10), 0);
    above_the_strip("hand-soap");
    carry("hand-soap", kBottleOverTheBowl);
    g.run_for(0.6);
    above_the_strip("hand-soap-cap");
    press("hand-soap-cap");
    ASSERT_GE(g.first_frame_when([&] { return alpha("soap layer") >= 1; }, 8), 0);
    release();
    g.run_for(2.5);
    above_the_strip("mixingSpoon2");
}

// The sugar step, seen as the child sees it once the camera has come in on each of its framings:
// the plate, its sugar, the spoons and their hints stand clear of the banner's strip, not only
// the places where they are taken.
TEST_F(Recipe3Test, TheSugarStepIsClearOfTheBannersStripAtEachOfItsFramings) {
    const ads::CanvasRect strip = testing_support::strip_of_the_configuration();
    auto at_its_framing = [&](const std::string& moment) {
        // Long enough for the tool to come in and the camera to set off; then until it has arrived.
        g.run_for(1.2);
        ASSERT_GE(g.first_frame_when([&] { return testing_support::camera_has_arrived(g.rt); }, 2), 0) << moment;
        for (const std::string& cut : testing_support::pictures_cut_by(g.rt, strip))
            ADD_FAILURE() << cut << " is cut by the banner's strip " << moment;
    };
    at_its_framing("while the first spoon waits");
    scoop_first();
    at_its_framing("while the first full spoon waits");
    pour_first();
    at_its_framing("while the second spoon waits");
    scoop_second();
    at_its_framing("while the second full spoon waits");
    pour_second();
    at_its_framing("while the second full spoon pours");
}

// What each script expects of the scene when it starts, and the values the scene sets for them.
TEST_F(Recipe3Test, TheSceneStartsAsItsStepsExpect) {
    g.frame();
    EXPECT_TRUE(active("sugar spoon"));
    for (const char* later : {"sugar spoon full", "sugar spoon 2", "sugar spoon full 2", "soap stream", "white overlay", "LoadingBar",
                              "stars", "confetti", "frost burst", "empty spoon hint", "pump hint"})
        EXPECT_FALSE(active(later)) << later;
    EXPECT_EQ(alpha("soap layer"), 0);
    EXPECT_TRUE(engine::same_position(local("hand-soap-cap"), {0.132f, 2.917f, 0}));
    EXPECT_FALSE(obj("hand-soap-cap").collider().enabled);
    EXPECT_EQ(alpha("1"), 1);
    for (const char* layer : {"2", "3", "4", "5", "6"}) EXPECT_EQ(alpha(layer), 0) << layer;
    EXPECT_FALSE(obj("7").sprite().enabled);
    EXPECT_EQ(alpha("white overlay"), 0);
    // "6" stands where the finished mixture puts it.
    EXPECT_TRUE(engine::same_position(local("6"), {-8.07f, 0.37f, 0}));
    // Ten rubs a picture: "6" full on rub 46.
    const float step = obj("mixingSpoon2").script<sugar_soap::three_mixing_spoon_drag>().alpha_value;
    EXPECT_GE(step, 0.1f);
    EXPECT_LT(step, 1.0f / 9);
}

}  // namespace
}  // namespace recipe3_tests
