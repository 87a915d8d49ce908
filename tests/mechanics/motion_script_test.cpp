// Motion scripts: one wait, then one request of the tweening facility, seen in how the object moves.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <ostream>
#include <string>
#include <typeindex>

#include "engine/game_object.hpp"
#include "mechanics/motion_scripts.hpp"
#include "tests/support/game_harness.hpp"
#include "tween/ease.hpp"
#include "tween/tween.hpp"

using testing_support::GameHarness;

namespace {

// A scene with "mover" under "holder"; `script` is the JSON of one script entry of "mover".
std::string scene(const std::string& script, const std::string& holder = R"("position": [0, 0, 0])",
                  const std::string& mover = R"("position": [0, 0, 5])") {
    // The holder and mover strings are pasted in as bare JSON members, so they need no braces or
    // trailing comma. The mover is a child, so its position is relative to the holder: with the
    // holder at (1, 2, 0) and the mover at (3, 4, 5) it starts at world (4, 6, 5).
    return R"({"objects": [
      {"name": "Main Camera", "position": [0, 0, -10], "camera": {"size": 8}},
      {"name": "holder", )" + holder + R"(, "children": [
        {"name": "mover", )" + mover + R"(, "scripts": [)" + script + R"(]}
      ]}
    ]})";
}

// The fields text becomes the body of the "fields" object and may be any list of JSON members.
// With enabled false the script lies idle until the test switches it on.
std::string move_script(const std::string& fields, bool enabled = true) {
    return R"({"class": "Obj_Movement", "enabled": )" + std::string(enabled ? "true" : "false") +
           R"(, "fields": {)" + fields + "}}";
}

// A new fixture is built for each test, so time starts afresh and no motion is carried over. The
// parameterised suites below derive from it and so inherit its log check.
class MotionScriptTest : public ::testing::Test {
protected:
    void load(const std::string& json) {
        g.add_scene("t", json);
        g.load("t");
    }
    // Looks the object up by name on each call, so load() must have run first.
    engine::Transform& mover() { return g.obj("mover").transform(); }
    void TearDown() override {
        // A misspelt parameter, easing or loop name would be reported by the facility.
        for (auto& line : g.logs()) EXPECT_EQ(line.find("Tweening"), std::string::npos) << line;
    }
    GameHarness g;
};

// The holder stands off the origin to tell world from local: a local target of (0, 0) would leave
// the mover at world (1, 2, 5).
TEST_F(MotionScriptTest, UnsetScriptMovesItsObjectAtOnceToTheWorldOrigin) {
    load(scene(R"({"class": "Obj_Movement"})", R"("position": [1, 2, 0])", R"("position": [3, 4, 5])"));
    g.frames(3);
    EXPECT_EQ(mover().position(), (engine::Vec3{0, 0, 5})) << "world (0, 0); no z is asked for";
    EXPECT_EQ(tween::count(g.obj("mover")), 0u) << "a motion of time 0 is over at once";
}

// The usual ease-in-back curve stays below zero until about 0.63 of its time. At 0.6 s of 2 s the
// motion is at 0.3; at 2.5 s a loop is back at 0.25, while a single pass would rest at 10 and a
// ping-pong, at 0.75, would be above zero.
TEST_F(MotionScriptTest, UnsetEasingAndLoopModeAreEaseInBackAndLoop) {
    load(scene(move_script(R"("x": 10, "time": 2, "transforms": "move")"), R"("position": [0, 0, 0])",
               R"("position": [0, 0, 0])"));
    g.run_until(0.6);
    EXPECT_LT(mover().position().x, 0) << "easeInBack first draws back";
    g.run_until(2.5);
    EXPECT_LT(mover().position().x, 0) << "loop: a quarter into the second pass it draws back again";
}

struct MoveCase {
    const char* about;
    const char* holder;
    bool islocal;
    // Given in world coordinates for both cases, since position() is compared with it directly.
    engine::Vec3 end_world;
};

// GoogleTest finds this overload through the namespace of the type and prints the case's label in
// failure messages instead of its raw bytes.
void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.about; }

class MoveTest : public MotionScriptTest, public ::testing::WithParamInterface<MoveCase> {};

// The two pauses add up: 0.25 + 0.5 = 0.75 s, so the motion runs from about 0.75 s to 1.75 s, is
// half done at 1.25 s and has ended by 1.9 s with some frames to spare.
TEST_P(MoveTest, ReachesItsTargetAfterWaitAndDelayAndEndsExactlyThere) {
    const MoveCase& c = GetParam();
    load(scene(move_script(R"("x": 2, "y": -3, "time": 1, "delay": 0.5, "waitTime": 0.25, "EaseType": "linear",
                              "LoopType": "none", "transforms": "move", "islocal": )" +
                           std::string(c.islocal ? "true" : "false")),
               c.holder));
    const engine::Vec3 start = mover().position();
    g.run_until(0.75);
    EXPECT_EQ(mover().position(), start) << "waitTime 0.25 s and delay 0.5 s have not yet passed";
    g.run_until(1.25);
    engine::Vec3 half = mover().position();
    EXPECT_NEAR(half.x, (start.x + c.end_world.x) / 2, 0.1) << "linear: about half way after half the time";
    // In the world case y falls 4 units in one second, so a tolerance of 0.1 forgives a start
    // about 0.025 s late.
    EXPECT_NEAR(half.y, (start.y + c.end_world.y) / 2, 0.1);
    g.run_until(1.9);
    // Compared without tolerance: the last step must land on the target itself, not merely close
    // to it.
    EXPECT_EQ(mover().position(), c.end_world);
    g.run_for(1);
    EXPECT_EQ(mover().position(), c.end_world) << "loop mode none: it stays";
}

// Both cases ask for (2, -3) under a holder at (1, 1, 0). Read as world it stays (2, -3); read as
// local the holder is added, giving (3, -2). The mover's z of 5 is kept in both.
INSTANTIATE_TEST_SUITE_P(Motion, MoveTest,
                         ::testing::Values(MoveCase{"world", R"("position": [1, 1, 0])", false, {2, -3, 5}},
                                           MoveCase{"local", R"("position": [1, 1, 0])", true, {3, -2, 5}}),
                         [](const auto& info) { return std::string(info.param.about); });

// Both names are written into the scene, and the easing's name also picks the expected curve, so
// it must be one that ease_by_name knows.
struct CurveCase {
    const char* ease;
    const char* loop;
    float at;  // fraction of the motion's time
};

void PrintTo(const CurveCase& c, std::ostream* os) { *os << c.ease << " " << c.loop << " at " << c.at; }

class CurveTest : public MotionScriptTest, public ::testing::WithParamInterface<CurveCase> {};

// Easing and loop mode reach the facility by name: the way covered follows that curve.
TEST_P(CurveTest, FollowsTheNamedEasingAndLoopMode) {
    const CurveCase& c = GetParam();
    // Must equal the "time" written in the scene text below, because it turns fractions of the
    // motion into seconds.
    const float time = 2;
    load(scene(move_script(std::string(R"("x": 10, "time": 2, "transforms": "move", "EaseType": ")") + c.ease +
                           R"(", "LoopType": ")" + c.loop + R"(")"),
               R"("position": [0, 0, 0])", R"("position": [0, 0, 0])"));
    g.frame();  // the script starts; it asks in the next frame
    g.run_until(c.at * time);
    // The way covered after u of the motion's time, u in motion times.
    auto way = [&](float u) {
        const std::string loop = c.loop;
        if (loop == "loop") u -= std::floor(u);
        // Past 1 the way is walked back: 1.25 becomes 0.75, so a linear motion over 10 units
        // stands at 7.5. The same moment gives 2.5 under "loop" and 10 under "none", where the cap
        // at 1 holds the end.
        if (loop == "pingPong") u = std::fmod(u, 2.0f) > 1 ? 2 - std::fmod(u, 2.0f) : std::fmod(u, 2.0f);
        return 10 * tween::ease_by_name(c.ease)(std::fmin(u, 1.0f));
    };
    // Which frame counts as the motion's first is the facility's affair: allow a few either way.
    const float x = mover().position().x;
    float nearest = 1e9f;
    // Shifts the moment by up to four frames each way, k / fps being seconds and the division by
    // time making it a fraction. At 60 frames a second one frame moves a linear motion by about
    // 0.083, far more than the 0.01 allowed, so x must still match the curve at a whole frame.
    for (int k = -4; k <= 4; ++k) nearest = std::fmin(nearest, std::fabs(x - way(c.at + float(k) / g.fps() / time)));
    EXPECT_LT(nearest, 0.01) << c.ease << " " << c.loop << " at " << c.at << ": x = " << x << ", expected about "
                             << way(c.at);
}

INSTANTIATE_TEST_SUITE_P(Motion, CurveTest,
                         ::testing::Values(CurveCase{"linear", "none", 0.7f}, CurveCase{"easeInBack", "none", 0.7f},
                                           CurveCase{"easeInBack", "none", 0.3f},
                                           CurveCase{"easeInOutBack", "none", 0.7f},
                                           CurveCase{"linear", "none", 1.25f}, CurveCase{"linear", "loop", 1.25f},
                                           CurveCase{"linear", "pingPong", 1.25f}),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, so the
                             // fraction is written in hundredths: 1.25 becomes 125. It also keeps
                             // the two easeInBack cases apart.
                             return std::string(info.param.ease) + "_" + info.param.loop + "_" +
                                    std::to_string(int(info.param.at * 100));
                         });

// The holder's 30 degrees make the difference visible: the mover goes from world 30 to world 90,
// whereas a local target of 90 would end at 120. Half way is 60, and the wide bounds only ask that
// it is under way.
TEST_F(MotionScriptTest, RotateToTurnsToTheWorldAngleEvenWhenMarkedLocal) {
    load(scene(move_script(R"("z": 90, "time": 1, "transforms": "rotateTo", "islocal": true, "EaseType": "linear",
                              "LoopType": "none")"),
               R"("rotation": 30)"));
    g.run_for(0.5);
    float mid = mover().euler_angles().z;
    EXPECT_GT(mid, 35);
    EXPECT_LT(mid, 85);
    g.run_for(0.6);
    EXPECT_TRUE(engine::same_rotation(mover().rotation(), engine::Quat::about_z(90)))
        << "rotate-to is given no \"islocal\", so it works in world space; now at " << mover().euler_angles().z;
}

TEST_F(MotionScriptTest, RotateByTakesItsTimeFieldAsTheSpeed) {
    // 0.05 turns = 18 degrees at 2 degrees per second: 9 s. Were `time` passed as a duration, 2 s.
    load(scene(move_script(R"("z": 0.05, "time": 2, "transforms": "rotateBy", "EaseType": "linear",
                              "LoopType": "none")")));
    g.run_until(3);
    EXPECT_NEAR(mover().euler_angles().z, 6, 0.2) << "2 degrees a second";
    g.run_until(8.5);
    EXPECT_LT(mover().euler_angles().z, 17.5);
    g.run_until(9.5);
    EXPECT_NEAR(mover().euler_angles().z, 18, 1e-3);
    EXPECT_EQ(tween::count(g.obj("mover")), 0u);
}

// The holder is scaled by 2 so that local and world scale differ; the target (2, 3, 1) must be met
// by the local one. Half way x is about 1.5.
TEST_F(MotionScriptTest, ScaleGrowsTheLocalScaleToTheTarget) {
    load(scene(move_script(R"("f_scale": [2, 3, 1], "time": 0.5, "transforms": "scale", "EaseType": "linear",
                              "LoopType": "none")"),
               R"("scale": 2)"));
    g.run_until(0.25);
    engine::Vec3 mid = mover().local_scale();
    EXPECT_GT(mid.x, 1.2);
    EXPECT_LT(mid.x, 1.8);
    g.run_until(0.6);
    EXPECT_EQ(mover().local_scale(), (engine::Vec3{2, 3, 1}));
}

TEST_F(MotionScriptTest, WaitsItsWaitTimeBeforeAsking) {
    // No "time" is given, so the motion is over at once and the jump from 0 to 4 marks the moment
    // of asking.
    load(scene(move_script(R"("x": 4, "waitTime": 1, "transforms": "move")")));
    g.run_until(1.0 - 1.0 / g.fps());
    EXPECT_EQ(mover().position().x, 0) << "one frame before the wait is over";
    g.run_until(1.0 + 3.0 / g.fps());
    EXPECT_EQ(mover().position().x, 4);
}

TEST_F(MotionScriptTest, StartsOnlyWhenEnabledAndOnlyOnce) {
    load(scene(move_script(R"("x": 4, "time": 0.25, "EaseType": "linear", "LoopType": "none", "transforms": "move")",
                           false)));
    g.run_for(1);
    EXPECT_EQ(mover().position().x, 0) << "a script the scene left disabled waits for a step";

    auto& script = g.obj("mover").script<mechanics::Obj_Movement>();
    script.set_enabled(true);
    g.run_for(0.5);
    EXPECT_EQ(mover().position().x, 4);

    // Back to x 0 first, or a second motion to 4 could not be told from the result of the first.
    mover().set_position({0, 0, 5});
    script.set_enabled(false);
    script.set_enabled(true);
    g.run_for(1);
    EXPECT_EQ(mover().position().x, 0) << "enabled again, it asks for no second motion";
    EXPECT_EQ(tween::count(g.obj("mover")), 0u);
}

TEST_F(MotionScriptTest, DisablingDoesNotStopAWaitOrAMotionBegun) {
    load(scene(move_script(R"("x": 4, "time": 1, "waitTime": 0.5, "EaseType": "linear", "LoopType": "none",
                              "transforms": "move")")));
    // The script must have started and be waiting before it is disabled, since one disabled from
    // the outset does not begin at all.
    g.frames(2);
    g.obj("mover").script<mechanics::Obj_Movement>().set_enabled(false);
    g.run_until(1.0);
    EXPECT_GT(mover().position().x, 0) << "the wait went on and the motion began";
    g.run_until(2);
    EXPECT_EQ(mover().position().x, 4);
}

TEST_F(MotionScriptTest, DeactivatingTheObjectEndsTheWait) {
    // Again a motion without "time": had the wait survived, x would jump to 4 soon after 0.5 s,
    // well within the second run below.
    load(scene(move_script(R"("x": 4, "waitTime": 0.5, "transforms": "move")")));
    g.frames(2);
    g.obj("mover").set_active(false);
    g.frame();
    g.obj("mover").set_active(true);
    g.run_for(1);
    EXPECT_EQ(mover().position().x, 0) << "the timed sequence ended with the object; the script has started";
}

TEST_F(MotionScriptTest, AnUnknownMotionKindEndsWithoutAMotion) {
    load(scene(move_script(R"("x": 4, "transforms": "move")", false)));
    auto& script = g.obj("mover").script<mechanics::Obj_Movement>();
    // Set while the script is still disabled, so the value is in place before the script starts.
    script.transforms = static_cast<mechanics::MotionScript::TransForm>(4);
    script.set_enabled(true);
    g.run_for(1);
    EXPECT_EQ(mover().position(), (engine::Vec3{0, 0, 5}));
    EXPECT_EQ(tween::count(g.obj("mover")), 0u);
    // The timed sequence must finish by itself for a kind it cannot serve, not linger.
    EXPECT_EQ(g.rt.running_routines(), 0u);
}

TEST_F(MotionScriptTest, AStepEnablesTheScriptOfTheClassItNames) {
    load(scene(move_script(R"("x": 4, "transforms": "move")", false) + "," +
               R"({"class": "glue_rotate", "enabled": false, "fields": {"z": 45, "transforms": "rotateTo"}})"));
    // Picks the script by its type. Both scripts sit disabled on one object, so x staying at 0
    // shows that only this one was woken.
    g.obj("mover").script<mechanics::glue_rotate>().set_enabled(true);
    g.run_for(0.5);
    EXPECT_TRUE(engine::same_rotation(mover().rotation(), engine::Quat::about_z(45)));
    EXPECT_EQ(mover().position().x, 0) << "the object's Obj_Movement stays as it was";
}

TEST(MotionScriptClasses, EveryClassIsRegisteredUnderItsOwnNameAsAMotionScript) {
    const char* names[] = {
        "Obj_Movement", "glue_rotate", "chamach1_after_mix", "chamach1_again_after_mix", "chamach_in_for_color_mix",
        "glass_effects", "borax_in_spoon", "spoon_down", "cupmove_after_fillingwater", "brox_moveout",
        "borax_in_spoon_2", "spoon_out", "spoonmove_aftermixing", "cupmove_after_mixing_brox", "brox_spoon_scale",
        "brox_spoon_scalezero", "corn_after_filling", "spoon2_after_filling", "spoon2_after_fall",
        "shavefoam_after_fall", "shavefoam_rotate_afterfal", "hand_wash_rotate", "hand_wash_after_fall",
        "hand_wash_rotate_afterfal", "bowl_handwashfoam_scale1", "bowl_handwashfoam_scale2", "click_anm",
        "click_anm_return", "click_anm_again", "click_anm_return_again", "toothpaste_moveout", "logo_move",
        "logo_rotate", "play_move", "play_rotate", "play_scale"};
    GameHarness g;
    // Holds the distinct dynamic types met; two names registered for the same class would leave it
    // smaller than the list of names.
    std::set<std::type_index> classes;
    for (const char* name : names) {
        auto script = g.registry.create(name);
        ASSERT_NE(script, nullptr) << name;
        EXPECT_NE(dynamic_cast<mechanics::MotionScript*>(script.get()), nullptr) << name;
        // Applied to a reference to a polymorphic type, typeid yields the class of the object
        // itself; applied to the pointer it would yield only the pointer's type.
        const engine::Behaviour& made = *script;
        classes.insert(std::type_index(typeid(made)));
    }
    EXPECT_EQ(classes.size(), std::size(names)) << "each name has a class of its own";
}

}  // namespace
