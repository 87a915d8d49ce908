// Recipe 3's hand soap, played in the game's scene: the bottle carried and placed, or let go away
// from the bowl; the pump pressed too briefly, part-way, and held on after the soap is in.
#include <array>
#include <cmath>
#include <string>

#include "mechanics/motion_scripts.hpp"
#include "steps/sugar_soap/three_hand_soap_cap.hpp"
#include "steps/sugar_soap/three_hand_soap_drag.hpp"
#include "tests/steps/recipe3_fixture.hpp"

namespace recipe3_tests {
namespace {

using HandSoap = Recipe3Test;

// Turned to `degrees` about z, whichever way round the angle is read.
bool turned(engine::GameObject& o, float degrees) {
    const float off = std::remainder(o.transform().local_euler_angles().z - degrees, 360.0f);
    return std::abs(off) < 0.01f;
}

TEST_F(HandSoap, TheBottleTiltsWhileCarriedAndPlacedOverTheBowlKeepsItsTiltAndOpensThePump) {
    sugar_in();
    press("hand-soap");
    drag_to(kBottleOverTheBowl, 0.8);
    EXPECT_TRUE(turned(obj("hand-soap"), -43.018f)) << "tilted after 0.7 s of carrying";
    EXPECT_FALSE(obj("hand-soap-cap").collider().enabled);
    release();
    EXPECT_TRUE(engine::same_position(local("hand-soap"), {-1.45f, 2.03f, 0}));
    EXPECT_FALSE(obj("hand-soap").collider().enabled);
    EXPECT_TRUE(obj("hand-soap-cap").collider().enabled);
    EXPECT_EQ(ops("hand-soap/fixpos_snd"), 1);
    EXPECT_FALSE(active("hand soap hint"));
    const double placed = g.last_time();
    expect_on_time(g.first_frame_when([&] { return active("pump hint"); }, 1), placed, 0.5);
    g.run_for(1);
    EXPECT_TRUE(turned(obj("hand-soap"), -43.018f));
}

TEST_F(HandSoap, ABottleLetGoAwayFromTheBowlGoesBackUprightAndThePumpStaysShut) {
    sugar_in();
    press("hand-soap");
    drag_to(kOnTheTable, 0.3);
    release();
    const double let_go = g.last_time();
    EXPECT_EQ(ops("hand-soap/leave_snd"), 1);
    EXPECT_TRUE(active("hand soap hint"));
    EXPECT_FALSE(obj("hand-soap-cap").collider().enabled);
    const double home = g.first_frame_when([&] { return engine::same_position(local("hand-soap"), {-0.9f, -3.3f, 0}); }, 1);
    expect_on_time(home, let_go, 0.3);
    g.run_for(0.7);
    EXPECT_TRUE(turned(obj("hand-soap"), 0)) << "upright again";
    EXPECT_TRUE(obj("hand-soap").collider().enabled) << "it can be carried again";
}

// Dropped exactly on an edge of its window, the bottle is outside it and goes back.
class BottleWindowEdges : public Recipe3Test, public ::testing::WithParamInterface<int> {};

TEST_P(BottleWindowEdges, ABottleLetGoExactlyOnAnEdgeGoesBack) {
    sugar_in();
    const sugar_soap::DropPlaces& w = obj("hand-soap").script<sugar_soap::three_hand_soap_drag>().places;
    const float mid_x = (w.max_Left_x + w.max_right_x) / 2, mid_y = (w.max_down_y + w.max_up_y) / 2;
    const engine::Vec3 edges[] = {{w.max_Left_x, mid_y, 0}, {w.max_right_x, mid_y, 0}, {mid_x, w.max_down_y, 0}, {mid_x, w.max_up_y, 0}};
    press("hand-soap");
    obj("hand-soap").transform().set_local_position(edges[GetParam()]);
    release();
    EXPECT_EQ(ops("hand-soap/fixpos_snd"), 0);
    EXPECT_EQ(ops("hand-soap/leave_snd"), 1);
    EXPECT_FALSE(obj("hand-soap-cap").collider().enabled);
}

INSTANTIATE_TEST_SUITE_P(Recipe3, BottleWindowEdges, ::testing::Range(0, 4), [](const auto& info) {
    return std::string(std::array{"left", "right", "bottom", "top"}[std::size_t(info.param)]);
});

// Let go within 0.3 s, the pump never reaches the bottom while held: no soap runs, and the
// running-soap sound that would have started at 0.6 s never does. Yet the tap is seen and heard
// whole, however short: the pump dips all the way and comes back up, and its click rings out.
class PumpTap : public HandSoap, public ::testing::WithParamInterface<double> {};

TEST_P(PumpTap, APressShorterThanThePumpsTravelRunsNoSoapButDipsAndClicks) {
    bottle_placed();
    press("hand-soap-cap");
    g.run_for(GetParam());
    release();
    const double dipped = g.first_frame_when(
        [&] { return engine::same_position(obj("hand-soap-cap").transform().local_position(), sugar_soap::kPumpDown); }, 0.5);
    EXPECT_GE(dipped, 0) << "the pump never showed its dip";
    g.run_for(1.5);
    EXPECT_TRUE(engine::same_position(obj("hand-soap-cap").transform().local_position(), sugar_soap::kPumpUp)) << "back up";
    EXPECT_FALSE(obj("hand-soap-cap").script<sugar_soap::three_hand_soap_cap>().soap_layer1_opesity);
    EXPECT_EQ(g.count("active", "obj", "soap stream"), 0) << "the stream never showed";
    EXPECT_EQ(alpha("soap layer"), 0);
    EXPECT_EQ(ops("hand-soap-cap/click_snd"), 1);
    EXPECT_EQ(ops("hand-soap-cap/click_snd", "stop"), 0) << "the click is cut short";
    EXPECT_EQ(ops("hand-soap-cap/fall_snd"), 0);
    EXPECT_TRUE(active("pump hint")) << "the hint comes back";
}

INSTANTIATE_TEST_SUITE_P(Taps, PumpTap, ::testing::Values(0.0, 0.05, 0.2));

// The pump's hint shows what the soap wants: a hand that presses and holds the pump down for more
// than a second at a time, not a tap.
TEST_F(HandSoap, ThePumpsHintPressesAndHolds) {
    bottle_placed();
    ASSERT_GE(g.first_frame_when([&] { return active("pump hint"); }, 3), 0);
    int longest = 0, run = 0;
    for (int f = 0; f < 180; ++f) {
        g.frame();
        const std::string& hand = obj("pump hint").sprite().image;
        run = hand == "pointing_hand_1" || hand == "pointing_hand_2" ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    EXPECT_GE(longest, 60) << "the hand holds the pump down for only " << longest << " frames";
}

// Pressed quickly again and again, as a child first tries it, every tap clicks in full and the
// pump dips. (A tap that lands while the pump is at the bottom of a dip holds it fully down for
// its frame: a drop of soap, as the pump's rule has it.)
TEST_F(HandSoap, QuickTapsOnThePumpEachClickAndDip) {
    bottle_placed();
    int dips = 0;
    bool was_down = false;
    for (int i = 0; i < 14; ++i) {
        press("hand-soap-cap");
        g.frame();
        release();
        for (int f = 0; f < 9; ++f) {
            g.frame();
            bool down = obj("hand-soap-cap").transform().local_position().y < sugar_soap::kPumpUp.y - 0.1f;
            dips += down && !was_down ? 1 : 0;
            was_down = down;
        }
    }
    EXPECT_EQ(ops("hand-soap-cap/click_snd"), 14);
    EXPECT_EQ(ops("hand-soap-cap/click_snd", "stop"), 0) << "a click cut short";
    EXPECT_GE(dips, 1) << "the pump never dipped";
    EXPECT_LT(alpha("soap layer"), 0.05f) << "taps are no way to pour";
}

// Soap runs once the pump is at the bottom; let go part-way, the level stays, and the next press
// goes on from it.
TEST_F(HandSoap, ThePumpLetGoPartWayKeepsTheLevelReached) {
    bottle_placed();
    press("hand-soap-cap");
    g.run_for(2.0);
    release();
    EXPECT_EQ(ops("hand-soap-cap/fall_snd", "stop"), 1);
    g.run_for(0.5);
    const float reached = alpha("soap layer");
    EXPECT_GT(reached, 0.25f);
    EXPECT_LT(reached, 0.5f);
    EXPECT_FALSE(active("soap stream"));
    EXPECT_FALSE(obj("soap layer").animator().enabled) << "the soap lies still";
    g.run_for(2);
    EXPECT_EQ(alpha("soap layer"), reached) << "the level stays";

    press("hand-soap-cap");
    const double rising = g.first_frame_when([&] { return alpha("soap layer") != reached; }, 1);
    ASSERT_GE(rising, 0);
    EXPECT_FLOAT_EQ(alpha("soap layer"), reached + 0.003f) << "on from where it was";
    EXPECT_TRUE(active("soap stream"));
}

// Held on after the soap is in, the pump keeps answering as the step ends (a full layer after 334
// frames of running soap), but the praise and the spoon's clink are heard once, and the bottle
// leaves once.
TEST_F(HandSoap, HoldingThePumpAfterTheSoapIsInPraisesOnceAndTheBottleLeaves) {
    bottle_placed();
    press("hand-soap-cap");
    // Each frame of running soap adds 0.003: full after 334 of them.
    int running = 0;
    const double full = g.first_frame_when([&] {
        running += alpha("soap layer") > 0;
        return alpha("soap layer") >= 1;
    }, 8);
    ASSERT_GE(full, 0);
    EXPECT_EQ(running, 334);
    g.run_for(4);
    EXPECT_EQ(ops("soap layer/fantastic_snd"), 1);
    EXPECT_EQ(ops("soap layer/spoon_snd"), 1);
    expect_on_time(first("soap layer/spoon_snd"), full, 2.2);
    EXPECT_TRUE(engine::same_position(local("hand-soap"), {-6.83f, 1.87f, 0})) << "the bottle has gone, with its pump";
    EXPECT_FALSE(obj("hand-soap-cap").collider().enabled) << "locked";
    EXPECT_TRUE(obj("mixingSpoon2").script<mechanics::Obj_Movement>().enabled()) << "the mixing spoon comes";
    EXPECT_FALSE(active("soap stream"));
    EXPECT_TRUE(obj("hand-soap-cap").script<sugar_soap::three_hand_soap_cap>().soap_layer1_opesity) << "the flag is the pump's while it is held";

    release();
    g.run_for(1);
    EXPECT_FALSE(obj("hand-soap-cap").script<sugar_soap::three_hand_soap_cap>().soap_layer1_opesity);
    EXPECT_FALSE(active("pump hint")) << "the full layer takes the hint the release showed";
    EXPECT_EQ(ops("soap layer/fantastic_snd"), 1);
    EXPECT_TRUE(engine::same_position(local("mixingSpoon2"), {2.27f, -1.78f, 0})) << "the spoon waits at its rest";
}

}  // namespace
}  // namespace recipe3_tests
