// The advert dialogs of the dialog manager, driven through buttons as a scene binds them: at most
// one dialog open, the listed touch colliders off while one is open and back on after.
#include <gtest/gtest.h>

#include <string>

#include "engine/game_object.hpp"
#include "tests/support/game_harness.hpp"

using testing_support::GameHarness;

namespace {

// One button per operation, stacked down the left edge; two touch targets on the right, the
// second switched off by the scene.
std::string dialog_scene() {
    std::string buttons;
    // Six buttons get centres 1800, 1650, 1500, 1350, 1200 and 1050; at 100 high, the 150 step
    // leaves a gap of 50, so a press lands on one button only.
    int y = 1800;
    for (const char* op : {"ShowNOAdAvaialableDialogue", "ShowNoInternetAvailableDialogue", "ClickOnWatchVideoBtn",
                           "ClickOnNoBtn", "ClickOKOfNoInterNet", "ClickOKOfNoAdAvailable"}) {
        // The object's name is the operation itself, so a test can click by operation name. The
        // trailing comma is needed because more objects always follow in the list.
        buttons += R"({"name": ")" + std::string(op) + R"(", "position": [100, )" + std::to_string(y) +
                   R"(], "ui": {"size": [100, 100]}, "button": {"onClick": [{"target": "manager", "script": "AdsUiManager", "op": ")" +
                   op + R"("}]}},)";
        y -= 150;
    }
    // Built apart from the loop because this operation takes an argument, here the name of another
    // object in the scene.
    buttons += R"({"name": "ask for a video", "position": [100, 800], "ui": {"size": [100, 100]},
      "button": {"onClick": [{"target": "manager", "script": "AdsUiManager", "op": "ShowRewVideoConfirmationDialogue", "arg": "asker"}]}},)";
    return R"({"objects": [
      {"name": "Main Camera", "position": [0, 0, -10], "camera": {"size": 8}},
      {"name": "backdrop", "active": false}, {"name": "video", "active": false},
      {"name": "no ad", "active": false}, {"name": "no internet", "active": false},
      {"name": "asker"},
      {"name": "target a", "position": [3, 0, 0], "collider": {"size": [1, 1]}},
      {"name": "target b", "position": [3, -3, 0], "collider": {"size": [1, 1], "enabled": false}},
      )" + buttons + R"(
      {"name": "manager", "scripts": [{"class": "AdsUiManager", "fields": {"dialogueObject": "backdrop",
        "videoConfirmationDialogue": "video", "noAdAvailableDialogue": "no ad", "noInternetConnectedDialogue": "no internet",
        "collidersToSetOff": ["target a", "target b"]}}]}
    ]})";
}

class DialogTest : public ::testing::Test {
protected:
    // The network answer is read from the member at each call, so a test can go offline or online
    // after the scene has loaded.
    void SetUp() override {
        g.rt.services().network_reachable = [this] { return online; };
        g.add_scene("t", dialog_scene());
        g.load("t");
        g.frame();
    }
    // Press and release each get their own frame, so the tests can check the result as soon as
    // this returns.
    void click(const char* button) {
        g.press_object(button);
        g.frame();
        g.release();
        g.frame();
    }
    // Names come in the order of this list, not of opening; an empty string means that even the
    // backdrop is off.
    std::string open() {
        std::string out;
        for (const char* d : {"backdrop", "video", "no ad", "no internet"})
            if (g.obj(d).active()) out += std::string(out.empty() ? "" : ", ") + d;
        return out;
    }
    std::string colliders() {
        return std::string(g.obj("target a").collider().enabled ? "a on" : "a off") +
               (g.obj("target b").collider().enabled ? ", b on" : ", b off");
    }
    // Declared before the harness, so it outlives the callback stored there.
    bool online = true;
    GameHarness g;
};

TEST_F(DialogTest, NoAdvertWithoutNetworkOpensTheNoInternetDialogAndSwitchesTheCollidersOff) {
    online = false;
    click("ShowNOAdAvaialableDialogue");
    EXPECT_EQ(open(), "backdrop, no internet");
    // Target b starts off, so only target a shows the switch here.
    EXPECT_EQ(colliders(), "a off, b off");
    // The first dialog is still open, so the second click must also replace it.
    online = true;
    click("ShowNOAdAvaialableDialogue");
    EXPECT_EQ(open(), "backdrop, no ad");
}

TEST_F(DialogTest, EachDialogClosesTheOneBeforeIt) {
    click("ask for a video");
    EXPECT_EQ(open(), "backdrop, video");
    click("ShowNoInternetAvailableDialogue");
    EXPECT_EQ(open(), "backdrop, no internet");
}

// Every closing gives back every listed collider, also one the scene had switched off.
TEST_F(DialogTest, ClosingSwitchesOnEveryListedCollider) {
    // One scene serves all four passes, and each button must close the video dialog, even those
    // named for another dialog.
    for (const char* close : {"ClickOnWatchVideoBtn", "ClickOnNoBtn", "ClickOKOfNoInterNet", "ClickOKOfNoAdAvailable"}) {
        click("ask for a video");
        ASSERT_EQ(colliders(), "a off, b off");
        click(close);
        EXPECT_EQ(open(), "") << close;
        EXPECT_EQ(colliders(), "a on, b on") << close;
        // Restores the scene's starting state; otherwise later passes would open the dialog with
        // target b already on.
        g.obj("target b").collider().enabled = false;
    }
}

}  // namespace
