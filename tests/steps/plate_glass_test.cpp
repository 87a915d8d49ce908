// Recipe 2's water glass, played with the pointer: its window over the plate (by its local
// position), the way back, the pour that brings in the toothpaste tube, and the water sounds that
// each release of the settled glass starts.
#include <string>

#include "mechanics/motion_scripts.hpp"
#include "tests/support/step_test.hpp"

namespace {

using namespace step_tests;

constexpr engine::Vec3 kPour{0.97f, 5.57f, 0};          // local
constexpr engine::Vec3 kRest{-1.2783f, -2.0293f, 0};    // local
constexpr engine::Vec2 kOverThePlate{2.0f, 4.0f};       // world: local (1, 5)

// The glass stands on a holder at (1, -1), so that its local and world positions differ.
std::string glass_scene(const std::string& glass_at = "[-1.2783, -2.0293, 0]") {
    return R"(
      {"name": "glass-for-plate-indicator", "sprite": {"enabled": false}},
      {"name": "bowl_water", "animation": {"enabled": false}},
      {"name": "toothpaste-1", "scripts": [)" + still("Obj_Movement") + R"(]},
      {"name": "glass holder", "position": [1, -1, 0], "children": [
        {"name": "glass-for-plate-1", "position": )" + glass_at + R"(, "sprite": {}, "collider": {"size": [1, 1.4]},
         "animation": {"enabled": false},
         "audio": [{"id": "up"}, {"id": "down"}, {"id": "sparkle"}, {"id": "water"}, {"id": "enter"}, {"id": "move"}],
         "scripts": [
           {"class": "glass_for_plate_drag", "fields": {"Shadow": "shadow", "fall_water_particle": "drops",
             "glass_for_plate_2": "tipped glass", "pick_up_tool": "up", "pick_out_tool": "down",
             "particles_sparkle": "sparkle", "watersnd": "water", "tool_enter_move": "enter", "spoon_or_plate_move": "move"}},
           )" + still("Obj_Movement", true) + R"(],
         "children": [
           {"name": "shadow", "sprite": {}},
           {"name": "tipped glass", "active": false},
           {"name": "drops", "active": false}]}
      ]}
    )";
}

class PlateGlassTest : public StepTest {
protected:
    engine::Vec3 local() { return obj("glass-for-plate-1").transform().local_position(); }
    bool placed() { return animating("glass-for-plate-1"); }
    bool hint_shown() { return sprite_on("glass-for-plate-indicator"); }
    // Carries the glass over the plate; answers the time of the frame in which it settled.
    double carry_over_the_plate() {
        press("glass-for-plate-1");
        g.move_world(kOverThePlate);
        const double t = run_until_true([&] { return placed(); }, 0.5);
        EXPECT_GT(t, 0);
        return t;
    }
};

struct WindowCase {
    const char* about;
    const char* position;
    bool placed;
};

class PlateGlassWindowTest : public PlateGlassTest, public ::testing::WithParamInterface<WindowCase> {};

// Over the plate: 0.21 < x < 3.29 and 2.85 < y < 7.65, local position, bounds not inside.
TEST_P(PlateGlassWindowTest, SettlesOnlyStrictlyInsideTheWindow) {
    const WindowCase& c = GetParam();
    load(glass_scene(c.position));
    const engine::Vec3 start = local();
    g.frame();
    EXPECT_EQ(placed(), c.placed);
    EXPECT_EQ(local(), c.placed ? kPour : start);
    EXPECT_EQ(active("tipped glass"), c.placed) << "the pouring glass shows";
    EXPECT_EQ(animating("bowl_water"), c.placed) << "the water spreads on the plate";
    EXPECT_EQ(sprite_on("shadow"), !c.placed);
    EXPECT_EQ(active("drops"), c.placed);
    EXPECT_EQ(script_on<mechanics::Obj_Movement>("toothpaste-1"), c.placed) << "the tube comes in";
}

INSTANTIATE_TEST_SUITE_P(
    Bounds, PlateGlassWindowTest,
    ::testing::Values(WindowCase{"left_bound", "[0.21, 5, 0]", false}, WindowCase{"right_bound", "[3.29, 5, 0]", false},
                      WindowCase{"bottom_bound", "[1, 2.85, 0]", false}, WindowCase{"top_bound", "[1, 7.65, 0]", false},
                      WindowCase{"just_inside_bottom_left", "[0.22, 2.86, 0]", true},
                      WindowCase{"just_inside_top_right", "[3.28, 7.64, 0]", true},
                      WindowCase{"depth_is_not_tested", "[1, 5, 7]", true},
                      WindowCase{"world_position_inside_but_local_not", "[-0.5, 4, 0]", false},
                      WindowCase{"at_rest", "[-1.2783, -2.0293, 0]", false}),
    [](const auto& info) { return std::string(info.param.about); });

TEST_F(PlateGlassTest, LetGoUnplacedItGoesBackWithItsShadowAndOnlyThePutDownSound) {
    load(glass_scene());
    press("glass-for-plate-1");
    drag_to({-2, 1});
    EXPECT_FALSE(sprite_on("shadow")) << "no shadow while carried";
    EXPECT_TRUE(hint_shown());
    release();
    EXPECT_EQ(local(), kRest);
    EXPECT_TRUE(sprite_on("shadow"));
    EXPECT_FALSE(hint_shown());
    EXPECT_EQ(ops("glass-for-plate-1/up"), 1);
    EXPECT_EQ(ops("glass-for-plate-1/down"), 1);
    EXPECT_EQ(ops("glass-for-plate-1/sparkle"), 0);
    g.run_for(2);
    EXPECT_EQ(ops("glass-for-plate-1/water"), 0);
}

TEST_F(PlateGlassTest, SettledItStaysOverThePlateWhereverItIsCarriedAndLetGo) {
    load(glass_scene());
    carry_over_the_plate();
    EXPECT_FALSE(hint_shown());
    drag_to({-3, -5});
    EXPECT_EQ(local(), kPour);
    EXPECT_FALSE(hint_shown()) << "the placement check hides the hint before the frame is drawn";
    EXPECT_FALSE(sprite_on("shadow"));
    release();
    EXPECT_EQ(local(), kPour);
    EXPECT_FALSE(sprite_on("shadow"));
    EXPECT_FALSE(hint_shown());
    EXPECT_EQ(ops("glass-for-plate-1/down"), 1) << "the put-down sound plays on every release";
}

// The water sounds begin with the release, not with the settling.
TEST_F(PlateGlassTest, EachReleaseOfTheSettledGlassStartsTheWaterSoundsOnceMore) {
    load(glass_scene());
    obj("glass-for-plate-1").find_audio("water")->clip_seconds = 5;
    carry_over_the_plate();
    g.run_for(2);
    EXPECT_EQ(ops("glass-for-plate-1/water"), 0) << "no water while it is held";
    release();
    const double first = g.last_time();
    g.run_for(0.5);
    press("glass-for-plate-1");
    release();
    const double second = g.last_time();
    g.run_for(6);
    EXPECT_EQ(ops("glass-for-plate-1/sparkle"), 2);
    ASSERT_EQ(plays_at("glass-for-plate-1/water").size(), 2u);
    expect_on_time(plays_at("glass-for-plate-1/water")[0], first, 1.0);
    expect_on_time(plays_at("glass-for-plate-1/water")[1], second, 1.0);
    EXPECT_EQ(ops("glass-for-plate-1/enter"), 2);
    EXPECT_EQ(ops("glass-for-plate-1/move"), 2);
}

TEST_F(PlateGlassTest, AfterTheReleaseWaterFrom1To4SecondsThenTheToolSoundsAt4_5And4_8) {
    load(glass_scene());
    obj("glass-for-plate-1").find_audio("water")->clip_seconds = 5;
    carry_over_the_plate();
    release();
    const double t0 = g.last_time();
    EXPECT_EQ(g.time_of("sound", "src", "glass-for-plate-1/sparkle"), t0);
    g.run_for(5.5);
    expect_on_time(plays_at("glass-for-plate-1/water").at(0), t0, 1.0);
    auto* stop = g.trace.find("sound", "op", "stop");
    ASSERT_NE(stop, nullptr);
    EXPECT_EQ(stop->get("src"), "glass-for-plate-1/water");
    expect_on_time(stop->t, t0, 4.0);
    expect_on_time(plays_at("glass-for-plate-1/enter").at(0), t0, 4.5);
    expect_on_time(plays_at("glass-for-plate-1/move").at(0), t0, 4.8);
}

}  // namespace
