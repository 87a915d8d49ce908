// Recipe 3's mixing spoon, the six mixture pictures, the clock and the ending, played in the game's
// scene: the spoon kept in the bowl, the rubs and what each one changes, the clock started by the
// rub that finishes the mixture even in the frame of a release, a mixture step too big for 46
// rubs, and the ending's timeline up to the next scene.
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "mechanics/motion_scripts.hpp"
#include "steps/sugar_soap/three_hand_soap_cap.hpp"
#include "steps/sugar_soap/three_mixing_spoon_drag.hpp"
#include "tests/steps/recipe3_fixture.hpp"
#include "tween/tween.hpp"

namespace recipe3_tests {
namespace {

using MixingSpoon = Recipe3Test;

constexpr engine::Vec3 kSpoonRest{2.27f, -1.78f, 0};

sugar_soap::three_mixing_spoon_drag& spoon(testing_support::GameHarness& g) {
    return g.obj("mixingSpoon2").script<sugar_soap::three_mixing_spoon_drag>();
}

TEST_F(MixingSpoon, ASpoonLetGoBeforeItReachedTheBowlGoesBackButOnceItHasStirredItStaysInTheBowl) {
    soap_in();
    carry("mixingSpoon2", kOnTheTable);
    const double let_go = g.last_time();
    EXPECT_EQ(ops("mixingSpoon2/leave_snd"), 1);
    expect_on_time(g.first_frame_when([&] { return engine::same_position(local("mixingSpoon2"), kSpoonRest); }, 1), let_go, 0.2);

    press("mixingSpoon2");
    drag_to(kInTheBowl);
    drag_to({3.8f, -4.0f});
    EXPECT_TRUE(engine::same_position(obj("mixingSpoon2").transform().position(), {1.6f, 1.2f, 0}))
        << "dragged out, it stays at the corner of the bowl's rectangle";
    release();
    g.run_for(1);
    EXPECT_TRUE(engine::same_position(obj("mixingSpoon2").transform().position(), {1.6f, 1.2f, 0}));
    EXPECT_EQ(ops("mixingSpoon2/leave_snd"), 1) << "no second put-down";
    EXPECT_TRUE(obj("mixingSpoon1").sprite().enabled) << "the spoon's bowl end shows again";
}

// Rubs count only while the spoon is dragged in the bowl; the first rub of each drag starts both
// stirring sounds, the release stops them, and the mixture spins only while the spoon stirs.
TEST_F(MixingSpoon, EachDragStirsAfreshAndTheMixtureSpinsOnlyWhileItDoes) {
    spoon_in_bowl();
    EXPECT_FALSE(obj("sugar-in-bowl").sprite().enabled) << "the heap goes into the mixture";
    EXPECT_FALSE(obj("mixingSpoon1").sprite().enabled) << "the bowl end is dipped";
    stir(3);
    EXPECT_EQ(rubs(), 3);
    EXPECT_EQ(ops("mixingSpoon2/mixing_snd"), 1);
    EXPECT_EQ(ops("mixingSpoon2/mixing_snd2"), 1);
    EXPECT_GT(tween::count(obj("mixture swirl")), 0u) << "spinning";
    release();
    EXPECT_FALSE(spoon(g).rotate_anm);
    EXPECT_EQ(ops("mixingSpoon2/mixing_snd", "stop"), 1);
    g.frame();
    const float angle = obj("mixture swirl").transform().local_euler_angles().z;
    g.run_for(1);
    EXPECT_EQ(tween::count(obj("mixture swirl")), 0u);
    EXPECT_EQ(obj("mixture swirl").transform().local_euler_angles().z, angle) << "it keeps the angle it reached";

    press("mixingSpoon2");
    stir(2);
    EXPECT_EQ(rubs(), 5);
    EXPECT_EQ(spoon(g).rubs_this_drag(), 2);
    EXPECT_EQ(ops("mixingSpoon2/mixing_snd"), 2) << "the first rub of the drag starts it again";
}

struct LayerCase {
    int rubs;
    const char* newest;  // the last picture that has begun to show
};

class MixtureLayers : public Recipe3Test, public ::testing::WithParamInterface<LayerCase> {};

// A step of 0.105 takes ten rubs a picture: each picture is full on the rub that starts the next
// one ("2" on rub 10, "3" on 19, "4" on 28, "5" on 37), which also starts it fading out; "6" is
// full on rub 46, the rub that starts the cheers, and finishes the mixture.
TEST_P(MixtureLayers, EachRubMovesTheMixtureOnAndTheNextPictureStartsOnItsRub) {
    const LayerCase& c = GetParam();
    spoon_in_bowl();
    stir(c.rubs);
    ASSERT_EQ(rubs(), c.rubs);
    const std::string newest = c.newest;
    EXPECT_GT(alpha(newest), 0) << newest;
    if (newest != "6") {
        EXPECT_EQ(alpha(std::string(1, char(newest[0] + 1))), 0) << "the picture after it has not begun";
    }
    EXPECT_EQ(alpha("6") >= 1, c.rubs >= 46);
    EXPECT_EQ(obj("mixingSpoon2").collider().enabled, c.rubs < 46);
}

INSTANTIATE_TEST_SUITE_P(Recipe3, MixtureLayers,
                         ::testing::Values(LayerCase{1, "2"}, LayerCase{9, "2"}, LayerCase{10, "3"}, LayerCase{18, "3"},
                                           LayerCase{19, "4"}, LayerCase{28, "5"}, LayerCase{36, "5"}, LayerCase{37, "6"},
                                           LayerCase{45, "6"}, LayerCase{46, "6"}),
                         [](const auto& info) { return std::to_string(info.param.rubs) + "_rubs"; });

TEST_F(MixingSpoon, TheFortySixthRubCheersOnceAndNoRubCountsAfterIt) {
    spoon_in_bowl();
    stir(45);
    EXPECT_EQ(ops("mixingSpoon2/yeh_snd"), 0);
    stir(1);
    const double rub46 = g.trace.all("log", "text", "count").back()->t;
    stir(10);
    release();
    press("mixingSpoon2");
    g.run_for(1);
    EXPECT_EQ(rubs(), 46);
    EXPECT_EQ(ops("mixingSpoon2/click_snd"), 1) << "the finished spoon cannot be picked up again";
    g.run_for(16);
    EXPECT_EQ(ops("mixingSpoon2/yeh_snd"), 1);
    expect_on_time(first("mixingSpoon2/yeh_snd"), rub46, 0.3);
    EXPECT_EQ(ops("mixingSpoon2/wow_snd"), 1);
}

// The rub that fills "6" can come in the frame in which the child lets go: the trigger overlap is
// handled before the release, and no drag event follows it. The clock starts all the same.
TEST_F(MixingSpoon, TheClockStartsWhenTheRubThatFinishesTheMixtureComesInTheFrameOfTheRelease) {
    spoon_in_bowl();
    stir(45);
    ASSERT_EQ(rubs(), 45);
    ASSERT_LT(alpha("6"), 1);
    // The pointer moves onto the strip; a frame later the drag carries the spoon there, and the
    // overlap that this makes is handed out at the start of the next frame, the frame of the
    // release.
    g.move_world({0.19f, kStirLeft.y});
    g.frame();
    g.frame();
    ASSERT_EQ(rubs(), 45);
    g.release();
    g.frame();
    ASSERT_EQ(rubs(), 46) << "the 46th rub is in the frame of the release";
    EXPECT_GE(alpha("6"), 1);
    EXPECT_TRUE(obj("clock").script<mechanics::Obj_Movement>().enabled()) << "the clock comes";
    EXPECT_TRUE(obj("hour-pin").animator().enabled);
    EXPECT_TRUE(obj("minute-pin").animator().enabled);
    EXPECT_GE(g.first_frame_when([&] { return obj("7").sprite().enabled; }, 20), 0) << "and ends";
    EXPECT_GE(g.first_frame_when([&] { return g.rt.scene_name() == "slime play"; }, 12), 0);
}

// Once finished, the spoon leaves even if the child goes on stirring: it no longer follows the
// finger, and the caption pops up and goes once.
TEST_F(MixingSpoon, AChildWhoGoesOnStirringAfterTheEndSeesTheSpoonLeaveAndTheCaptionOnce) {
    spoon_in_bowl();
    stir(46);
    const double done = g.last_time();
    int caption_shows = 0;
    bool shown = false;
    for (int i = 0; i < 80; ++i) {
        stir(1);
        const bool now = obj("Freez tex").transform().local_scale().x > 0.5f;
        caption_shows += now && !shown;
        shown = now;
    }
    ASSERT_GT(g.last_time(), done + 12);
    EXPECT_EQ(caption_shows, 1);
    EXPECT_TRUE(engine::same_position(local("mixingSpoon2"), {5.96f, 6.7f, 0})) << "gone off the screen";
    release();
    g.run_for(1);
    EXPECT_TRUE(engine::same_position(local("mixingSpoon2"), {5.96f, 6.7f, 0}));
    EXPECT_EQ(ops("mixingSpoon2/leave_snd"), 0);
}

// From the clock start (the 46th rub): 0.3 s cheer, 1.2 s particles, 2-4 s caption in, 4.1 s the
// clock arrives, 5-6.5 s caption out, 5.5 s ticking, 15.5 s the last cheer. From the clock end
// (the hour hand at -123 degrees): 0.1-1.6 s the clock leaves, the frozen slime at once, the
// overlay from 3.2 s, opaque 101 frames later with the loading bar, and 3.5 s later the next scene.
TEST_F(MixingSpoon, TheEndingKeepsItsTimeline) {
    spoon_in_bowl();
    stir(46);
    const double start = g.trace.all("log", "text", "count").back()->t;
    release();
    EXPECT_TRUE(obj("clock").script<mechanics::Obj_Movement>().enabled());

    const engine::Vec3 clock_in{0.2f, -1.2f, 0};
    double caption_grows = -1, caption_in = -1, caption_squashes = -1, caption_out = -1, clock_arrives = -1,
           clock_end = -1, clock_leaves = -1, clock_gone = -1, overlay = -1, overlay_opaque = -1;
    bool finished_shown_at_the_end = true;
    while (g.rt.scene_name() == "selection_3_gameplay" && g.next_time() < start + 40) {
        g.frame();
        const double t = g.last_time();
        if (g.rt.scene_name() != "selection_3_gameplay") break;
        const float caption = obj("Freez tex").transform().local_scale().x;
        if (caption_grows < 0 && caption != 0) caption_grows = t;
        if (caption_in < 0 && caption == 1) caption_in = t;
        if (caption_in >= 0 && caption_squashes < 0 && caption != 1) caption_squashes = t;
        if (caption_squashes >= 0 && caption_out < 0 && caption == 0) caption_out = t;
        const engine::Vec3 clock = local("clock");
        if (clock_arrives < 0 && engine::same_position(clock, clock_in)) clock_arrives = t;
        if (clock_end < 0 && obj("7").sprite().enabled) clock_end = t;
        if (clock_end >= 0) finished_shown_at_the_end = finished_shown_at_the_end && !obj("6").sprite().enabled;
        if (clock_end >= 0 && clock_leaves < 0 && !engine::same_position(clock, clock_in)) clock_leaves = t;
        if (clock_gone < 0 && engine::same_position(clock, {-6.98f, -1.18f, 0})) clock_gone = t;
        if (overlay < 0 && active("white overlay")) overlay = t;
        if (overlay_opaque < 0 && alpha("white overlay") >= 1) overlay_opaque = t;
    }
    expect_on_time(first("mixingSpoon2/yeh_snd"), start, 0.3);
    expect_on_time(g.time_of("active", "obj", "stars"), start, 1.2, 60, 2);
    expect_on_time(g.time_of("active", "obj", "confetti"), start, 1.2, 60, 2);
    EXPECT_GT(caption_grows, start + 2 - 1e-6);
    EXPECT_LE(caption_grows, start + 2 + 2 * kFrame);
    expect_on_time(caption_in, start, 4);
    EXPECT_GT(caption_squashes, start + 5 - 1e-6);
    EXPECT_LE(caption_squashes, start + 5 + 2 * kFrame);
    expect_on_time(caption_out, start, 6.5);
    expect_on_time(clock_arrives, start, 4.1);
    expect_on_time(first("mixingSpoon2/clock_enter_snd"), start, 4.1);
    expect_on_time(first("mixingSpoon2/clock_snd"), start, 5.5);
    expect_on_time(first("mixingSpoon2/wow_snd"), start, 15.5);

    // The hour hand comes to rest at -123 degrees 15.4 s after it started, which the spoon sees in
    // the next frame.
    expect_on_time(clock_end, start, 15.4, 60, 2);
    EXPECT_TRUE(finished_shown_at_the_end) << "\"6\" gives way to the frozen slime for good";
    EXPECT_EQ(first("mixingSpoon2/clock_snd", "stop"), clock_end);
    EXPECT_EQ(g.time_of("active", "obj", "frost burst"), clock_end);
    EXPECT_GT(clock_leaves, clock_end + 0.1 - 1e-6);
    EXPECT_LE(clock_leaves, clock_end + 0.1 + 2 * kFrame);
    expect_on_time(clock_gone, clock_end, 1.6);
    // `fade` is set at 3.2 s; the overlay starts in the next frame and is opaque 101 frames on.
    expect_on_time(overlay, clock_end, 3.2 + kFrame);
    EXPECT_NEAR(overlay_opaque - overlay, 100 * kFrame, 1e-6);
    const double bar = g.time_of("active", "obj", "LoadingBar");
    EXPECT_EQ(bar, overlay_opaque);
    expect_on_time(g.time_of("scene", "name", "slime play"), bar, 3.5);
}

// The recipe scene with a mixture step bigger than a ninth: nine rubs a picture.
std::string scene_with_mixture_step(float step) {
    std::ifstream in(testing_support::scene_dir() + "/selection_3_gameplay.json");
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json scene = nlohmann::json::parse(text.str());
    for (auto& o : scene["objects"])
        if (o["name"] == "mixingSpoon2")
            for (auto& script : o["scripts"])
                if (script["class"] == "three_mixing_spoon_drag") script["fields"]["alpha_value"] = step;
    return scene.dump();
}

class BigMixtureStep : public Recipe3Test {
protected:
    void SetUp() override {
        g.add_scene("selection_3_gameplay", scene_with_mixture_step(0.12f));
        g.load("selection_3_gameplay");
    }
};

// "6" is full on rub 41 (5 x 9 - 4): the spoon's collider goes off, no rub counts after it, there is
// no cheer, and the clock still starts on the next drag event and ends by its animation.
TEST_F(BigMixtureStep, FillsTheLastPictureEarlyAndTheClockStillRuns) {
    spoon_in_bowl();
    stir(40);
    EXPECT_LT(alpha("6"), 1);
    stir(1);
    EXPECT_GE(alpha("6"), 1);
    EXPECT_TRUE(obj("clock").script<mechanics::Obj_Movement>().enabled());
    stir(10);
    release();
    EXPECT_EQ(rubs(), 41);
    EXPECT_GE(g.first_frame_when([&] { return obj("7").sprite().enabled; }, 20), 0);
    EXPECT_EQ(ops("mixingSpoon2/yeh_snd"), 0);
    EXPECT_EQ(ops("mixingSpoon2/clock_snd"), 0);
    EXPECT_EQ(ops("mixingSpoon2/wow_snd"), 0);
    EXPECT_GE(g.first_frame_when([&] { return active("LoadingBar"); }, 10), 0);
}

// The soap and stirring flags are the pump's and the spoon's, made anew with the scene. A child who
// leaves the recipe with the back key while holding the pump down, or while stirring, and comes
// back to it through the recipe list finds no soap running and nothing spinning before they act.
class SecondPlay : public Recipe3Test {
protected:
    void leave_and_come_back() {
        g.rt.press_back();
        ASSERT_GE(g.first_frame_when([&] { return g.rt.scene_name() == "selection"; }, 2), 0);
        g.release();
        g.run_for(1);
        g.press_object("recipe_3");
        g.frame();
        g.release();
        ASSERT_GE(g.first_frame_when([&] { return g.rt.scene_name() == "selection_3_gameplay"; }, 5), 0);
        g.run_for(2);
    }
};

TEST_F(SecondPlay, StartsWithNoSoapAndNothingSpinning) {
    bottle_placed();
    press("hand-soap-cap");
    g.run_for(1);
    ASSERT_TRUE(obj("hand-soap-cap").script<sugar_soap::three_hand_soap_cap>().soap_layer1_opesity);
    leave_and_come_back();
    EXPECT_EQ(alpha("soap layer"), 0) << "no soap in the new bowl";
    EXPECT_FALSE(active("soap stream"));

    spoon_in_bowl();
    stir(2);
    ASSERT_TRUE(spoon(g).rotate_anm);
    leave_and_come_back();
    EXPECT_EQ(tween::count(obj("mixture swirl")), 0u) << "the new mixture does not spin";
    EXPECT_EQ(obj("mixture swirl").transform().local_euler_angles().z, 0);
}

}  // namespace
}  // namespace recipe3_tests
