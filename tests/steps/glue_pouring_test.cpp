// The glue bottles of recipes 1 and 2, carried with the pointer to the pouring figure over the bowl
// or the plate: what pours, what does not, the put-down after the pour, and the timeline that
// follows. The two bottles are two scripts that differ only in the tool their pour brings in, so
// every test runs for both.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <tuple>

#include "engine/game_object.hpp"
#include "mechanics/motion_scripts.hpp"
#include "tests/support/step_test.hpp"

using testing_support::expect_on_time;

namespace {

// One of the two bottles: the script put on the carried object and the object whose motion its
// pour must start. The script's name also names the test.
struct GlueBottle {
    const char* script;
    const char* next_tool;  // brought in by the pour
};
// GoogleTest finds this by the argument's type and uses it to print the parameter; without it a
// failure would show the struct's raw bytes.
void PrintTo(const GlueBottle& b, std::ostream* os) { *os << b.script; }
// Shared by both suites below, so a bottle added here runs through the trigger cases and the
// pouring tests alike.
const auto kBottles = ::testing::Values(GlueBottle{"glu_drag", "chamach1"},
                                        GlueBottle{"glu_drag1_scene_2", "glass-for-plate-1"});
std::string bottle_name(const ::testing::TestParamInfo<GlueBottle>& info) { return info.param.script; }

// The bottle `bottle` rests on a shelf at (1, 1); `target` waits at (2, 3). When the target is not
// the pouring figure, the figure stands far off so that the bottle's lookups still find it.
std::string glue_scene(const GlueBottle& kind, const std::string& bottle = "glue drag",
                       const std::string& target = "glue anm") {
    // The pouring figure is there in every case. If it is not the target it stands at (4, -6),
    // well off the path to (2, 3), so the bottle cannot meet it by accident.
    const std::string figure_at = target == "glue anm" ? "[2, 3, 0]" : "[4, -6, 0]";
    std::string decoy;
    // The decoy has a collider to be met but no script or animation. Its text ends in a comma
    // because another object follows it in the list; with no decoy the string is empty and the
    // list stays valid.
    if (target != "glue anm")
        decoy = R"({"name": ")" + target + R"(", "position": [2, 3, 0], "collider": {"size": [1, 1]}},)";
    // The figure's sprite, animation and scripts and both next tools' motions start disabled, so
    // each one found on was switched on by the pour. The bottle's position is local to the shelf:
    // (-2.15, -2.03) on a shelf at (1, 1) is (-1.15, -1.03) in the world.
    return R"({"objects": [
      {"name": "Main Camera", "position": [0, 0, -10], "camera": {"size": 8}},
      )" + decoy + R"(
      {"name": "glue anm", "position": )" + figure_at + R"(, "sprite": {"image": "", "enabled": false},
       "animation": {"enabled": false}, "collider": {"size": [1, 1]},
       "scripts": [{"class": "glue_rotate", "enabled": false},
                   {"class": "Obj_Movement", "enabled": false,
                    "fields": {"x": 4, "y": 9, "time": 1, "LoopType": "none", "transforms": "move"}}]},
      {"name": "glue drag indicator", "sprite": {"image": "", "enabled": false}},
      {"name": "bowl_schoolglue", "position": [0, 6, 0], "animation": {"enabled": false}},
      {"name": "glue fall leyer", "position": [0, 7, 0], "sprite": {"image": ""}},
      {"name": "chamach1", "position": [-4, 7, 0], "scripts": [{"class": "Obj_Movement", "enabled": false}]},
      {"name": "glass-for-plate-1", "position": [-4, -7, 0], "scripts": [{"class": "Obj_Movement", "enabled": false}]},
      {"name": "shelf", "position": [1, 1, 0], "children": [
        {"name": ")" + bottle + R"(", "position": [-2.15, -2.03, 0], "sprite": {"image": ""},
         "collider": {"size": [1, 1]},
         "audio": [{"id": "pick_up_tool"}, {"id": "pick_out_tool"}, {"id": "particles_sparkle"},
                   {"id": "glu", "loop": true}, {"id": "move"}],
         "scripts": [{"class": ")" + std::string(kind.script) + R"(", "fields": {"pick_up_tool": "pick_up_tool", "pick_out_tool": "pick_out_tool",
           "particles_sparkle": "particles_sparkle", "glu": "glu", "move": "move"}}]}
      ]}
    ]})";
}

class GlueTest : public step_tests::StepTest {
protected:
    // The extra frame lets the scripts start before the bottle is pressed.
    void load(const std::string& json) {
        load_scene(json);
        g.frame();
    }
    engine::GameObject& figure() { return g.obj("glue anm"); }
    bool hint_shown() { return g.obj("glue drag indicator").sprite().enabled; }
    int plays(const std::string& src) { return g.plays(src); }
    // Presses the bottle at its rest and carries it onto the target; answers the time of the frame
    // in which it poured, or -1.
    double carry_to_target(const std::string& bottle = "glue drag") {
        // The press gets a frame of its own before the 0.5 s drag begins. The pointer is not
        // released, so the bottle is still held when this returns, poured or not.
        g.press_object(bottle);
        g.frame();
        g.drag_world({2, 3}, 0.5);
        // The sparkle is the sign of a pour because it sounds in the same frame; its time serves
        // as zero for the timelines.
        return g.time_of("sound", "src", bottle + "/particles_sparkle");
    }
    // Looks at the tool that belongs to this bottle; its motion is disabled in the scene, so
    // enabled means the pour called it.
    bool next_tool_called(const GlueBottle& kind) {
        return g.obj(kind.next_tool).script<mechanics::Obj_Movement>().enabled();
    }
};

// For the tests that need the standard scene, with the usual bottle and the figure as its target;
// the parameter chooses only the script.
class GluePouringTest : public GlueTest, public ::testing::WithParamInterface<GlueBottle> {
protected:
    void load_bottle() { load(glue_scene(GetParam())); }
};

struct TriggerCase {
    const char* about;
    const char* bottle;
    const char* target;
    // The expected outcome, which every check of the test follows: all the effects of a pour
    // appear, or none does.
    bool pours;
};

// Each parameter pairs a bottle with a trigger case, which makes 2 times 4, or 8 tests.
class GlueTriggerTest : public GlueTest, public ::testing::WithParamInterface<std::tuple<GlueBottle, TriggerCase>> {};

TEST_P(GlueTriggerTest, PoursOnlyWhenTheGlueBottleMeetsThePouringFigure) {
    const auto& [kind, c] = GetParam();
    load(glue_scene(kind, c.bottle, c.target));
    // Zero or more is a time in the trace and so a pour; carry_to_target answers -1 when there was
    // none.
    bool poured = carry_to_target(c.bottle) >= 0;
    EXPECT_EQ(poured, c.pours);
    EXPECT_EQ(figure().sprite().enabled, c.pours) << "the pouring figure shows";
    EXPECT_EQ(figure().animator().enabled, c.pours) << "and pours";
    EXPECT_EQ(figure().script<mechanics::glue_rotate>().enabled(), c.pours) << "and tips";
    EXPECT_EQ(g.obj("bowl_schoolglue").animator().enabled, c.pours) << "the glue layer spreads";
    EXPECT_EQ(next_tool_called(kind), c.pours) << kind.next_tool << " comes in";
    EXPECT_EQ(g.obj(c.bottle).sprite().enabled, !c.pours) << "the carried bottle hides";
    EXPECT_EQ(plays(std::string(c.bottle) + "/glu"), c.pours ? 1 : 0);
    // Read while the pointer is still down. After a release the hint would be off in either case
    // and would tell nothing.
    EXPECT_EQ(hint_shown(), !c.pours) << "the hint shows while the unpoured bottle is carried";
}

// Both names must match exactly. In the case that changes only a capital letter, the real figure
// is also in the scene, far away, so the bottle's lookups succeed and just the object it meets is
// wrong.
INSTANTIATE_TEST_SUITE_P(
    Names, GlueTriggerTest,
    ::testing::Combine(kBottles,
                       ::testing::Values(TriggerCase{"glue_bottle_on_pouring_figure", "glue drag", "glue anm", true},
                                         TriggerCase{"glue_bottle_on_something_else", "glue drag", "bowl", false},
                                         TriggerCase{"name_differs_only_in_case", "glue drag", "Glue anm", false},
                                         TriggerCase{"another_bottle_on_pouring_figure", "glue bottle", "glue anm", false})),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).script) + "_" + std::get<1>(info.param).about;
    });

TEST_P(GluePouringTest, PoursOnceOnly) {
    load_bottle();
    ASSERT_GE(carry_to_target(), 0);
    // Away from the figure and back onto it, still without a release: a second meeting that must
    // not pour.
    g.drag_world({-3, -3}, 0.3);
    g.drag_world({2, 3}, 0.3);
    EXPECT_EQ(plays("glue drag/particles_sparkle"), 1) << "both colliders are off after the pour";
    EXPECT_FALSE(g.obj("glue drag").collider().enabled);
    EXPECT_FALSE(figure().collider().enabled);
}

TEST_P(GluePouringTest, ReleasedBeforeThePourItGoesBackToItsShelfWithAPutDownSound) {
    load_bottle();
    g.press_object("glue drag");
    g.frame();
    // At (0, 1) the bottle's unit box ends at x 0.5 and the figure's begins at 1.5, so they do not
    // touch and no pour can start.
    g.drag_world({0, 1}, 0.2);
    ASSERT_TRUE(hint_shown());
    g.release();
    g.frame();
    engine::Transform& t = g.obj("glue drag").transform();
    EXPECT_EQ(t.local_position(), (engine::Vec3{-2.15f, -2.03f, 0})) << "its rest is local to the shelf";
    // The local -2.15 plus the shelf's 1 gives -1.15. Checking both positions shows that the
    // bottle returned to its shelf and that the shelf itself did not move.
    EXPECT_NEAR(t.position().x, -1.15f, 1e-5);
    EXPECT_FALSE(hint_shown());
    EXPECT_EQ(plays("glue drag/pick_up_tool"), 1);
    EXPECT_EQ(plays("glue drag/pick_out_tool"), 1);
}

TEST_P(GluePouringTest, TheHiddenBottleGoesBackSilentlyAndShowsItsHintAgainOnlyAfterThePour) {
    load_bottle();
    double t0 = carry_to_target();
    ASSERT_GE(t0, 0);
    // Held on after the pour: it follows the pointer unseen, and the hint stays off while pouring.
    g.drag_world({-2, 2}, 1.0);
    // The bottle is hidden and its collider is off, but the drag that began before the pour goes
    // on until the release.
    EXPECT_NEAR(g.obj("glue drag").transform().position().x, -2, 1e-3);
    EXPECT_FALSE(hint_shown());
    // The pour animation ends at 5.8 s; from the next drag frame the hint is back.
    double back = g.first_frame_when([&] {
        // The pointer is placed anew before each polled frame, so a drag is there to show the hint
        // as soon as the pour has ended.
        g.move_world({-2, 2.01f});
        return hint_shown();
    });
    expect_on_time(back, t0, 5.8);
    g.release();
    g.frame();
    EXPECT_FALSE(hint_shown());
    // The put-down still returns the bottle to its rest after the hint has come back; only the
    // sound is left out.
    EXPECT_EQ(g.obj("glue drag").transform().local_position(), (engine::Vec3{-2.15f, -2.03f, 0}));
    EXPECT_EQ(plays("glue drag/pick_out_tool"), 0) << "a hidden bottle is put down silently";
}

// Here the release falls within the 5.8 s of the pour, whereas the test before lets go after it.
TEST_P(GluePouringTest, ReleasedRightAfterThePourItIsSilentToo) {
    load_bottle();
    ASSERT_GE(carry_to_target(), 0);
    g.release();
    g.frame();
    EXPECT_EQ(plays("glue drag/pick_out_tool"), 0);
    EXPECT_FALSE(hint_shown());
}

TEST_P(GluePouringTest, AfterThePourTheStreamStopsAt4_5TheFigureLeavesAt5_8AndTheBottleSoundsAt6_5) {
    load_bottle();
    double t0 = carry_to_target();
    ASSERT_GE(t0, 0);
    g.release();
    // The release does not move the zero point: everything below is timed from the pour, to which
    // the pouring sound is tied as well.
    EXPECT_EQ(g.time_of("sound", "src", "glue drag/glu"), t0) << "pouring sound with the sparkle";

    engine::GameObject& stream = g.obj("glue fall leyer");
    // The scene already shows this layer at the start, so the check makes sure that the wait below
    // sees it go off and does not succeed at once.
    ASSERT_TRUE(stream.sprite().enabled);
    expect_on_time(g.first_frame_when([&] { return !stream.sprite().enabled; }), t0, 4.5);
    // The source has a play record as well as a stop, so the records are searched by their
    // operation. If there were several stops the last would be kept; with none the pointer stays
    // null and the assertion ends the test before it is read.
    const engine::TraceRecorder::Record* stop = nullptr;
    for (auto* r : g.trace.all("sound", "src", "glue drag/glu"))
        if (r->get("op") == "stop") stop = r;
    ASSERT_NE(stop, nullptr);
    // The pouring sound loops, so it would run on without this stop, which comes at the same 4.5 s
    // as the stream's end.
    expect_on_time(stop->t, t0, 4.5);

    auto& leave = figure().script<mechanics::Obj_Movement>();
    // The wait ends in the very frame in which the figure's animation goes off, so the check on
    // its leaving motion is made in that same frame.
    double off = g.first_frame_when([&] { return !figure().animator().enabled; });
    expect_on_time(off, t0, 5.8);
    EXPECT_TRUE(leave.enabled()) << "the figure starts to leave as its pour ends";

    // From 5.8 s this runs on to about 6.8 s, past the last sound at 6.5 s, whose time is then
    // read back from the trace.
    g.run_for(1.0);
    expect_on_time(g.time_of("sound", "src", "glue drag/move"), t0, 6.5);
}

// Runs each of the pouring tests once for either bottle, with the script's name as the suffix.
INSTANTIATE_TEST_SUITE_P(Bottles, GluePouringTest, kBottles, bottle_name);

}  // namespace
