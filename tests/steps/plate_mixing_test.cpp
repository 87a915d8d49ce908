// Recipe 2's mixing spoon, rubbed across the plate with the pointer: the plain stage's three
// pictures and its end that brings in the bottles, the colour stage's nine pictures of the chosen
// colour and its end that leads out of the scene, the mixing sound, and which releases sound.
#include <string>

#include "mechanics/motion_scripts.hpp"
#include "steps/toothpaste_colour/chamach_drag_scene_2.hpp"
#include "steps/toothpaste_colour/colour_family.hpp"
#include "tests/support/step_test.hpp"
#include "tests/steps/colour_family_print.hpp"

namespace {

using namespace step_tests;
using toothpaste_colour::Colour;
using toothpaste_colour::kFamily;
using toothpaste_colour::kStages;

// The plate's window is -1.127 < x < 0.645, 1.5 < y < 3.2. The rub strips lie across its middle, so
// that each stroke from one side to the other is one entry; the glue layer lies outside the
// window, to be touched on its own.
constexpr engine::Vec2 kLeft{-0.8f, 2.3f};
// The spoon's box and the strips' boxes are both 0.2 wide, so they touch while the spoon's x is
// between -0.44 and -0.04. At -0.8 and at 0.4 the spoon is clear of them, so each stroke ends off
// the strips and the next one enters them anew.
constexpr engine::Vec2 kRight{0.4f, 2.3f};
constexpr engine::Vec2 kGlue{-2.5f, 2.3f};
// Past the window both ways: 2.5 is right of 0.645, and -2 is below 1.5.
constexpr engine::Vec2 kOutside{2.5f, -2};
constexpr float kRub = -0.24f;  // the strips' middle
constexpr engine::Vec3 kSpoonAway{3, -3, 0};

// The scene text and the checks both take a picture's name from here, so they cannot drift apart.
// The colour named yellow with k = 8 gives "yellow 8".
std::string stage(const Colour& c, std::size_t k) { return std::string(c.name) + " " + std::to_string(k); }
std::string puddle(const Colour& c) { return std::string(c.name) + " puddle"; }

// The flag is the starting state of the tube's toothpaste_moveout script. The spoon's level and
// move sounds after the plain stage depend on it, while the bottles come in either way.
std::string plate_scene(bool tube_sent_away = true) {
    std::string colour_objects, colour_fields;
    for (const Colour& c : kFamily) {
        for (std::size_t k = 0; k < kStages; ++k) {
            // Each object entry ends with a comma because more objects always follow it in the
            // finished text; each field entry below starts with one because it is appended after
            // the LoadingBar field.
            colour_objects += R"({"name": ")" + stage(c, k) + R"(", "active": false, "sprite": {}, "animation": {"enabled": false}},)";
            colour_fields += R"(, "bowl_)" + std::string(c.name) + "_mix" + std::to_string(k) + R"(": ")" + stage(c, k) + R"(")";
        }
        // The pouring figure starts with its animation off, since a running one is what marks its
        // colour as poured; see choose().
        colour_objects += R"({"name": ")" + puddle(c) + R"("},
          {"name": ")" + std::string(c.pouring_figure) + R"(", "animation": {"enabled": false}},
          {"name": ")" + std::string(c.bottle) + R"(", "scripts": [)" + still("Obj_Movement") + "]},";
        colour_fields += R"(, "dip2_)" + std::string(c.name) + R"(": ")" + puddle(c) + R"(")";
    }
    // The plain strip and the colour strip have the same place and size, so a stroke crosses both,
    // and only the script's stage decides which count grows. The mixsound_collider zone is far
    // wider, x from -1.09 to 0.61, so it holds both ends of a stroke and the spoon does not leave
    // it while rubbing.
    return colour_objects + R"(
      {"name": "bowl_schoolglue", "position": [-2.5, 2.3, 0], "collider": {"size": [0.6, 0.6]}},
      {"name": "bowl_toothpaste", "sprite": {}},
      {"name": "bowl_water", "sprite": {}},
      {"name": "bowl_mix_collider", "position": [-0.24, 2.3, 0], "collider": {"size": [0.2, 0.6]}},
      {"name": "bowl_color_mix_collider", "position": [-0.24, 2.3, 0], "collider": {"size": [0.2, 0.6]}},
      {"name": "mixsound_collider", "position": [-0.24, 2.35, 0], "collider": {"size": [1.7, 1.6], "enabled": false}},
      {"name": "bowl_mix0", "active": false, "animation": {"enabled": false}},
      {"name": "bowl_mix1", "active": false, "animation": {"enabled": false}},
      {"name": "bowl_mix2", "active": false, "animation": {"enabled": false}},
      {"name": "flash 1", "active": false},
      {"name": "flash 2", "active": false},
      {"name": "loading bar", "active": false},
      {"name": "toothpaste-1", "scripts": [)" + still("toothpaste_moveout", tube_sent_away) + R"(]},
      {"name": "chamach1", "position": [3, -3, 0], "sprite": {}, "collider": {"size": [0.2, 0.2]},
       "audio": [{"id": "select"}, {"id": "down"}, {"id": "glu"}, {"id": "move2"}, {"id": "level"}, {"id": "move"}],
       "scripts": [
         {"class": "chamach_drag_scene_2", "fields": {"chamch_select": "select", "pick_out_tool": "down", "glu": "glu",
           "move2": "move2", "levelsnd": "level", "spoon_or_plate_move": "move", "bowl_mix0": "bowl_mix0",
           "bowl_mix1": "bowl_mix1", "bowl_mix2": "bowl_mix2", "bowl_schoolglue": "bowl_schoolglue",
           "fade_layer1": "flash 1", "fade_layer2": "flash 2", "LoadingBar": "loading bar")" + colour_fields + R"(}},
         )" + still("Obj_Movement", true) + ", " + still("chamach1_after_mix") + ", " + still("chamach_in_for_color_mix") +
           ", " + still("chamach1_again_after_mix") + R"(]}
    )";
}

class PlateMixingTest : public StepTest {
protected:
    void SetUp() override {
        load(plate_scene());
        // One frame runs before any press, so the scripts have started by the time a test looks at
        // the scene or moves the pointer.
        g.frame();
    }
    toothpaste_colour::chamach_drag_scene_2& mixer() {
        // Looked up afresh on each call, so it still finds the right script after a test has
        // loaded the scene a second time.
        return obj("chamach1").script<toothpaste_colour::chamach_drag_scene_2>();
    }
    template <class Motion>
    bool spoon_motion_on() { return script_on<Motion>("chamach1"); }
    void grab() {
        // From kSpoonAway the straight way to kLeft passes under the strips: at x = -0.44 it is at
        // y = 1.8, and the boxes touch only from 1.9 up. Such a grab therefore adds no rub. After
        // an odd number of strokes the spoon lies at kRight instead, and the way to kLeft crosses
        // the strips.
        press("chamach1");
        g.drag_world(kLeft, 0.2);
    }
    void touch_glue() {
        // The way out and back runs left of the strips, so it adds no rub. It ends at kLeft again,
        // where rub() can start.
        g.drag_world(kGlue, 0.2);
        g.drag_world(kLeft, 0.2);
    }
    // Strokes across the rub strips, each one entry, from whichever side the spoon is on.
    void rub(int strokes) {
        // The side is read from the spoon before each stroke, not counted, so calls can follow
        // each other: after rub(7) the spoon is on the right, and rub(1) goes left.
        for (int i = 0; i < strokes; ++i) g.drag_world(at("chamach1").x < kRub ? kRight : kLeft, 0.1);
    }
    // The plain stage done and let go of, as the child leaves it; the spoon is then away from the
    // plate, where its leaving motion (kept still here) would have taken it.
    void finish_plain_stage() {
        grab();
        touch_glue();
        rub(26);
        release();
        // The 26th rub stops the spoon beside or on the strips. Moving it away by hand lets the
        // next grab come in under them, so the colour count starts from zero rubs.
        obj("chamach1").transform().set_position(kSpoonAway);
        g.frame();
    }
    // A colour poured: its pouring figure animates, and the bottle hands the spoon back.
    void choose(const Colour& c) {
        // These three lines stand in for a whole pour. The running figure tells the mixer which
        // colour was chosen; the collider and the leaving motion undo what the 26th rub did to the
        // spoon, without which it could not be pressed again.
        obj(c.pouring_figure).animator().enabled = true;
        obj("chamach1").collider().enabled = true;
        obj("chamach1").script<mechanics::chamach1_after_mix>().set_enabled(false);
    }
    // Only this one of the colour's pictures is shown.
    void expect_only_stage(const Colour& c, std::size_t shown) {
        // Pictures 1 to 8 are judged by whether their object is active, but picture 0 by its
        // sprite, because it is put away by hiding the sprite. Checking its object instead would
        // ask a different question.
        for (std::size_t k = 1; k < kStages; ++k) EXPECT_EQ(active(stage(c, k)), k == shown) << stage(c, k);
        EXPECT_EQ(sprite_on(stage(c, 0)), shown == 0) << stage(c, 0);
    }
};

struct PlainCase {
    int rubs;
    const char* shown;
};

// The parameter is added to the shared fixture, so every case loads its own scene and no rub count
// carries over from one case to the next.
class PlainStageTest : public PlateMixingTest, public ::testing::WithParamInterface<PlainCase> {};

TEST_P(PlainStageTest, TheMixtureChangesAtTheTenthAndTwentiethRubAndTheTwentySixthSendsTheSpoonAway) {
    const PlainCase& c = GetParam();
    grab();
    touch_glue();
    ASSERT_TRUE(active("bowl_mix0")) << "the glue layer's first touch shows the first stage";
    EXPECT_FALSE(active("bowl_schoolglue"));
    EXPECT_FALSE(sprite_on("bowl_toothpaste"));
    EXPECT_FALSE(sprite_on("bowl_water"));
    rub(c.rubs);
    EXPECT_EQ(mixer().count, c.rubs);
    // All three are checked, not just the expected one, so a picture left showing under its
    // successor fails too.
    for (const char* picture : {"bowl_mix0", "bowl_mix1", "bowl_mix2"})
        EXPECT_EQ(active(picture), std::string(picture) == c.shown) << picture;
    // At 26 the spoon and the strip both lose their colliders and the spoon's motion script
    // changes over; at 25 none of this may have happened yet.
    const bool finished = c.rubs == 26;
    EXPECT_EQ(collider_on("chamach1"), !finished);
    EXPECT_EQ(collider_on("bowl_mix_collider"), !finished);
    EXPECT_EQ(spoon_motion_on<mechanics::chamach1_after_mix>(), finished);
    EXPECT_EQ(spoon_motion_on<mechanics::Obj_Movement>(), !finished);
    EXPECT_EQ(ops("chamach1/move2"), finished ? 1 : 0);
    EXPECT_EQ(mixer().color_count, 0) << "the colour strip counts nothing before a colour is poured";
}

// The cases stand in pairs on either side of each change: 9 and 10, 19 and 20, 25 and 26. A
// threshold moved by one rub in either direction fails one of them.
INSTANTIATE_TEST_SUITE_P(Thresholds, PlainStageTest,
                         ::testing::Values(PlainCase{9, "bowl_mix0"}, PlainCase{10, "bowl_mix1"}, PlainCase{19, "bowl_mix1"},
                                           PlainCase{20, "bowl_mix2"}, PlainCase{25, "bowl_mix2"}, PlainCase{26, "bowl_mix2"}),
                         [](const auto& info) { return std::to_string(info.param.rubs) + "_rubs"; });

TEST_F(PlateMixingTest, ThePlainStageEndsWithTheFlashTheBottlesAndTheLevelSound) {
    grab();
    touch_glue();
    rub(26);
    // The move2 sound marks the moment of the 26th rub, and every later time in this test is
    // measured from it.
    const double t0 = g.time_of("sound", "src", "chamach1/move2");
    ASSERT_GE(t0, 0);
    EXPECT_FALSE(obj("chamach1").find_audio("glu")->playing()) << "the mixing sound stops";
    release();
    EXPECT_EQ(ops("chamach1/down"), 0) << "the release after the 26th rub is silent";
    // Each wait runs the game on from where the last one ended, so these checks must stay in order
    // of time. The limits cover the gaps, not the totals: 0.4 s to the level sound, 3.0 s more to
    // the move sound, 4.6 s more until the flash goes.
    expect_on_time(run_until_true([&] { return active("flash 1"); }, 3), t0, 2.0);
    for (const Colour& c : kFamily) EXPECT_TRUE(script_on<mechanics::Obj_Movement>(c.bottle)) << c.bottle;
    expect_on_time(run_until_true([&] { return ops("chamach1/level") > 0; }, 1), t0, 2.4);
    expect_on_time(run_until_true([&] { return ops("chamach1/move") > 0; }, 4), t0, 5.4);
    expect_on_time(run_until_true([&] { return !active("flash 1"); }, 6), t0, 10.0);
}

// Sent away after the plain stage, the spoon no longer follows the finger that still holds it.
TEST_F(PlateMixingTest, StillHeldAfterThe26thRubTheSpoonIgnoresTheFinger) {
    grab();
    touch_glue();
    rub(26);
    const engine::Vec3 sent_away_at = at("chamach1");
    g.drag_world(kOutside, 0.5);
    // Exact equality holds because the leaving motion is kept still in this scene, so only the
    // finger could have moved the spoon.
    EXPECT_EQ(at("chamach1"), sent_away_at);
    release();
    EXPECT_EQ(ops("chamach1/down"), 0);
    EXPECT_TRUE(sprite_on("chamach1")) << "let go, it shows its own picture again";
}

TEST_F(PlateMixingTest, WithTheTubeNotYetSentAwayThePlainStageEndsWithoutTheLevelSound) {
    load(plate_scene(false));
    g.frame();
    finish_plain_stage();
    // Six seconds reach past both sounds of the usual ending, due 2.4 s and 5.4 s after the last
    // rub.
    g.run_for(6);
    EXPECT_EQ(ops("chamach1/level"), 0);
    EXPECT_EQ(ops("chamach1/move"), 0);
    EXPECT_TRUE(script_on<mechanics::Obj_Movement>(kFamily[0].bottle)) << "the bottles come in all the same";
}

TEST_F(PlateMixingTest, EveryReleaseButTheOneAfterThe26thRubPlaysThePutDownSound) {
    grab();
    release();
    grab();
    touch_glue();
    rub(25);
    release();
    // One for the release before the glue was touched and one for the release after 25 rubs. The
    // total stays at 2 through the silent release and reaches 3 in the colour stage.
    EXPECT_EQ(ops("chamach1/down"), 2);
    grab();
    rub(1);
    release();
    EXPECT_EQ(ops("chamach1/down"), 2);
    choose(kFamily[0]);
    grab();
    release();
    EXPECT_EQ(ops("chamach1/down"), 3) << "the colour stage's releases sound again";
}

TEST_F(PlateMixingTest, TheMixingSoundStartsOnTheFirstEntryAfterEachPressAndStopsOnRelease) {
    EXPECT_FALSE(collider_on("mixsound_collider"));
    grab();
    EXPECT_EQ(ops("chamach1/glu"), 1);
    EXPECT_TRUE(obj("chamach1").find_audio("glu")->loop());
    EXPECT_FALSE(collider_on("mixsound_collider")) << "disarmed on entry";
    // These strokes run between -0.8 and 0.4, inside the sound zone, and the zone is off by now
    // anyway.
    rub(3);
    EXPECT_EQ(ops("chamach1/glu"), 1) << "once a press";
    release();
    EXPECT_EQ(ops("chamach1/glu", "stop"), 1);
    EXPECT_FALSE(obj("chamach1").find_audio("glu")->loop());
    // The spoon already lies inside the zone here, at kRight after three strokes, so the second
    // start shows that a new press counts as a new entry even though the spoon never left.
    grab();
    EXPECT_EQ(ops("chamach1/glu"), 2);
}

TEST_F(PlateMixingTest, OutsideThePlateTheSpoonMovesButNoPictureStartsMovingUntilItComesBack) {
    grab();
    touch_glue();
    EXPECT_TRUE(animating("bowl_mix0"));
    EXPECT_FALSE(sprite_on("chamach1")) << "hidden while held";
    g.drag_world(kOutside, 0.3);
    EXPECT_TRUE(animating("bowl_mix0")) << "outside the plate it is neither started nor stopped";
    release();
    EXPECT_FALSE(animating("bowl_mix0"));
    EXPECT_TRUE(sprite_on("chamach1"));
    EXPECT_EQ(at("chamach1").x, kOutside.x) << "no rest position: it stays where it is let go";
    press("chamach1");
    // From y = -2 to -1 the spoon moves, but at x = 2.5 it stays outside the window all the way.
    g.drag_world({2.5f, -1}, 0.2);
    EXPECT_FALSE(animating("bowl_mix0"));
}

class ColourStageTest : public PlateMixingTest, public ::testing::WithParamInterface<Colour> {};

TEST_P(ColourStageTest, TheChosenColourRunsThroughItsNinePicturesOneEveryEightRubs) {
    const Colour& c = GetParam();
    finish_plain_stage();
    choose(c);
    grab();
    EXPECT_FALSE(active("bowl_mix2")) << "the plain mixture gives way";
    EXPECT_TRUE(active(stage(c, 0)));
    EXPECT_TRUE(animating(stage(c, 0)));
    EXPECT_FALSE(active(puddle(c))) << "the first picture has the puddle in it";
    for (const Colour& other : kFamily) {
        // The chosen colour's own first picture is showing, so it is left out of the check on the
        // others.
        if (other.name == c.name) continue;
        EXPECT_FALSE(active(stage(other, 0))) << other.name;
    }
    // Starts at 1 because the grab already shows picture 0. Seven strokes must change nothing and
    // the eighth must: picture 1 comes at 8 rubs, picture 2 at 16 and picture 8 at 64.
    for (std::size_t k = 1; k < kStages; ++k) {
        rub(7);
        expect_only_stage(c, k - 1);
        rub(1);
        EXPECT_EQ(mixer().color_count, int(8 * k));
        expect_only_stage(c, k);
    }
    EXPECT_EQ(mixer().count, 26) << "the plain strip counts nothing more";
}

TEST_P(ColourStageTest, The64thRubSendsTheSpoonAwayFlashesUnlessYellowAndLeadsOut2_3SecondsLater) {
    const Colour& c = GetParam();
    finish_plain_stage();
    choose(c);
    grab();
    rub(64);
    // The ninth picture appears with the 64th rub, so its activation gives the time from which the
    // way out is measured.
    const double t0 = g.time_of("active", "obj", stage(c, 8));
    EXPECT_FALSE(collider_on("chamach1"));
    EXPECT_FALSE(spoon_motion_on<mechanics::chamach_in_for_color_mix>());
    EXPECT_TRUE(spoon_motion_on<mechanics::chamach1_again_after_mix>());
    EXPECT_EQ(active("flash 2"), c.name != "yellow");
    EXPECT_FALSE(animating(stage(c, 8))) << "the finished slime does not move";
    release();
    // The release that ended the plain stage was silent, so this single sound can only be the
    // present one.
    EXPECT_EQ(ops("chamach1/down"), 1) << "let go after its last rub, the spoon sounds";
    expect_on_time(run_until_true([&] { return active("loading bar"); }, 3), t0, 2.3);
    // The text is matched whole, with its closing space.
    EXPECT_EQ(g.count("log", "text", "next scene load after 64 rub "), 1);
    EXPECT_EQ(g.time_of("log", "text", "next scene load after 64 rub "), g.time_of("active", "obj", "loading bar"));
}

// The colour's name becomes part of the test's name, so each must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Family, ColourStageTest, ::testing::ValuesIn(kFamily),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlateMixingTest, ColourRubsBeforeAColourIsPouredCountNothing) {
    finish_plain_stage();
    grab();
    rub(20);
    EXPECT_EQ(mixer().color_count, 0);
    for (const Colour& c : kFamily) EXPECT_FALSE(active(stage(c, 0))) << c.name;
    EXPECT_TRUE(active("bowl_mix2"));
}

TEST_F(PlateMixingTest, AColourPictureMovesOnlyWhileTheSpoonIsWorkedInThePlate) {
    finish_plain_stage();
    choose(kFamily[2]);
    grab();
    // Eight rubs bring in picture 1, so the animation is checked on a picture that rubbing brought
    // in, not on the one the grab shows.
    rub(8);
    ASSERT_TRUE(active(stage(kFamily[2], 1)));
    EXPECT_TRUE(animating(stage(kFamily[2], 1)));
    EXPECT_FALSE(sprite_on(stage(kFamily[2], 0))) << "the first picture is put away at the 8th rub";
    release();
    EXPECT_FALSE(animating(stage(kFamily[2], 1)));
}

}  // namespace
