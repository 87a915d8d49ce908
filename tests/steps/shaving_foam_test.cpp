// The shaving-foam can, played with the pointer: the place it keeps once it has been over the
// plate, the spray of every drag after that, its sounds, and the foam, cap and hand-wash bottle two
// seconds later. Its window over the plate is tested with every tool's, in
// placement_window_test.cpp.
#include <string>

#include "mechanics/motion_scripts.hpp"
#include "tests/steps/shaving_foam_scene.hpp"
#include "tests/support/step_test.hpp"

namespace {

using namespace step_tests;
using namespace step_tests::shaving_foam;

constexpr engine::Vec3 kCap{0.2042f, 2.3f, 0};    // local, on the cap
constexpr engine::Vec2 kOverThePlate{-3, 3};

class ShavingFoamTest : public StepTest {
protected:
    engine::Vec3 local(std::string_view name) { return obj(name).transform().local_position(); }
    bool sprayed() {
        return local("shaving-foam_cap") == kCap && animating("shavefoam_inplate") &&
               script_on<mechanics::shavefoam_rotate_afterfal>("shaving-foam") &&
               script_on<mechanics::shavefoam_after_fall>("shaving-foam") &&
               script_on<mechanics::Obj_Movement>("hand-wash");
    }
    // Presses the can and carries it over the plate, up to the frame in which it gets there.
    void carry_over_the_plate() {
        press("shaving-foam");
        g.move_world(kOverThePlate);
        g.frames(2);
    }
};

TEST_F(ShavingFoamTest, LetGoBeforeItWasOverThePlateTheCanGoesBackToItsPlace) {
    load(can_scene("[0.5, -1, 0]"));
    g.frame();
    press("shaving-foam");
    drag_to({0, 1});
    EXPECT_TRUE(active("foam hint"));
    release();
    EXPECT_EQ(local("shaving-foam"), kRest);
    EXPECT_FALSE(active("foam hint"));
    EXPECT_EQ(ops("shaving-foam/click"), 1);
    EXPECT_EQ(ops("shaving-foam/back"), 1);
    EXPECT_EQ(ops("shaving-foam/lingling"), 0);
}

TEST_F(ShavingFoamTest, TheSprayEndsTwoSecondsAfterTheFirstDragOverThePlate) {
    load(can_scene("[0, -1, 0]"));
    obj("shaving-foam").find_audio("spray")->clip_seconds = 5;
    g.frame();
    carry_over_the_plate();
    g.frame();
    const double t0 = g.last_time();
    ASSERT_EQ(local("shaving-foam"), kSpray);
    ASSERT_TRUE(animating("shaving-foam"));
    release();
    EXPECT_EQ(local("shaving-foam"), kSpray) << "held at its spraying place, it is not sent back";
    EXPECT_EQ(ops("shaving-foam/lingling"), 1);
    EXPECT_EQ(ops("shaving-foam/back"), 0);
    EXPECT_FALSE(sprayed());
    expect_on_time(run_until_true([&] { return !animating("shaving-foam"); }, 3), t0, 2, g.fps());
    EXPECT_TRUE(sprayed());
    g.run_until(t0 + 6);
    ASSERT_EQ(plays_at("shaving-foam/spray").size(), 1u);
    expect_on_time(plays_at("shaving-foam/spray")[0], t0, 2.6, g.fps());
    expect_on_time(g.time_of("sound", "op", "stop"), t0, 4.1, g.fps());
    EXPECT_FALSE(obj("shaving-foam").find_audio("spray")->playing());
    expect_on_time(plays_at("shaving-foam/out")[0], t0, 5.5, g.fps());

    press("shaving-foam");
    release();
    EXPECT_EQ(ops("shaving-foam/click"), 1) << "its collider went off with the spray";
}

// Held on over the plate, the can sprays once: every later drag frame is ignored.
TEST_F(ShavingFoamTest, HeldOverThePlateTheCanSpraysOnce) {
    load(can_scene());
    g.frame();
    carry_over_the_plate();
    g.run_for(4);
    release();
    g.run_for(6);
    EXPECT_EQ(ops("shaving-foam/spray"), 1);
    EXPECT_EQ(ops("shaving-foam/out"), 1);
    EXPECT_EQ(ops("shaving-foam/lingling"), 1);
}

TEST_F(ShavingFoamTest, OnceOverThePlateTheCanRemembersItEvenAfterGoingBack) {
    load(can_scene());
    g.frame();
    carry_over_the_plate();
    release();
    EXPECT_EQ(local("shaving-foam"), kRest) << "let go before any drag held it there";
    EXPECT_EQ(ops("shaving-foam/lingling"), 1);
    EXPECT_FALSE(animating("shaving-foam"));
    press("shaving-foam");
    drag_to({2, -5});
    EXPECT_EQ(local("shaving-foam"), kSpray) << "far from the plate, the first drag holds it spraying";
    EXPECT_TRUE(animating("shaving-foam"));
}

struct LetGoCase {
    const char* about;
    const char* position;  // local and world alike: the shelf is at the origin
    bool sent_back;
};

class CanLetGoTest : public ShavingFoamTest, public ::testing::WithParamInterface<LetGoCase> {};

// The can stays on release when its local x is exactly that of its spraying place, or its world y.
TEST_P(CanLetGoTest, LetGoTheCanIsSentBackUnlessItIsInLineWithItsSprayingPlace) {
    const LetGoCase& c = GetParam();
    load(can_scene("[0, 0, 0]", c.position));
    g.frame();
    const engine::Vec3 start = local("shaving-foam");
    press("shaving-foam");
    release();
    EXPECT_EQ(local("shaving-foam"), c.sent_back ? kRest : start);
    EXPECT_EQ(ops("shaving-foam/back"), 1);
}

INSTANTIATE_TEST_SUITE_P(Release, CanLetGoTest,
                         ::testing::Values(LetGoCase{"elsewhere", "[0, -3, 0]", true},
                                           LetGoCase{"below_its_spraying_place", "[-3.32, -3, 0]", false},
                                           LetGoCase{"level_with_its_spraying_place", "[0, 2.6, 0]", false}),
                         [](const auto& info) { return std::string(info.param.about); });

}  // namespace
