// Stirring the cup, played with the pointer: the spoon kept over the cup, the stirs counted on
// entering the stir area, the powder fading a tenth a stir, the 10th stir that finishes the borax
// water, and what follows it second by second.
#include <string>

#include "mechanics/motion_scripts.hpp"
#include "tests/support/step_test.hpp"

namespace {

using namespace step_tests;

// The area is 0.4 wide around (0.3, 2.6), so it spans x 0.1 to 0.5 and y 2.4 to 2.8. The spoon's
// 0.2 box here reaches only x -0.2 and y 2.0, so the two do not touch and the next stroke is a new
// entry.
constexpr engine::Vec2 kAway{-0.3f, 1.9f};     // beside the stir area, inside the rectangle
// The centre of the area, also inside the rectangle that limits the spoon, so the spoon reaches it
// without being held back.
constexpr engine::Vec2 kInCup{0.3f, 2.6f};     // on the stir area

// The defaults make a scene in which stirring works; a test replaces just the field it is about.
struct StirScene {
    std::string spoon_name = "spoon mixing";
    std::string area_name = "whater decrease alpha coll";
    std::string spoon_at = "[-0.3, 1.9, 0]";
    std::string entry = still("Obj_Movement");  // the motion that brings the spoon in
};

// Writes the objects that the spoon's script acts on or looks up. The flash, the stir effect and
// the finished water start inactive, so finding one active means that the script switched it on.
std::string stir_scene(const StirScene& s) {
    std::string scene = R"(
      {"name": ")" + s.area_name + R"(", "position": [0.3, 2.6, 0], "collider": {"size": [0.4, 0.4]}},
      {"name": "powder cup mix anm 1", "sprite": {"color": [1, 1, 1, 1]}},
      {"name": "cup", "scripts": [)" + still("cupmove_after_mixing_brox") + R"(]},
      {"name": "corn", "scripts": [)" + still("Obj_Movement") + R"(]},
      {"name": "spoon2", "scripts": [)" + still("Obj_Movement") + R"(]},
      {"name": "flash", "active": false, "sprite": {}},
      {"name": "stir effect", "active": false, "particles": {}},
      {"name": "finished water", "active": false, "sprite": {}},
      {"name": ")" + s.spoon_name + R"(", "position": )" + s.spoon_at + R"(, "sprite": {}, "collider": {"size": [0.2, 0.2]},
       "audio": [{"id": "pick"}, {"id": "mix"}, {"id": "enter"}, {"id": "level"}, {"id": "move2"}],
       "scripts": [
         {"class": "spoon_mixing", "fields": {"fade_layer": "flash", "mixing_water_particle": "stir effect",
           "complete_mix_water": "finished water", "spoon_snd": "pick", "mixingsnd": "mix",
           "tool_enter_move": "enter", "level": "level", "move2": "move2"}},
         )" + still("spoonmove_aftermixing") + ", " + s.entry + R"(]})";
    // A spoon under another name leaves the usual name free, so a stand-by object takes it. It can
    // be found by name, but it has no collider and no stirring script and so cannot stir.
    if (s.spoon_name != "spoon mixing")
        scene += R"(, {"name": "spoon mixing", "scripts": [)" + still("spoonmove_aftermixing") + "]}";
    return scene;
}

class CupStirringTest : public StepTest {
protected:
    // The one frame after loading lets the scripts start before the pointer touches anything.
    void load_cup(const StirScene& s = {}) {
        load(stir_scene(s));
        g.frame();
    }
    float powder_alpha() { return obj("powder cup mix anm 1").sprite().color.a; }
    // Needs all five results of the last stir at once: the spoon's, the cup's, the box's and the
    // scoop's motions switched on, and the finished water showing.
    bool finished() {
        return script_on<mechanics::spoonmove_aftermixing>("spoon mixing") &&
               script_on<mechanics::cupmove_after_mixing_brox>("cup") && script_on<mechanics::Obj_Movement>("corn") &&
               script_on<mechanics::Obj_Movement>("spoon2") && active("finished water");
    }
    // Picks the spoon up and stirs: each stroke into the stir area and out again is one stir.
    void stir(int stirs, const std::string& spoon = "spoon mixing") {
        // One press serves for all the strokes and there is no release, so callers can stir
        // further or let go themselves.
        press(spoon);
        for (int i = 0; i < stirs; ++i) {
            // Only the way in counts. The way out is needed all the same, since a spoon that
            // stayed in the area could not enter it again.
            drag_to(kInCup, 0.1);
            drag_to(kAway, 0.1);
        }
    }
};

struct ClampCase {
    const char* about;
    // Where the pointer goes, which may lie far outside the rectangle; the next field is where the
    // spoon must end up.
    engine::Vec2 finger;
    engine::Vec3 spoon;
};

class StirClampTest : public CupStirringTest, public ::testing::WithParamInterface<ClampCase> {};

// The spoon stays in -0.5 <= x <= 1.13, 1.73 <= y <= 3 at depth 0, wherever the finger goes.
TEST_P(StirClampTest, TheDraggedSpoonStaysOverTheCup) {
    const ClampCase& c = GetParam();
    load_cup();
    press("spoon mixing");
    drag_to(c.finger);
    expect_near(at("spoon mixing"), c.spoon, 1e-3f);
    // Depth is compared exactly, apart from the 1e-3 tolerance that the position as a whole is
    // given.
    EXPECT_EQ(at("spoon mixing").z, 0);
    EXPECT_TRUE(active("stir effect"));
    release();
    // Letting go does not send the spoon back to where it was picked up, unlike the cornstarch
    // tools.
    expect_near(at("spoon mixing"), c.spoon, 1e-3f);
    EXPECT_FALSE(active("stir effect"));
}

// The two axes are limited separately: in right_only, x 3 is cut to 1.13 while y 2.5 passes
// unchanged. The inside case shows that a point within both ranges is left alone.
INSTANTIATE_TEST_SUITE_P(
    Rectangle, StirClampTest,
    ::testing::Values(ClampCase{"top_right", {4, 7}, {1.13f, 3, 0}}, ClampCase{"bottom_left", {-4, -7}, {-0.5f, 1.73f, 0}},
                      ClampCase{"right_only", {3, 2.5f}, {1.13f, 2.5f, 0}}, ClampCase{"inside", {0.5f, 2}, {0.5f, 2, 0}}),
    [](const auto& info) { return std::string(info.param.about); });

TEST_F(CupStirringTest, LettingGoLeavesTheSpoonWhereItIsAndCutsTheStirSound) {
    load_cup();
    stir(1);
    ASSERT_EQ(ops("spoon mixing/mix"), 1);
    // The place is noted before the release, so the check does not depend on where the stroke
    // ended.
    const engine::Vec3 there = at("spoon mixing");
    release();
    EXPECT_EQ(at("spoon mixing"), there);
    EXPECT_EQ(ops("spoon mixing/mix", "stop"), 1) << "the stir sound was still playing";
    EXPECT_EQ(ops("spoon mixing/pick"), 1);
}

struct StirCase {
    int stirs;
    bool finished;
    float alpha;  // 1 and that many steps of -0.1, each in single precision
};

class StirCountTest : public CupStirringTest, public ::testing::WithParamInterface<StirCase> {};

// The cases lie on both sides of the limit: after 9 stirs nothing is finished and the spoon still
// has its collider, and the 10th changes both at once.
TEST_P(StirCountTest, TheTenthStirFinishesTheBoraxWater) {
    const StirCase& c = GetParam();
    load_cup();
    stir(c.stirs);
    EXPECT_EQ(ops("spoon mixing/mix"), c.stirs);
    // Compared exactly, so the expected values carry the rounding of repeated subtraction: nine
    // steps of 0.1 from 1 leave 0.099999927, not 0.1. Computing the alpha in one multiplication
    // could give another last digit and fail here.
    EXPECT_EQ(powder_alpha(), c.alpha);
    EXPECT_EQ(finished(), c.finished);
    EXPECT_EQ(collider_on("spoon mixing"), !c.finished);
    EXPECT_EQ(ops("spoon mixing/enter"), c.finished ? 1 : 0);
}

// After the 10th step the powder is just below 0: fully transparent.
INSTANTIATE_TEST_SUITE_P(Stirs, StirCountTest,
                         ::testing::Values(StirCase{1, false, 0.9f}, StirCase{9, false, 0.099999927f},
                                           StirCase{10, true, -7.4505806e-08f}),
                         [](const auto& info) { return std::to_string(info.param.stirs); });

TEST_F(CupStirringTest, AfterTheTenthStirNothingMoreCountsAndTheSpoonCannotBePickedUp) {
    load_cup();
    stir(10);
    // The spoon is still held from the tenth stir, so the three extra strokes really carry the
    // pointer through the area.
    const float alpha = powder_alpha();
    for (int i = 0; i < 3; ++i) {
        drag_to(kInCup, 0.1);
        drag_to(kAway, 0.1);
    }
    release();
    EXPECT_EQ(ops("spoon mixing/mix"), 10);
    EXPECT_EQ(powder_alpha(), alpha);
    press("spoon mixing");
    release();
    // The one pick sound is from the press before the first stir; the press after the release adds
    // none, as the collider is off.
    EXPECT_EQ(ops("spoon mixing/pick"), 1);
}

TEST_F(CupStirringTest, AnEntryWhileTheSpoonIsCarriedInCountsToo) {
    // No pointer is used. The entry motion takes the spoon from (-3, -2) to the centre of the stir
    // area in 0.5 s, and this single arrival plays the sound and fades the powder from 1 to about
    // 0.9.
    load_cup({.spoon_at = "[-3, -2, 0]", .entry = move("Obj_Movement", 0.3f, 2.6f, 0.5f, 0, true)});
    g.run_for(1);
    EXPECT_EQ(ops("spoon mixing/mix"), 1);
    EXPECT_NEAR(powder_alpha(), 0.9f, 1e-6f);
}

struct NameCase {
    const char* about;
    const char* spoon;
    const char* area;
};

class StirNameTest : public CupStirringTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(StirNameTest, OnlyTheNamedSpoonInTheNamedAreaStirs) {
    const NameCase& c = GetParam();
    // With the area under another name, a lookup of the usual one finds nothing. That is tolerated
    // for this case alone; in the other, a missing object still counts as an error.
    allow_missing = std::string(c.area) != "whater decrease alpha coll";
    load_cup({.spoon_name = c.spoon, .area_name = c.area});
    stir(2, c.spoon);
    EXPECT_EQ(ops(std::string(c.spoon) + "/mix"), 0);
    EXPECT_EQ(powder_alpha(), 1.0f);
}

// The second area name differs by a single letter, water for whater, so the odd spelling is part
// of the rule: correcting it in one place only would stop the stirring.
INSTANTIATE_TEST_SUITE_P(Names, StirNameTest,
                         ::testing::Values(NameCase{"another_spoon", "stirring spoon", "whater decrease alpha coll"},
                                           NameCase{"another_area", "spoon mixing", "water decrease alpha coll"}),
                         [](const auto& info) { return std::string(info.param.about); });

TEST_F(CupStirringTest, TheFinishedMixFollowsItsTimeline) {
    load_cup();
    stir(10);
    release();
    // The enter sound is played by the tenth stir itself, which makes its time the zero point for
    // the whole timeline.
    const double t0 = g.time_of("sound", "src", "spoon mixing/enter");
    ASSERT_GT(t0, 0);
    EXPECT_EQ(plays_at("spoon mixing/mix").back(), t0) << "the 10th stir sound plays with it";
    // Below 0 means not seen yet. Each time is written once, at the first frame that shows the
    // change, and a change that does not come leaves -1, which then fails its timing check.
    double sprite_off = -1, flash_on = -1, flash_off = -1;
    // All three changes are watched in one pass because frames cannot be run again. The limit of
    // 10.5 s leaves half a second after the last one, due at 10 s.
    while (g.next_time() < t0 + 10.5) {
        g.frame();
        if (sprite_off < 0 && !sprite_on("spoon mixing")) sprite_off = g.last_time();
        if (flash_on < 0 && active("flash")) flash_on = g.last_time();
        // The flash starts inactive, so its going off is looked for only once it has been seen on;
        // otherwise the first frame would count.
        if (flash_on > 0 && flash_off < 0 && !active("flash")) flash_off = g.last_time();
    }
    expect_on_time(sprite_off, t0, 1, g.fps());
    ASSERT_EQ(plays_at("spoon mixing/level").size(), 1u);
    expect_on_time(plays_at("spoon mixing/level")[0], t0, 1.5, g.fps());
    expect_on_time(flash_on, t0, 2, g.fps());
    ASSERT_EQ(plays_at("spoon mixing/move2").size(), 1u);
    expect_on_time(plays_at("spoon mixing/move2")[0], t0, 5.5, g.fps());
    expect_on_time(flash_off, t0, 10, g.fps());
}

}  // namespace
