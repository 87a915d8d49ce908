// The rewarded video as a grown-up reaches it on the main menu: the settings panel's video button,
// the parental gate, the dialog that answers (watch a video, no video now, no internet), the
// video over the game and its reward; the dialogs switch the screen's colliders off while open;
// the phone's toast when the network has gone. And the guarded interstitial.
#include <gtest/gtest.h>

#include "ads/interstitial_caller.hpp"
#include "ads/toast_message.hpp"
#include "engine/game_object.hpp"
#include "engine/runtime.hpp"
#include "tests/ads/ads_fixture.hpp"
#include "tests/shell/menu_play.hpp"

using ads::AdsMasterInterstitialCaller;
using ads::ToastMessage;
using menu_play::tap;

namespace {

class RewardedFlow : public ::testing::Test {
protected:
    // Plays the game's way to the menu. The adverts and services are set before the first scene
    // loads, so what starts with the splash already sees them. Tests that need another network or
    // platform from the outset set `online` or `phone` before calling this.
    void start(ads::AdFill fill) {
        g.use_adverts({.fill = fill, .latency = 0.2, .show_seconds = 5});
        g.use_game_scenes();
        // Both services read the fixture's fields at the moment they are asked, so a test can cut
        // the network or turn the desktop into a phone halfway through a flow.
        g.rt.services().network_reachable = [this] { return online; };
        g.rt.services().platform = [this] { return phone ? engine::Platform::android : engine::Platform::desktop; };
        menu_play::configure_store(g.rt, "com.slimemaker.game", "Slime Maker Studio", "play.google.com", "on");
        g.load("splash");  // the advertising service lives on the splash's object, kept in every scene
        g.frame();
        g.load("main menu");
        g.run_for(1.5);  // the rewarded video has loaded, the menu has come in
    }
    // Opens the settings panel and asks for the video, answering the parental gate.
    void ask_for_the_video() {
        tap(g, "settings_open");
        // Waits for the panel to stop sliding, since its buttons take no click while it moves.
        g.run_for(1.2);
        tap(g, "watch-video");
        // A failed ASSERT leaves this helper, not the test that called it, so the test goes on and
        // fails again at its next check.
        ASSERT_TRUE(g.obj("parental gate").active()) << "a grown-up is asked first";
        for (int i = 1; i <= 3; ++i) {
            const std::string& word = g.obj("parental gate word " + std::to_string(i)).image().sprite;
            // The gate asks for its keys through pictures, so the answer is read from the sprite's
            // name: its last character names the key. A sprite ending in 7 would lead to a tap on
            // "parental gate key 7". This holds while each word stands for a single character.
            tap(g, "parental gate key " + word.substr(word.size() - 1));
        }
        EXPECT_FALSE(g.obj("parental gate").active());
    }
    // Names the dialog that is up, looking first at the parent that holds them. Empty means
    // nothing is open; "backdrop only" means the parent was switched on without any of the three
    // dialogs, which then shows in the failure message instead of passing for closed.
    std::string open_dialog() {
        if (!g.obj("ads dialog").active()) return "";
        for (const char* d : {"video dialog", "no video dialog", "no internet dialog"})
            if (g.obj(d).active()) return d;
        return "backdrop only";
    }
    // Two of the menu's colliders stand for the rest; both must be on. A test that expects false
    // is therefore satisfied when just one of them is off.
    bool menu_colliders_on() { return g.obj("play_button").collider().enabled && g.obj("fun_button_1").collider().enabled; }
    // Counts shows of every unit, not just the rewarded one, so an expected zero also rules out an
    // interstitial or a banner shown in its place.
    int shows() { return int(g.trace.all("ad", "op", "show").size()); }

    // The world outside the game as the services report it; a change takes effect at the next
    // question, with no need to load a scene again.
    bool online = true;
    bool phone = false;
    testing_support::GameHarness g;
};

TEST_F(RewardedFlow, AGrownUpWatchesTheVideoToItsEndAndTheMenuGoesOn) {
    start(ads::AdFill::fill);
    ask_for_the_video();
    EXPECT_EQ(open_dialog(), "video dialog");
    EXPECT_FALSE(menu_colliders_on()) << "the dialog switches the screen's colliders off";
    tap(g, "video watch");
    EXPECT_EQ(open_dialog(), "");
    EXPECT_TRUE(menu_colliders_on());
    auto shown = g.trace.all("ad", "op", "show");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->get("unit"), "rewarded");
    EXPECT_TRUE(g.adverts().covers_game());
    g.run_for(0.5);
    EXPECT_TRUE(g.rt.paused()) << "the game waits under the video";
    // With the 0.5 s already run this makes 6.5 s, past the 5 s of the video, so it has ended,
    // given its reward and handed the game back.
    g.run_for(6);
    EXPECT_FALSE(g.rt.paused());
    EXPECT_TRUE(g.logged("Rewarded High"));
    EXPECT_TRUE(g.logged("HandleRewardBasedVideoRewarded event received for "));
    EXPECT_TRUE(g.logged("HandleRewardedAdClosed event received"));
}

TEST_F(RewardedFlow, TheVideoButtonSlidesWithThePanelAndTakesNoClickWhileItMoves) {
    start(ads::AdFill::fill);
    tap(g, "settings_open");
    // Tapped with no time run since the panel was asked to open, so the button is still on its way
    // and the gate must stay shut.
    tap(g, "watch-video");
    EXPECT_FALSE(g.obj("parental gate").active()) << "the panel is still moving";
    g.run_for(1.2);
    EXPECT_NEAR(g.obj("watch-video").transform().position().y, 966, 0.5);
    tap(g, "settings_close");
    g.run_for(1.2);
    EXPECT_NEAR(g.obj("watch-video").transform().position().y, 1812, 0.5) << "back under the cog";
}

TEST_F(RewardedFlow, WithoutALoadedVideoTheNoVideoDialogAnswersAndItsButtonGivesTheMenuBack) {
    // Silent means the load is never answered, neither loaded nor failed, so the video is still
    // missing when the grown-up asks for it.
    start(ads::AdFill::silent);
    ask_for_the_video();
    EXPECT_EQ(open_dialog(), "no video dialog");
    EXPECT_FALSE(menu_colliders_on());
    tap(g, "no video ok");
    EXPECT_EQ(open_dialog(), "");
    EXPECT_TRUE(menu_colliders_on());
    EXPECT_EQ(shows(), 0);
}

TEST_F(RewardedFlow, OfflineTheNoInternetDialogAnswers) {
    // Set before the start, so the game is offline from the splash on and the dialog about the
    // network must win over the one about a missing video.
    online = false;
    start(ads::AdFill::silent);
    ask_for_the_video();
    EXPECT_EQ(open_dialog(), "no internet dialog");
    tap(g, "no internet ok");
    EXPECT_TRUE(menu_colliders_on());
}

// The back key closes the dialog as its buttons would: the screen's colliders come back, and the
// game does not close.
TEST_F(RewardedFlow, TheBackKeyClosesTheDialogAndGivesTheCollidersBack) {
    start(ads::AdFill::fill);
    ask_for_the_video();
    ASSERT_EQ(open_dialog(), "video dialog");
    g.rt.press_back();
    g.frame();
    g.frame();
    EXPECT_EQ(open_dialog(), "");
    EXPECT_TRUE(menu_colliders_on());
    // The same key could have been taken as a wish to leave the game; the dialog has to use it up.
    EXPECT_FALSE(g.rt.quit_requested());
}

TEST_F(RewardedFlow, WhenTheNetworkHasGoneThePhoneSaysSoWithAToastAndNoVideoIsAskedFor) {
    phone = true;
    start(ads::AdFill::fill);
    ask_for_the_video();
    ASSERT_EQ(open_dialog(), "video dialog");
    // The network goes after the dialog was chosen and before the tap, so the video is loaded and
    // offered, and the check made at the tap itself has to stop it.
    online = false;
    tap(g, "video watch");
    // The toast is looked for after a frame, as it is handed over to the UI thread and not shown
    // within the tap.
    g.frame();
    EXPECT_EQ(g.count("toast", "text", "Sorry, Not Network Connection"), 1);
    EXPECT_TRUE(g.logged("Running on UI thread"));
    EXPECT_EQ(shows(), 0);
}

TEST_F(RewardedFlow, TwoQuickToastsShowTheirOwnTextsAndNoneOffThePhone) {
    start(ads::AdFill::silent);
    ToastMessage* toast = ads::advertising(g.rt).toast;
    ASSERT_NE(toast, nullptr);
    toast->ShowToastMessage("first");
    g.frame();
    EXPECT_EQ(g.trace.all("toast", "text", "first").size(), 0u) << "a desktop has no toasts";
    phone = true;
    toast->ShowToastMessage("first");
    toast->ShowToastMessage("second");
    g.frame();
    EXPECT_EQ(g.count("toast", "text", "first"), 1);
    EXPECT_EQ(g.count("toast", "text", "second"), 1);
}

struct CallCase {
    const char* name;
    bool online;
    bool loaded;
    bool stopped;
    bool finished;  // a recipe has been finished
    bool shows;
};

class GuardedInterstitial : public ::testing::TestWithParam<CallCase> {};

TEST_P(GuardedInterstitial, ShowsOnlyWithAdvertsOnANetworkALoadedInterstitialAndARecipeFinished) {
    const CallCase& c = GetParam();
    ads_testing::AdvertGame a({.fill = c.loaded ? ads::AdFill::fill : ads::AdFill::silent, .latency = 0.1});
    bool online = c.online;
    a.g.rt.services().network_reachable = [&online] { return online; };
    a.start();
    a.g.run_for(0.5);
    if (c.stopped) a.g.rt.set_setting("AdsStop", 1);
    if (c.finished) ads::advertising(a.g.rt).pacing.recipe_finished();
    AdsMasterInterstitialCaller::callads(a.g.rt);
    EXPECT_EQ(a.times("show", "interstitial").size(), c.shows ? 1u : 0u);
}

// The loading screen at a recipe's end says so through the engine's services, just before it loads
// the next screen, and so asks the same guarded way.
TEST_P(GuardedInterstitial, TheLoadingScreenAtARecipesEndAsksTheSameWay) {
    const CallCase& c = GetParam();
    if (!c.finished) GTEST_SKIP() << "the bar at a recipe's end has finished one";
    ads_testing::AdvertGame a({.fill = c.loaded ? ads::AdFill::fill : ads::AdFill::silent, .latency = 0.1},
                              R"({"name": "bar", "scripts": [{"class": "loadingbar_for_scene_1", "fields": {"SceneName": "next"}}]})");
    a.g.add_scene("next", R"({"objects": []})");
    bool online = c.online;
    a.g.rt.services().network_reachable = [&online] { return online; };
    a.start();
    a.g.run_for(0.5);
    if (c.stopped) a.g.rt.set_setting("AdsStop", 1);
    a.g.run_for(3.2);  // past the bar's break at 3.5 s
    EXPECT_EQ(a.times("show", "interstitial").size(), c.shows ? 1u : 0u);
    EXPECT_GE(a.g.time_of("scene", "name", "next"), 0) << "the scene loads whatever the advert does";
}

INSTANTIATE_TEST_SUITE_P(Conditions, GuardedInterstitial,
                         ::testing::Values(CallCase{"all_hold", true, true, false, true, true},
                                           CallCase{"offline", false, true, false, true, false},
                                           CallCase{"none_loaded", true, false, false, true, false},
                                           CallCase{"adverts_off", true, true, true, true, false},
                                           CallCase{"no_recipe_finished_yet", true, true, false, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
