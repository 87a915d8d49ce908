// Recipe 3's sugar spoons, played in the game's scene: the scoop taken under the finger, the
// windows' edges, a full spoon let go away from the bowl, a full spoon at the spoon's place that
// has not poured, and the timeline of the second pour.
#include "mechanics/motion_scripts.hpp"
#include "steps/sugar_soap/full_sugar_spoon.hpp"
#include "tests/steps/recipe3_fixture.hpp"

namespace recipe3_tests {
namespace {

using SugarScoops = Recipe3Test;

TEST_F(SugarScoops, TheScoopIsTakenMidDragAndTheReleaseThatEndsTheDragReachesNoScript) {
    g.run_until(1.0);
    press("sugar spoon");
    g.move_world(kOnTheSugar);
    ASSERT_GE(g.first_frame_when([&] { return !active("sugar spoon"); }, 1), 0)
        << "still held, the spoon scoops as soon as it is over the sugar";
    EXPECT_TRUE(active("sugar spoon full"));
    EXPECT_TRUE(obj("sugar-in-sugar-plate").script<mechanics::Obj_Movement>().enabled()) << "the heap shrinks";
    EXPECT_FALSE(active("empty spoon hint"));
    g.frame();
    EXPECT_EQ(ops("sugar spoon full/archive_snd"), 1) << "the full spoon rings as it comes";

    g.run_for(0.5);
    release();
    g.run_for(6);
    EXPECT_EQ(ops("sugar spoon/leave_snd"), 0) << "no put-down sound";
    EXPECT_FALSE(active("empty spoon hint")) << "the empty spoon's hint stays off";
    EXPECT_FALSE(active("sugar spoon"));
}

TEST_F(SugarScoops, AFullSpoonShowsItsHintOneAndAHalfSecondsAfterItCameEvenWhileItIsHeld) {
    g.run_until(1.0);
    press("sugar spoon");
    drag_to(kOnTheSugar);
    release();
    const double came = g.time_of("sound", "src", "sugar spoon full/archive_snd");
    press("sugar spoon full");
    drag_to(kOnTheTable, 0.2);
    const double hint = g.first_frame_when([&] { return active("full spoon hint"); }, 3);
    expect_on_time(hint, came, 1.5);
    release();
    press("sugar spoon full");
    EXPECT_FALSE(active("full spoon hint")) << "the next press takes it away";
}

// Caught as it rises from the plate (its rise takes 0.7 s), a full spoon comes away in the finger
// at once and follows it, as it does once it has risen; let go, it goes to its rest.
TEST_F(SugarScoops, AFullSpoonCaughtAsItRisesFollowsTheFinger) {
    g.run_until(1.0);
    press("sugar spoon");
    drag_to(kOnTheSugar);
    release();
    ASSERT_TRUE(active("sugar spoon full"));
    g.run_for(0.15);
    press("sugar spoon full");
    drag_to({-1.5f, 0.0f}, 0.3);
    g.run_for(0.5);
    EXPECT_EQ(ops("sugar spoon full/pick_snd"), 1) << "the press took the spoon";
    EXPECT_NEAR(obj("sugar spoon full").transform().position().y, 0.0f, 0.05f);
    EXPECT_LT(obj("sugar spoon full").transform().position().x, 1.0f)
        << "the spoon stays pinned where it rose, at " << obj("sugar spoon full").transform().position().x << ", "
        << obj("sugar spoon full").transform().position().y;
    release();
    const double let_go = g.last_time();
    const double back = g.first_frame_when([&] { return engine::same_position(local("sugar spoon full"), {2.48f, -1.26f, 0}); }, 1);
    expect_on_time(back, let_go, 0.2);
}

// Taken within 1.5 s of coming, the second full spoon's hint still shows at 1.5 s while it is
// held; poured, the spoon's step is done and its hint goes, never to come back.
TEST_F(SugarScoops, TheSecondFullSpoonsHintGoesWhenItsSugarIsPoured) {
    scoop_first();
    pour_first();
    press("sugar spoon 2");
    drag_to(kOnTheSugar);
    release();
    ASSERT_TRUE(active("sugar spoon full 2"));
    g.run_for(0.3);
    press("sugar spoon full 2");
    drag_to(kOnTheTable, 0.3);
    drag_to(kOverTheBowl, 1.2);
    release();
    for (double t = 0; t < 12; t += 0.5) {
        g.run_for(0.5);
        ASSERT_FALSE(active("full spoon 2 hint")) << t + 0.5 << " s after the pour, the poured spoon's hint shows";
    }
}

// Let go away from the bowl and caught again as it glides back, the full spoon stays in the finger:
// carried to the bowl it pours in full, its sugar's sounds with it, and swings back only after.
TEST_F(SugarScoops, AFullSpoonCaughtAgainOnItsWayBackPoursInFull) {
    scoop_first();
    carry("sugar spoon full", kOnTheTable);
    g.frame();
    press("sugar spoon full");
    drag_to(kOverTheBowl, 0.08);
    g.frame();
    release();
    const double drop = g.last_time();
    g.run_for(9);
    EXPECT_EQ(ops("sugar spoon full/fixpos_snd"), 1);
    const double powder = first("sugar spoon full/powder_snd");
    expect_on_time(powder, drop, 0.6);
    expect_on_time(first("sugar spoon full/powder_snd", "stop"), drop, 4.6);
    expect_on_time(first("sugar spoon full/after_powder_snd"), drop, 6.6);
    EXPECT_TRUE(active("sugar spoon 2")) << "the second empty spoon took over";
}

// A spoon let go away from the bowl glides back to its rest in 0.2 s with its put-down sound, its
// hint shown again; it can be carried again as often as needed.
TEST_F(SugarScoops, AFullSpoonLetGoAwayFromTheBowlGoesBackInAFifthOfASecondWithItsHint) {
    scoop_first();
    for (int attempt = 0; attempt < 2; ++attempt) {
        carry("sugar spoon full", kOnTheTable);
        const double let_go = g.last_time();
        EXPECT_EQ(ops("sugar spoon full/leave_snd"), attempt + 1);
        EXPECT_TRUE(active("full spoon hint"));
        const double back = g.first_frame_when([&] { return engine::same_position(local("sugar spoon full"), {2.48f, -1.26f, 0}); }, 1);
        expect_on_time(back, let_go, 0.2);
        EXPECT_TRUE(obj("sugar spoon full").collider().enabled);
    }
    EXPECT_EQ(ops("sugar spoon full/fixpos_snd"), 0);
}

// Its animation brings the full spoon up from the plate to exactly its rest, which is also the
// spoon's place: standing there unpoured, with its collider on, it is not replaced.
TEST_F(SugarScoops, AnUnpouredFullSpoonAtTheSpoonsPlaceIsNotReplaced) {
    scoop_first();
    EXPECT_TRUE(engine::same_position(local("sugar spoon full"), {2.48f, -1.26f, 0}));
    EXPECT_FALSE(obj("sugar spoon full").animator().enabled) << "switched off at its rest";
    g.run_for(5);
    EXPECT_TRUE(active("sugar spoon full"));
    EXPECT_FALSE(active("sugar spoon 2"));
}

TEST_F(SugarScoops, ThePouredFirstSpoonSwingsBackAndTheSecondEmptySpoonTakesItsPlace) {
    scoop_first();
    press("sugar spoon full");
    drag_to(kOverTheBowl);
    release();
    const double drop = g.last_time();
    EXPECT_FALSE(obj("sugar spoon full").collider().enabled) << "it cannot be picked up again";
    EXPECT_TRUE(active("sugar fall"));
    const double replaced = g.first_frame_when([&] { return active("sugar spoon 2"); }, 8);
    // Back at the spoon's place when its 2 s move that began at 5.1 s ends.
    expect_on_time(replaced, drop, 7.1, 60, 2);
    EXPECT_FALSE(active("sugar spoon full"));
    EXPECT_FALSE(active("full spoon hint"));
    g.frame();
    EXPECT_TRUE(active("empty spoon 2 hint")) << "the second empty spoon shows its hint at once";
    expect_on_time(first("sugar spoon full/after_powder_snd"), drop, 6.6);
    EXPECT_NEAR(obj("sugar-in-bowl").transform().local_scale().x, 0.77f, 1e-6);
}

TEST_F(SugarScoops, TheSecondPourKeepsItsTimeline) {
    scoop_first();
    pour_first();
    scoop_second();
    const engine::Vec3 plate_at = local("sugar-plate");
    const double drop = pour_second();
    const float heap_before = obj("sugar-in-bowl").transform().local_scale().x;
    EXPECT_TRUE(obj("hand-soap").script<mechanics::Obj_Movement>().enabled()) << "the hand soap is sent for at the drop";
    EXPECT_EQ(first("sugar spoon full 2/fixpos_snd"), drop);

    // The first frame at which each thing has happened, watched together over nine seconds.
    double grows = -1, full = -1, moves = -1, gone = -1;
    while (g.next_time() < drop + 9) {
        g.frame();
        const double t = g.last_time();
        const float heap = obj("sugar-in-bowl").transform().local_scale().x;
        if (grows < 0 && heap != heap_before) grows = t;
        if (full < 0 && heap == 0.85932f) full = t;
        if (moves < 0 && !engine::same_position(local("sugar-plate"), plate_at)) moves = t;
        if (gone < 0 && engine::same_position(local("sugar spoon full 2"), {6.32f, -0.12f, 0})) gone = t;
    }
    // The sugar goes from the spoon's heap to the bowl's between 1 s and 6 s after the drop; the
    // spoon and the plate wait 5.1 s, then leave in 2 s.
    EXPECT_GT(grows, drop + 1 - 1e-6);
    EXPECT_LE(grows, drop + 1 + 2 * kFrame);
    expect_on_time(full, drop, 6);
    EXPECT_GT(moves, drop + 5.1 - 1e-6);
    EXPECT_LE(moves, drop + 5.1 + 2 * kFrame);
    expect_on_time(gone, drop, 7.1);
    EXPECT_TRUE(engine::same_position(local("sugar-plate"), {-6.27f, -0.6f, 0}));

    expect_on_time(first("sugar spoon full 2/powder_snd"), drop, 0.6);
    expect_on_time(first("sugar spoon full 2/powder_snd", "stop"), drop, 4.6);
    expect_on_time(first("sugar spoon full 2/nice_snd"), drop, 4.6);
    expect_on_time(first("sugar spoon full 2/soap_enter_snd"), drop, 7.6);
    expect_on_time(g.time_of("active", "obj", "hand soap hint"), drop, 8.5);
    EXPECT_NEAR(obj("sugar-in-bowl").transform().local_scale().x, 0.85932f, 1e-6);
    EXPECT_NEAR(obj("sugar-in-spoon_2").transform().local_scale().x, 0, 1e-6);
    EXPECT_TRUE(active("sugar spoon full 2")) << "it waits off the screen, never replaced";
}

struct EdgeCase {
    const char* name;
    float x, y;  // relative to the spoons' parent
    bool inside;
};

// The scoop window over the sugar: -1.73 < x < -0.29, -3.43 < y < -1.64; a spoon exactly on an
// edge is outside.
class ScoopWindowEdges : public Recipe3Test, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(ScoopWindowEdges, ASpoonExactlyOnAnEdgeDoesNotScoop) {
    const EdgeCase& c = GetParam();
    g.run_for(0.5);
    obj("sugar spoon").transform().set_local_position({c.x, c.y, 0});
    g.frame();
    EXPECT_EQ(active("sugar spoon full"), c.inside);
    EXPECT_EQ(active("sugar spoon"), !c.inside);
}

INSTANTIATE_TEST_SUITE_P(Recipe3, ScoopWindowEdges,
                         ::testing::Values(EdgeCase{"left", -1.73f, -2.5f, false}, EdgeCase{"right", -0.29f, -2.5f, false},
                                           EdgeCase{"bottom", -1.0f, -3.43f, false}, EdgeCase{"top", -1.0f, -1.64f, false},
                                           EdgeCase{"just_inside_the_left", -1.7299f, -2.5f, true},
                                           EdgeCase{"just_inside_the_top", -1.0f, -1.6401f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A full spoon let go exactly on an edge of its drop window goes back instead of pouring. The
// corners are read from the scene, where they are set.
class DropWindowEdges : public Recipe3Test, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(DropWindowEdges, AFullSpoonLetGoExactlyOnAnEdgeGoesBack) {
    scoop_first();
    const auto* spoon = obj("sugar spoon full").find_script<sugar_soap::full_sugar_spoon>();
    ASSERT_NE(spoon, nullptr);
    const sugar_soap::DropPlaces& w = spoon->places;
    const EdgeCase& c = GetParam();
    const float x = c.x < 0 ? w.max_Left_x : c.x > 0 ? w.max_right_x : (w.max_Left_x + w.max_right_x) / 2;
    const float y = c.y < 0 ? w.max_down_y : c.y > 0 ? w.max_up_y : (w.max_down_y + w.max_up_y) / 2;
    press("sugar spoon full");
    obj("sugar spoon full").transform().set_local_position({x, y, 0});
    release();
    EXPECT_EQ(ops("sugar spoon full/fixpos_snd"), c.inside ? 1 : 0);
    EXPECT_EQ(ops("sugar spoon full/leave_snd"), c.inside ? 0 : 1);
    EXPECT_EQ(obj("sugar spoon full").collider().enabled, !c.inside);
}

// -1, 0, 1: on the low edge, in the middle, on the high edge.
INSTANTIATE_TEST_SUITE_P(Recipe3, DropWindowEdges,
                         ::testing::Values(EdgeCase{"left", -1, 0, false}, EdgeCase{"right", 1, 0, false},
                                           EdgeCase{"bottom", 0, -1, false}, EdgeCase{"top", 0, 1, false},
                                           EdgeCase{"middle", 0, 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The two full spoons are one script, but each name takes only the fields its row names; the
// other's are refused with the scene, as an unknown field always is.
struct FullSpoonField {
    const char* script;
    const char* field;
    bool taken;
};

class FullSpoonFields : public ::testing::TestWithParam<FullSpoonField> {};

TEST_P(FullSpoonFields, EachSpoonTakesItsOwnFieldsAndRefusesTheOthers) {
    const FullSpoonField& c = GetParam();
    testing_support::GameHarness g;
    g.add_scene("spoons", std::string(R"({"objects": [{"name": "other"}, {"name": "spoon", "scripts": [{"class": ")") +
                              c.script + R"(", "fields": {")" + c.field + R"(": "other"}}]}]})");
    EXPECT_EQ(g.rt.load_scene_now("spoons"), c.taken);
}

INSTANTIATE_TEST_SUITE_P(Names, FullSpoonFields,
                         ::testing::Values(FullSpoonField{"three_spoon_sugar_drag", "spoon_2", true},
                                           FullSpoonField{"three_spoon_sugar_drag", "finger_indicator_1", true},
                                           FullSpoonField{"three_spoon_sugar_drag", "finger_indicator_soap", false},
                                           FullSpoonField{"three_spoon_sugar_drag_1", "finger_indicator_soap", true},
                                           FullSpoonField{"three_spoon_sugar_drag_1", "spoon_2", false}),
                         [](const auto& info) { return std::string(info.param.script) + "_" + info.param.field; });

}  // namespace
}  // namespace recipe3_tests
