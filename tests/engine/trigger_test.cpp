// Trigger overlaps keep their identity: an overlap that goes on is told once, whatever happens to
// other objects meanwhile, and only colliders that someone listens to take part.
#include <gtest/gtest.h>

#include "tests/engine/probe.hpp"
#include "tests/support/game_harness.hpp"

using testing_support::GameHarness;
using testing_support::journal;
using testing_support::journal_of;
using testing_support::probe;

namespace {

// A second holder of something the game keeps once: it removes its own object as it starts.
struct removes_itself : engine::Behaviour {
    // The object is gone again during the scene's first steps, while spoon and bowl are beginning
    // to overlap.
    void on_start() override { game_object().destroy(); }
};

// A script without a trigger handler.
struct quiet : engine::Behaviour {};

// "spoon" rests in "bowl" for the whole run; "bystander" is elsewhere.
const char* kSpoonInBowl = R"({"objects": [
  {"name": "Main Camera", "position": [0, 0, -10], "camera": {"size": 8}},
  {"name": "spoon", "collider": {"size": [1, 1]}, "scripts": [{"class": "probe"}]},
  {"name": "bowl", "position": [0.5, 0, 0], "collider": {"size": [2, 2]}, "scripts": [{"class": "probe"}]},
  {"name": "bystander", "position": [5, 5, 0], "collider": {"size": [1, 1]}, "scripts": [{"class": "probe"}]}
]})";

// The name serves as the test's suffix and also picks the scene to load, so renaming
// "self_destroy_at_start" here means changing the comparison in the test too.
struct OtherObjectCase {
    const char* name;
    void (*happen)(GameHarness&);
};

// Plain TEST_F tests share this fixture with the parameterized one, so SetUp must not call
// GetParam(): they have no parameter.
class OverlapGoesOn : public ::testing::TestWithParam<OtherObjectCase> {
protected:
    void SetUp() override {
        // The journal is not part of the fixture, so entries from an earlier test would otherwise
        // be counted in this one.
        journal().clear();
        g.registry.add<probe>("probe");
        g.registry.add<removes_itself>("removes_itself");
        g.registry.add<quiet>("quiet");
        g.add_scene("t", kSpoonInBowl);
        // The holder takes the bystander's place here, so a case that touches the bystander cannot
        // run in this scene.
        g.add_scene("with duplicate holder", R"({"objects": [
          {"name": "Main Camera", "position": [0, 0, -10], "camera": {"size": 8}},
          {"name": "spoon", "collider": {"size": [1, 1]}, "scripts": [{"class": "probe"}]},
          {"name": "bowl", "position": [0.5, 0, 0], "collider": {"size": [2, 2]}, "scripts": [{"class": "probe"}]},
          {"name": "holder", "collider": {"size": [1, 1]}, "scripts": [{"class": "removes_itself"}]}
        ]})");
    }
    GameHarness g;
};

TEST_P(OverlapGoesOn, AndIsToldOnce) {
    // Wrapping the name in std::string compares the text; two char pointers would compare
    // addresses.
    g.load(std::string(GetParam().name) == "self_destroy_at_start" ? "with duplicate holder" : "t");
    // Two frames let the overlap begin and be told before anything happens. The three frames
    // afterwards give a lost identity the chance to show as a second telling.
    g.frames(2);
    GetParam().happen(g);
    g.frames(3);
    // The spoon reaches from -0.5 to 0.5 and the bowl from -0.5 to 1.5, so they overlap
    // throughout, and each side must have exactly one entry.
    EXPECT_EQ(journal_of("spoon:trigger bowl"), (std::vector<std::string>{"spoon:trigger bowl"}));
    EXPECT_EQ(journal_of("bowl:trigger spoon"), (std::vector<std::string>{"bowl:trigger spoon"}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OverlapGoesOn,
    ::testing::Values(
        OtherObjectCase{"bystander_destroyed", [](GameHarness& g) { g.obj("bystander").destroy(); }},
        OtherObjectCase{"bystander_destroyed_in_a_frame",
                        [](GameHarness& g) {
                            // Handed to the bystander's own probe instead of being called here
                            // between two frames, so the object goes while a frame is being run.
                            g.obj("bystander").script<probe>().post([&g] { g.obj("bystander").destroy(); });
                        }},
        OtherObjectCase{"object_created", [](GameHarness& g) { g.rt.create_object("newcomer").add_collider(); }},
        OtherObjectCase{"component_added", [](GameHarness& g) { g.obj("bystander").add_sprite(); }},
        OtherObjectCase{"script_added",
                        [](GameHarness& g) { g.obj("bystander").add_script(std::make_unique<quiet>(), "quiet"); }},
        OtherObjectCase{"self_destroy_at_start", [](GameHarness&) {}},
        OtherObjectCase{"bystander_deactivated_and_back",
                        [](GameHarness& g) {
                            // The frame in between lets the engine see the bystander inactive;
                            // without it the two calls would cancel out unnoticed.
                            g.obj("bystander").set_active(false);
                            g.frame();
                            g.obj("bystander").set_active(true);
                        }},
        OtherObjectCase{"scene_object_created_in_a_frame",
                        [](GameHarness& g) {
                            // The newcomer may touch the spoon or the bowl, which does no harm:
                            // the test looks only at what these two say of each other.
                            g.obj("bystander").script<probe>().post([&g] { g.rt.create_object("newcomer").add_collider(); });
                        }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OverlapGoesOn, ColliderTakingAFreedPlaceIsANewEntry) {
    g.load("t");
    g.frames(2);
    // The bowl goes, and in the same breath another bowl comes where it stood.
    g.obj("bowl").destroy();
    // Place and size are the same as the old bowl's and no frame runs in between, so only the
    // identity of the collider tells the two overlaps apart.
    engine::GameObject& bowl2 = g.rt.create_object("bowl 2");
    bowl2.transform().set_position({0.5f, 0, 0});
    bowl2.add_collider().size = {2, 2};
    bowl2.add_script(std::make_unique<probe>(), "probe");
    g.frames(2);
    // The spoon is told of both bowls, once each. Had the new collider inherited the old one's
    // entry, the second line would be missing.
    EXPECT_EQ(journal_of("spoon:trigger"), (std::vector<std::string>{"spoon:trigger bowl", "spoon:trigger bowl 2"}));
    EXPECT_EQ(journal_of("bowl 2:trigger"), (std::vector<std::string>{"bowl 2:trigger spoon"}));
}

TEST_F(OverlapGoesOn, OverlapsThatBeginTogetherAreToldInSceneOrder) {
    // The order c, a, b is neither alphabetical, nor the order by position, nor the order in which
    // the test moves them, so only scene order explains the expected result.
    g.add_scene("row", R"({"objects": [
      {"name": "Main Camera", "position": [0, 0, -10], "camera": {"size": 8}},
      {"name": "c", "position": [4, 0, 0], "collider": {"size": [1, 1]}, "scripts": [{"class": "probe"}]},
      {"name": "a", "position": [9, 0, 0], "collider": {"size": [1, 1]}, "scripts": [{"class": "probe"}]},
      {"name": "b", "position": [-4, 0, 0], "collider": {"size": [1, 1]}, "scripts": [{"class": "probe"}]}
    ]})");
    g.load("row");
    g.frame();
    // Whatever was written while the scene started is dropped; the boxes stand apart until they
    // are moved.
    journal().clear();
    for (const char* n : {"a", "b", "c"}) g.obj(n).transform().set_position({0, 0, 0});
    g.frame();
    // Lines without "trigger" are left out, and the part from '@' on is cut off so that only who
    // met whom is compared.
    std::vector<std::string> told;
    for (auto& l : journal())
        if (l.find("trigger") != std::string::npos) told.push_back(l.substr(0, l.find('@')));
    // The pairs come as c with a, c with b, a with b. Within each pair the object that is earlier
    // in the scene is told first.
    EXPECT_EQ(told, (std::vector<std::string>{"c:trigger a", "a:trigger c", "c:trigger b", "b:trigger c", "a:trigger b",
                                              "b:trigger a"}));
}

TEST_F(OverlapGoesOn, OnlyPairsThatSomeoneHearsAreKept) {
    g.add_scene("quiet", R"({"objects": [
      {"name": "plate", "collider": {"size": [4, 4]}},
      {"name": "cup", "collider": {"size": [1, 1]}, "scripts": [{"class": "quiet"}]},
      {"name": "spoon", "collider": {"size": [1, 1]}, "scripts": [{"class": "probe"}]}
    ]})");
    g.load("quiet");
    g.frame();
    const engine::TriggerOverlaps& t = g.rt.trigger_overlaps();
    // Only the spoon's probe handles triggers. The plate has no script and the cup's script has no
    // handler, so neither counts as a listener.
    EXPECT_EQ(t.listening(), 1u);
    EXPECT_EQ(t.overlapping(), 2u) << "spoon with plate and with cup; plate with cup is heard by no one";
    EXPECT_EQ(journal_of("spoon:trigger"), (std::vector<std::string>{"spoon:trigger plate", "spoon:trigger cup"}));
}

// Two floors far larger than the other boxes, many small boxes on them, one box off them. The floor
// of 200 spans many cells of the grid (one of them the cell at -1, -1); the floor of 1000 is too
// large for the grid and is tested against every box.
class LargeFloor : public OverlapGoesOn {};

TEST_F(LargeFloor, MeetsEveryBoxOnceWhetherInTheGridOrBesideIt) {
    // Both sizes run in one test on one harness, so each round clears the journal and adds a scene
    // under a name of its own.
    for (int floor : {200, 1000}) {
        journal().clear();
        std::string objects = R"({"name": "floor", "collider": {"size": [)" + std::to_string(floor) + ", " +
                              std::to_string(floor) + R"(]}, "scripts": [{"class": "probe"}]},
          {"name": "rug", "position": [5, 0, 0], "collider": {"size": [150, 150]}, "scripts": [{"class": "probe"}]},
          {"name": "away", "position": [5000, 0, 0], "collider": {"size": [0.5, 0.5]}, "scripts": [{"class": "quiet"}]})";
        // Crumbs stand 3 apart from x = -30 to 27 and are 0.5 wide, so they never touch each
        // other, and all lie on both the floor and the rug, which covers -70 to 80.
        for (int i = 0; i < 20; ++i)
            objects += R"(, {"name": "crumb )" + std::to_string(i) + R"(", "position": [)" + std::to_string(i * 3 - 30) +
                       R"(, 1, 0], "collider": {"size": [0.5, 0.5]}, "scripts": [{"class": "quiet"}]})";
        std::string name = "floor " + std::to_string(floor);
        g.add_scene(name, R"({"objects": [)" + objects + "]}");
        g.load(name);
        g.frame();
        // 2 floors times 20 crumbs is 40, plus the floor with the rug makes 41. The box at x =
        // 5000 adds nothing, as even the floor of 1000 ends at 500.
        EXPECT_EQ(g.rt.trigger_overlaps().overlapping(), 41u) << floor << ": each floor with 20 crumbs, and the floors with each other";
        EXPECT_EQ(journal_of("floor:trigger rug").size(), 1u) << floor;
        EXPECT_EQ(journal_of("rug:trigger floor").size(), 1u) << floor;
        // No other crumb's name begins with "crumb 7", whereas "crumb 1" would also fit "crumb 10"
        // to "crumb 19".
        EXPECT_EQ(journal_of("floor:trigger crumb 7").size(), 1u) << floor;
        EXPECT_TRUE(journal_of("floor:trigger away").empty()) << floor;
    }
}

}  // namespace
