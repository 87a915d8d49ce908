// Timed sequences, delayed calls and messages by name, and what a scene change ends.
#include <gtest/gtest.h>

#include "engine/actions.hpp"
#include "tests/engine/probe.hpp"
#include "tests/support/game_harness.hpp"

using testing_support::GameHarness;
using testing_support::journal;
using testing_support::probe;

namespace {

// Writes a line at 0.5 s and at 1.5 s after it starts, and another when called by name.
struct sequencer : engine::Behaviour {
    // Set by on_start, so it names a run only once the script has started.
    engine::RoutineHandle handle;
    // The time goes through std::to_string, which prints a float or double with six decimals: a
    // call at 0.25 s reads "s called @0.250000".
    void bind(engine::Binder& b) override {
        b.operation("called", [this] { journal().push_back(name() + " called @" + std::to_string(rt().time())); });
    }
    void on_start() override { handle = start(steps()); }
    // The two waits add up, 0.5 s and then 1.0 s, which puts the second line at 1.5 s. The lines
    // hold the frame number, so the tests compare whole numbers instead of rounded times.
    engine::Routine steps() {
        co_await engine::wait(0.5f);
        journal().push_back(name() + " step 1 @" + std::to_string(rt().frame()));
        co_await engine::wait(1.0f);
        journal().push_back(name() + " step 2 @" + std::to_string(rt().frame()));
    }
};

// Deactivates its own object from inside its sequence, then would go on.
struct self_hider : engine::Behaviour {
    void on_start() override { start(hide()); }
    // Going inactive does not unwind the coroutine: the code runs on to the next co_await, and
    // that wait is never resumed. One line in the journal is therefore right, and two would mean
    // the run outlived its object.
    engine::Routine hide() {
        co_await engine::wait(0.1f);
        game_object().set_active(false);
        journal().push_back("after hiding");  // still this step
        co_await engine::wait(0.1f);
        journal().push_back("must not run");
    }
};

struct loader : engine::Behaviour {
    std::string target;
    void bind(engine::Binder& b) override { b.field("target", target); }
    void on_start() override { start(go()); }
    // The load is only requested here and the step carries on, so "asked for ..." is in the
    // journal before anything the new scene writes.
    engine::Routine go() {
        co_await engine::wait(0.25f);
        rt().load_scene(target);
        journal().push_back("asked for " + target);
    }
};

class RoutineTest : public ::testing::Test {
protected:
    // The journal is reached through a free function and is not part of the fixture, so lines of
    // an earlier test would stay in it without the clear. The classes must be registered before a
    // scene that names them is loaded.
    void SetUp() override {
        journal().clear();
        g.registry.add<sequencer>("sequencer");
        g.registry.add<self_hider>("self_hider");
        g.registry.add<loader>("loader");
        g.registry.add<probe>("probe");
    }
    GameHarness g;
};

TEST_F(RoutineTest, StepsHappenOnTheFirstFrameAfterTheirTimeNeverBefore) {
    g.add_scene("t", R"({"objects": [{"name": "s", "scripts": [{"class": "sequencer"}]}]})");
    g.load("t");
    // Two seconds run past the last step at 1.5 s, so a line too many would show as well as a
    // missing one.
    g.run_for(2);
    // Started in frame 0 at t = 0: 0.5 s is frame 30, 1.5 s is frame 90 at 60 frames a second.
    EXPECT_EQ(journal(), (std::vector<std::string>{"s step 1 @30", "s step 2 @90"}));
}

TEST_F(RoutineTest, StepsAtAnOddFrameRateComeOneFrameLateAtMost) {
    // This harness runs 7 frames a second and has a registry of its own, so the sequencer is
    // registered again. Frame 4 is at 4/7 = 0.571 s and frame 11 at 11/7 = 1.571 s, each the first
    // frame past its due time.
    GameHarness slow(7);
    slow.registry.add<sequencer>("sequencer");
    slow.add_scene("t", R"({"objects": [{"name": "s", "scripts": [{"class": "sequencer"}]}]})");
    slow.load("t");
    slow.run_for(2);
    // 0.5 s falls between frames 3 (0.43 s) and 4 (0.57 s); 1.5 s between frames 10 and 11.
    EXPECT_EQ(journal(), (std::vector<std::string>{"s step 1 @4", "s step 2 @11"}));
}

TEST_F(RoutineTest, DeactivatingTheObjectEndsItsSequences) {
    g.add_scene("t", R"({"objects": [{"name": "p", "children": [{"name": "s", "scripts": [{"class": "sequencer"}]}]}]})");
    g.load("t");
    // One second stops between the steps: the first, at 0.5 s, is written and the second, at 1.5
    // s, is still waiting.
    g.run_for(1);
    g.obj("p").set_active(false);  // a parent going inactive is enough
    g.obj("p").set_active(true);   // coming back does not revive the old run
    // The time runs on to 3 s, well past the second step, so its absence means that the run ended.
    // A second "step 1" would mean that coming back had started the sequence again.
    g.run_for(2);
    EXPECT_EQ(journal(), (std::vector<std::string>{"s step 1 @30"}));
}

TEST_F(RoutineTest, ASequenceThatHidesItsOwnObjectFinishesItsStepAndEnds) {
    g.add_scene("t", R"({"objects": [{"name": "h", "scripts": [{"class": "self_hider"}]}]})");
    g.load("t");
    g.run_for(1);
    EXPECT_EQ(journal(), (std::vector<std::string>{"after hiding"}));
    // The run must be gone from the runtime too, not left suspended at its second wait.
    EXPECT_EQ(g.rt.running_routines(), 0u);
}

TEST_F(RoutineTest, StoppingByHandleEndsOnlyThatRun) {
    g.add_scene("t", R"({"objects": [{"name": "a", "scripts": [{"class": "sequencer"}]},
                                      {"name": "b", "scripts": [{"class": "sequencer"}]}]})");
    g.load("t");
    // The frame lets on_start run first; before that the handle would not yet name a run to stop.
    g.frame();
    auto& a = g.obj("a").script<sequencer>();
    a.stop(a.handle);
    g.run_for(2);
    // Both scripts are of one class and started alike, so b's two lines show that the stop went by
    // handle and not by class.
    EXPECT_EQ(journal(), (std::vector<std::string>{"b step 1 @30", "b step 2 @90"}));
}

TEST_F(RoutineTest, SceneChangeEndsSequencesAndDelayedCallsButKeepsSurvivors) {
    g.add_scene("first", R"({"objects": [
      {"name": "go", "scripts": [{"class": "loader", "fields": {"target": "second"}}]},
      {"name": "s", "scripts": [{"class": "sequencer"}]},
      {"name": "keeper", "scripts": [{"class": "sequencer"}]}
    ]})");
    g.add_scene("second", R"({"objects": [{"name": "new", "scripts": [{"class": "probe"}]}]})");
    g.load("first");
    // This must come before the load at 0.25 s, or "keeper" would go with the rest of the first
    // scene.
    g.obj("keeper").dont_destroy_on_load();
    // Due at 0.5 s, after the scene change, so a "called" line in the journal would mean that the
    // call outlived its object.
    g.obj("s").script<sequencer>().invoke("called", 0.5f);
    g.run_for(2);
    EXPECT_EQ(g.rt.scene_name(), "second");
    EXPECT_FALSE(g.has("s"));
    EXPECT_TRUE(g.has("keeper"));
    EXPECT_TRUE(g.has("new"));
    // The load asked for at 0.25 s happens at the end of that frame; the old scene's steps at
    // 0.5 s never come, the survivor's do.
    std::vector<std::string> expected{"asked for second", "new:enable@15", "new:start@16", "keeper step 1 @30",
                                      "keeper step 2 @90"};
    std::vector<std::string> seen;
    // The probe's "update" lines are dropped, which leaves only the lines whose order matters.
    for (auto& l : journal())
        if (l.find("update") == std::string::npos) seen.push_back(l);
    EXPECT_EQ(seen, expected);
    // An exact comparison works because 0.25 has an exact binary form; it is frame 15 at 60 frames
    // a second.
    EXPECT_EQ(g.time_of("scene", "name", "second"), 0.25);
}

TEST_F(RoutineTest, UnknownSceneIsLoggedAndTheGameStays) {
    g.add_scene("first", R"({"objects": [{"name": "go", "scripts": [{"class": "loader", "fields": {"target": "nowhere"}}]}]})");
    g.load("first");
    g.run_for(1);
    EXPECT_EQ(g.rt.scene_name(), "first");
    EXPECT_TRUE(g.logged("Scene \"nowhere\" is not available; staying in \"first\""));
}

TEST_F(RoutineTest, DelayedCallsRunByNameAfterTheirDelay) {
    g.add_scene("t", R"({"objects": [{"name": "s", "scripts": [{"class": "sequencer"}]}]})");
    g.load("t");
    // The longer delay is asked for first, so the expected order shows that calls run by due time.
    // Both stay pending under one name: the second does not replace the first.
    auto& s = g.obj("s").script<sequencer>();
    s.invoke("called", 1.0f);
    s.invoke("called", 0.25f);
    // An unknown name is only logged, and the two good calls still run.
    s.invoke("no such operation", 0.1f);
    g.run_for(2);
    // The script's own sequence writes "step" lines into the same journal, so only the lines with
    // "called" are kept.
    std::vector<std::string> calls;
    for (auto& l : journal())
        if (l.find("called") != std::string::npos) calls.push_back(l);
    EXPECT_EQ(calls, (std::vector<std::string>{"s called @0.250000", "s called @1.000000"}));
    EXPECT_TRUE(g.logged("sequencer has no operation \"no such operation\""));
}

TEST_F(RoutineTest, MessagesGoToEveryScriptOfAnActiveObjectThatHasTheOperation) {
    g.add_scene("t", R"({"objects": [{"name": "o", "scripts": [{"class": "probe", "fields": {"tag": "one"}},
                                                                  {"class": "sequencer"},
                                                                  {"class": "probe", "fields": {"tag": "two"}}]}]})");
    g.load("t");
    // The first message reaches both probes and passes over the sequencer between them, which has
    // no "ping". The second finds the object inactive and reaches neither, so each count is 1 and
    // not 2.
    g.rt.send_message(g.obj("o"), "ping");
    g.obj("o").set_active(false);
    g.rt.send_message(g.obj("o"), "ping");
    EXPECT_EQ(testing_support::journal_of("one:ping").size(), 1u);
    EXPECT_EQ(testing_support::journal_of("two:ping").size(), 1u);
}

TEST_F(RoutineTest, MissingNamesAreLoggedOnceAndTheActionIsSkipped) {
    struct seeker : engine::Behaviour {
        engine::ObjectRef ghost{*this, "ghost"};
        // Each update uses the missing object twice, which makes ten uses over five frames, yet
        // one line is expected. Both statements have to do nothing when the name is not found.
        void on_update() override {
            ghost->set_active(true);
            ghost->sprite().enabled = true;
        }
    };
    g.registry.add<seeker>("seeker");
    g.add_scene("t", R"({"objects": [{"name": "s", "scripts": [{"class": "seeker"}]}]})");
    g.load("t");
    g.frames(5);
    auto lines = g.logs();
    // An assertion that ends the test, because the next line reads lines[0].
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "seeker on \"s\" looked up \"ghost\", which the scene lacks");
}

}  // namespace
