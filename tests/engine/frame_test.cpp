// The engine's frame: the order of its phases, the life of scripts, pointer routing and trigger
// overlaps, driven by pointer input and frames.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tests/engine/probe.hpp"
#include "tests/support/game_harness.hpp"

using testing_support::GameHarness;
using testing_support::journal;
using testing_support::journal_of;
using testing_support::probe;

namespace {

// A script that records one line per phase of the frame it takes part in.
struct phase_recorder : engine::Behaviour {
    void bind(engine::Binder& b) override {
        b.operation("later", [] { journal().push_back("delayed call"); });
    }
    void on_start() override {
        start(sequence());
        invoke("later", 0.0f);
    }
    void on_update() override { journal().push_back("update"); }
    void on_mouse_down() override { journal().push_back("press"); }
    void on_trigger_enter(engine::BoxCollider&) override { journal().push_back("trigger"); }
    engine::Routine sequence() {
        co_await engine::wait(0);
        journal().push_back("timed sequence");
    }
};

const char* kTwoBoxes = R"({"objects": [
  {"name": "Main Camera", "position": [0, 0, -10], "camera": {"size": 8}},
  {"name": "a", "position": [0, 0, 0], "collider": {"size": [1, 1]}, "scripts": [{"class": "probe"}]},
  {"name": "b", "position": [5, 0, 0], "collider": {"size": [1, 1]}, "scripts": [{"class": "probe"}]}
]})";

class FrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        journal().clear();
        g.registry.add<probe>("probe");
        g.registry.add<phase_recorder>("phase_recorder");
    }
    GameHarness g;
};

TEST_F(FrameTest, PhasesRunInTheFixedOrder) {
    g.add_scene("t", R"({"objects": [
      {"name": "Main Camera", "position": [0, 0, -10], "camera": {"size": 8}},
      {"name": "tool", "collider": {"size": [1, 1]}, "scripts": [{"class": "phase_recorder"}]},
      {"name": "target", "position": [3, 0, 0], "collider": {"size": [1, 1]}}
    ]})");
    g.load("t");
    g.frame();  // starts: the sequence waits a frame, the delayed call is due next frame
    journal().clear();
    // Make an overlap begin and a press land in the same frame.
    g.obj("target").transform().set_position({0.9f, 0, 0});
    g.press_world({-0.3f, 0});
    g.frame();
    EXPECT_EQ(journal(), (std::vector<std::string>{"trigger", "press", "update", "timed sequence", "delayed call"}));
}

TEST_F(FrameTest, ScriptStartsOnceBeforeItsFirstUpdate) {
    g.add_scene("t", R"({"objects": [{"name": "o", "scripts": [{"class": "probe", "enabled": false}]}]})");
    g.load("t");
    g.frames(2);
    EXPECT_TRUE(journal_of("o:").empty()) << "a disabled script neither starts nor updates";

    probe& p = g.obj("o").script<probe>();
    p.set_enabled(true);
    g.frame();
    p.set_enabled(false);
    p.set_enabled(true);
    g.frame();
    EXPECT_EQ(p.starts, 1);
    EXPECT_EQ(journal_of("o:"), (std::vector<std::string>{"o:enable", "o:start", "o:update", "o:enable", "o:update"}));
}

TEST_F(FrameTest, ScriptOfAnInactiveObjectStartsWhenTheObjectIsActivated) {
    g.add_scene("t", R"({"objects": [
      {"name": "parent", "active": false, "children": [{"name": "child", "scripts": [{"class": "probe"}]}]}
    ]})");
    g.load("t");
    g.frames(2);
    EXPECT_TRUE(journal_of("child:").empty());
    g.obj("parent").set_active(true);
    EXPECT_TRUE(g.obj("child").active());
    g.frame();
    EXPECT_EQ(journal_of("child:"), (std::vector<std::string>{"child:enable", "child:start", "child:update"}));
}

TEST_F(FrameTest, PressDragAndReleaseGoToThePressedObjectUntilRelease) {
    g.add_scene("t", kTwoBoxes);
    g.load("t");
    g.frame();
    journal().clear();
    g.press_world({0, 0});
    g.frame();
    g.obj("a").collider().enabled = false;  // the step disables the collider while it is held
    g.move_world({5, 0});                   // and the pointer moves over b
    g.frames(2);
    g.release();
    g.frame();
    std::vector<std::string> pointer;
    for (auto& l : journal()) {
        std::string call = l.substr(0, l.find('@'));
        if (call.find("update") == std::string::npos && call.find("trigger") == std::string::npos) pointer.push_back(call);
    }
    EXPECT_EQ(pointer, (std::vector<std::string>{"a:down", "a:drag", "a:drag", "a:up"}));
}

TEST_F(FrameTest, PressGoesToTheTopmostEnabledCollider) {
    g.add_scene("t", R"({"objects": [
      {"name": "Main Camera", "position": [0, 0, -10], "camera": {"size": 8}},
      {"name": "low", "sprite": {"order": 1}, "collider": {"size": [2, 2]}, "scripts": [{"class": "probe"}]},
      {"name": "high", "sprite": {"order": 5}, "collider": {"size": [2, 2]}, "scripts": [{"class": "probe"}]},
      {"name": "off", "sprite": {"order": 9}, "collider": {"size": [2, 2], "enabled": false}, "scripts": [{"class": "probe"}]}
    ]})");
    g.load("t");
    g.press_world({0.5f, 0.5f});
    g.frame();
    EXPECT_EQ(journal_of("high:down").size(), 1u);
    EXPECT_TRUE(journal_of("low:down").empty());
    EXPECT_TRUE(journal_of("off:down").empty());
}

// A spoon rubs with its bowl end but is picked up anywhere on its picture: the press follows the
// pointer area, the overlap the trigger area.
TEST_F(FrameTest, PressesFollowThePointerAreaAndOverlapsTheTriggerArea) {
    g.add_scene("t", R"({"objects": [
      {"name": "Main Camera", "position": [0, 0, -10], "camera": {"size": 8}},
      {"name": "spoon", "rotation": 90, "collider": {"size": [0.5, 0.5], "offset": [0, -1],
        "pointer": {"size": [1, 3], "offset": [0, 0]}}, "scripts": [{"class": "probe"}]},
      {"name": "bowl", "position": [0, 3, 0], "collider": {"size": [1, 1]}, "scripts": [{"class": "probe"}]}
    ]})");
    g.load("t");
    g.frame();
    // Turned a quarter to the left, the handle lies along x and the bowl end at (1, 0).
    g.press_world({-1.3f, 0});
    g.frame();
    g.release();
    g.frame();
    EXPECT_EQ(journal_of("spoon:down").size(), 1u) << "the handle answers the finger";
    g.press_world({0, 0.7f});
    g.frame();
    g.release();
    g.frame();
    EXPECT_EQ(journal_of("spoon:down").size(), 1u) << "outside the pointer area nothing answers";
    g.obj("bowl").transform().set_position({-1.2f, 0, 0});
    g.frame();
    EXPECT_TRUE(journal_of("spoon:trigger").empty()) << "the handle does not overlap";
    g.obj("bowl").transform().set_position({1.2f, 0, 0});
    g.frame();
    EXPECT_EQ(journal_of("spoon:trigger"), (std::vector<std::string>{"spoon:trigger bowl"}));
}

// A press lands on what the player saw: two taps handled in one frame were both aimed at the screen
// drawn before it. A dialog's button over a pressable object: the first tap's click closes the
// dialog (or, pressed on the object, opens it), and the second tap must not reach what the first
// one's click put under it; a tap in a later frame does, as the screen it saw has changed.
struct TapCase {
    const char* about;
    const char* frames;  // one word a frame: d a press, u a release, in order
    bool on_dialog;      // the taps are on the dialog's button (else on the object, which opens it)
    bool closes;         // the dialog's button closes the dialog
    int clicks;          // of the dialog's button
    int object_presses;  // of the object under it
};

void PrintTo(const TapCase& c, std::ostream* os) { *os << c.about; }

// Opens the dialog when pressed.
struct dialog_opener : engine::Behaviour {
    void on_mouse_down() override { rt().find("dialog")->set_active(true); }
};

class TapsInOneFrame : public FrameTest, public ::testing::WithParamInterface<TapCase> {};

TEST_P(TapsInOneFrame, ReachOnlyWhatThePlayerSawThere) {
    const TapCase& c = GetParam();
    g.registry.add<dialog_opener>("dialog_opener");
    g.add_scene("t", std::string(R"({"objects": [
      {"name": "Main Camera", "position": [0, 0, -10], "camera": {"size": 8}},
      {"name": "under", "collider": {"size": [2, 2]}, "scripts": [{"class": "probe"})") +
                         (c.on_dialog ? "" : R"(, {"class": "dialog_opener"})") + R"(]},
      {"name": "dialog", "active": )" + (c.on_dialog ? "true" : "false") + R"(, "position": [540, 960],
       "ui": {"size": [300, 300]}, "button": {}}
    ]})");
    g.load("t");
    g.frame();
    int clicks = 0;
    g.obj("dialog").button().listeners.push_back([&] {
        ++clicks;
        if (c.closes) g.obj("dialog").set_active(false);
    });
    journal().clear();
    std::string frames = c.frames;
    for (std::size_t i = 0; i <= frames.size(); ++i) {
        if (i == frames.size() || frames[i] == ' ') {
            g.frame();
        } else if (frames[i] == 'd') {
            g.press_world({0, 0});
        } else {
            g.release();
        }
    }
    g.frame();
    EXPECT_EQ(clicks, c.clicks);
    EXPECT_EQ(journal_of("under:down").size(), std::size_t(c.object_presses));
    EXPECT_EQ(journal_of("under:up").size(), std::size_t(c.object_presses));
    if (c.object_presses == 0) {
        EXPECT_TRUE(journal_of("under:drag").empty()) << "a press that is nobody's drags nothing";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Taps, TapsInOneFrame,
    ::testing::Values(TapCase{"double_tap_on_the_closing_button_presses_nothing_under_it", "dudu", true, true, 1, 0},
                      TapCase{"the_second_press_held_over_frames_is_nobodys", "d ud u", true, true, 1, 0},
                      TapCase{"a_tap_in_the_next_frame_reaches_the_object_under_it", "du du", true, true, 1, 1},
                      TapCase{"a_button_that_stays_clicks_twice", "dudu", true, false, 2, 0},
                      TapCase{"double_tap_that_opens_the_dialog_does_not_press_its_button", "dudu", false, true, 0, 1},
                      TapCase{"the_dialog_opened_is_pressed_by_the_next_frames_tap", "du du", false, true, 1, 1}),
    [](const auto& info) { return std::string(info.param.about); });

TEST_F(FrameTest, InactiveObjectGetsNoPointerEvents) {
    g.add_scene("t", kTwoBoxes);
    g.load("t");
    g.press_world({0, 0});
    g.frame();
    g.obj("a").set_active(false);
    g.frames(2);
    g.release();
    g.frame();
    EXPECT_EQ(journal_of("a:down").size(), 1u);
    EXPECT_TRUE(journal_of("a:drag").empty());
    EXPECT_TRUE(journal_of("a:up").empty());
}

TEST_F(FrameTest, TriggerBeginsOncePerOverlapToBothObjects) {
    g.add_scene("t", kTwoBoxes);
    g.load("t");
    g.frame();
    auto& b = g.obj("b").transform();
    b.set_position({0.5f, 0.9f, 7});  // overlapping in x and y; depth does not matter
    g.frames(3);
    b.set_position({5, 0, 0});  // apart
    g.frame();
    b.set_position({0.9f, 0, 0});  // and together again
    g.frame();
    EXPECT_EQ(journal_of("a:trigger"), (std::vector<std::string>{"a:trigger b", "a:trigger b"}));
    EXPECT_EQ(journal_of("b:trigger"), (std::vector<std::string>{"b:trigger a", "b:trigger a"}));
}

TEST_F(FrameTest, NoTriggerForADisabledColliderOrAnInactiveObject) {
    g.add_scene("t", kTwoBoxes);
    g.load("t");
    g.frame();
    g.obj("b").collider().enabled = false;
    g.obj("b").transform().set_position({0, 0, 0});
    g.frames(2);
    EXPECT_TRUE(journal_of("a:trigger").empty());
    g.obj("b").collider().enabled = true;
    g.obj("b").set_active(false);
    g.frames(2);
    EXPECT_TRUE(journal_of("a:trigger").empty());
    g.obj("b").set_active(true);  // active and enabled while overlapping: the overlap begins now
    g.frame();
    EXPECT_EQ(journal_of("a:trigger"), (std::vector<std::string>{"a:trigger b"}));
}

TEST_F(FrameTest, RotatedCollidersOverlapOnlyWhereTheirShapesDo) {
    g.add_scene("t", kTwoBoxes);
    g.load("t");
    g.frame();
    // A thin bar turned 45 degrees: its bounding box would touch a, the bar itself does not.
    auto& b = g.obj("b");
    b.collider().size = {4, 0.2f};
    b.transform().set_rotation(engine::Quat::about_z(45));
    b.transform().set_position({1.9f, -1.9f, 0});
    g.frame();
    EXPECT_TRUE(journal_of("a:trigger").empty());
    b.transform().set_position({0.55f, -0.55f, 0});
    g.frame();
    EXPECT_EQ(journal_of("a:trigger").size(), 1u);
}


TEST_F(FrameTest, ThePauseReachesEveryLiveScriptButNoneOfAnObjectGoneMeanwhile) {
    // A pause handler that takes another object with it: that object hears nothing more.
    struct pause_probe : engine::Behaviour {
        std::string takes;
        void bind(engine::Binder& b) override { b.field("takes", takes); }
        void on_application_pause(bool paused) override {
            journal().push_back(name() + (paused ? ":pause" : ":resume"));
            if (!takes.empty() && paused) rt().find(takes)->destroy();
        }
    };
    g.registry.add<pause_probe>("pause_probe");
    g.add_scene("t", R"({"objects": [
      {"name": "a", "scripts": [{"class": "pause_probe", "fields": {"takes": "b"}}]},
      {"name": "b", "scripts": [{"class": "pause_probe"}]},
      {"name": "c", "active": false, "scripts": [{"class": "pause_probe"}]},
      {"name": "d", "scripts": [{"class": "pause_probe"}]}
    ]})");
    g.load("t");
    g.frame();
    g.rt.set_paused(true);
    EXPECT_EQ(journal(), (std::vector<std::string>{"a:pause", "d:pause"}));
    EXPECT_FALSE(g.has("b")) << "gone at once, outside a frame";
    g.rt.set_paused(false);
    EXPECT_EQ(journal(), (std::vector<std::string>{"a:pause", "d:pause", "a:resume", "d:resume"}));
}

}  // namespace
