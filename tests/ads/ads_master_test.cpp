// The advertising service on the simulated platform, in game time: its retry schedules, the
// app-open advert's rules (swallowed after another advert, fresh for under 4 hours), adverts
// switched off on small devices, and the reward turned into "VideoWatches" on the main thread.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/game_object.hpp"
#include "engine/runtime.hpp"
#include "tests/ads/ads_fixture.hpp"

using ads_testing::AdvertGame;
using testing_support::expect_on_time;

namespace {

constexpr double kFrame = 1.0 / 60;

// Each time is on the first frame at or after its nominal time.
void expect_times(const std::vector<double>& seen, const std::vector<double>& nominal, const char* what) {
    SCOPED_TRACE(what);
    ASSERT_EQ(seen.size(), nominal.size());
    for (std::size_t i = 0; i < seen.size(); ++i) expect_on_time(seen[i], 0, nominal[i], 60, 2);
}

// The advertising state is the run's: a second run in the same process starts with no service, no
// advert and no registered script of the first, whatever the first left behind.
TEST(AdvertisingPerRun, ASecondRunStartsWithNoneOfTheFirstsAdverts) {
    const char* big = R"({"name": "big", "scripts": [{"class": "BigBanner"}, {"class": "WatchVideo"}, {"class": "ToastMessage"}]})";
    {
        AdvertGame first({.fill = ads::AdFill::fill, .latency = 0.1}, big);
        first.start();
        first.g.run_for(2.5);  // past the banner's request at 2 s
        const ads::Advertising& run = ads::advertising(first.g.rt);
        ASSERT_TRUE(run.service && run.ids && run.big_banner && run.watch_video && run.toast);
        ASSERT_TRUE(run.InterstitialHigh && run.RewardedHigh && run.BannerHigh && run.BigBannerView);
        ASSERT_TRUE(run.service->HasAdmobInterstitialLoaded());
    }
    AdvertGame second({.fill = ads::AdFill::fill, .latency = 0.1});
    const ads::Advertising& run = ads::advertising(second.g.rt);
    EXPECT_FALSE(run.service || run.ids || run.big_banner || run.watch_video || run.toast || run.callBackObject);
    EXPECT_FALSE(run.InterstitialHigh || run.RewardedHigh || run.BannerHigh || run.BigBannerView);
    // A loading screen at a recipe's end before this run's service has started shows nothing.
    second.g.rt.services().recipe_finished();
    second.g.frame();
    EXPECT_TRUE(second.times("show", "interstitial").empty());
}

TEST(AdsRetries, EveryFailureIsAskedAgainOnItsOwnSchedule) {
    AdvertGame a({.fill = ads::AdFill::fail, .latency = 1});
    a.start();
    a.g.run_for(17);
    // A failure comes 1 s after its request; the interstitial asks again 5 s later, the rewarded
    // video 7 s, the banner 5 s with a new view each time; a failed app-open load is not retried.
    expect_times(a.times("request", "interstitial"), {0, 6, 12}, "interstitial");
    expect_times(a.times("request", "rewarded"), {0, 8, 16}, "rewarded");
    expect_times(a.times("request", "banner"), {2, 8, 14}, "banner");
    expect_times(a.times("request", "appopen"), {0.5}, "app-open");
    EXPECT_TRUE(a.g.logged("HandleFailedToReceiveAd event received with message: No fill"));
    EXPECT_TRUE(a.g.logged("HandleRewardedAdFailedToLoad event received with message: No fill"));
    EXPECT_TRUE(a.g.logged("Failed to load the ad. (reason: No fill)"));
    for (auto* r : a.g.trace.all("ad", "op", "request")) EXPECT_EQ(r->get("child_directed"), "true");
}

TEST(AdsRetries, AShownAdvertIsAskedForAgainAfterItCloses) {
    AdvertGame a({.fill = ads::AdFill::fill, .latency = 0.5, .show_seconds = 5, .closes_itself = true});
    a.start();
    a.g.run_until(1.0);
    a.service().ShowInterstitial();
    a.g.run_until(2.0);
    a.service().ShowRewardedVideoAd();
    a.g.run_until(4.0);
    // The game time stood still under each advert: the interstitial is asked for again in the
    // frame after its close, the rewarded video 1 s after.
    expect_times(a.times("closed", "interstitial"), {1.0}, "interstitial closed");
    expect_times(a.times("request", "interstitial"), {0, 1.0}, "interstitial");
    expect_times(a.times("request", "rewarded"), {0, 3.0}, "rewarded");
    EXPECT_TRUE(a.g.logged("HandleAdClosed event received"));
    EXPECT_TRUE(a.g.logged("HandleRewardedAdClosed event received"));
}

TEST(AdsRetries, AnAppOpenAdvertIsLoadedAgainAtOnceAfterItIsDismissedOrCannotBePresented) {
    AdvertGame a({.fill = ads::AdFill::fill, .latency = 0.5, .show_seconds = 5, .closes_itself = true});
    a.start();
    a.g.run_until(1.5);  // the card has loaded (0.5 s + 0.5 s)
    a.service().ShowAppOpenAdIfAvailable();
    a.g.run_until(2.5);
    expect_times(a.times("request", "appopen"), {0.5, 1.5}, "after dismissed");
    EXPECT_EQ(a.g.logs()[0], "Displayed app open ad");
    EXPECT_TRUE(a.g.logged("Recorded ad impression"));
    EXPECT_TRUE(a.g.logged("Received paid event. (currency: USD, value: 1500"));
    EXPECT_TRUE(a.g.logged("Closed app open ad"));

    // Over an advert that shows, the card cannot be presented: it is dropped and loaded again.
    a.service().ShowInterstitial();
    a.service().isPausedDuetoAd = false;
    a.service().ShowAppOpenAdIfAvailable();
    a.g.run_until(3.0);
    EXPECT_TRUE(a.g.logged("Failed to present the ad (reason: Another full-screen advert is showing)"));
    expect_times(a.times("request", "appopen"), {0.5, 1.5, 2.5}, "after failed to present");
}

// Coming back from under an interstitial asks for the app-open card, and that request is swallowed:
// the next one shows it.
TEST(AdsAppOpen, AnInterstitialSwallowsTheNextAppOpenRequestOnly) {
    AdvertGame a({.fill = ads::AdFill::fill, .latency = 0.2, .show_seconds = 5, .closes_itself = true});
    a.start();
    a.g.run_until(1.0);  // everything has loaded
    a.service().ShowInterstitial();
    EXPECT_TRUE(a.service().isPausedDuetoAd);
    a.g.run_until(1.5);  // 5 s under it, while the game's time stood still, and back
    expect_times(a.times("closed", "interstitial"), {1.0}, "interstitial closed");
    EXPECT_TRUE(a.times("show", "appopen").empty()) << "coming back from under the interstitial shows no card";
    EXPECT_FALSE(a.service().isPausedDuetoAd);
    a.service().ShowAppOpenAdIfAvailable();
    a.g.frame();
    EXPECT_EQ(a.times("show", "appopen").size(), 1u);
}

// On its own clock the platform raises its events while the frames run, as on a phone: the
// service's state stays whole (the sanitizer run checks the threads).
TEST(AdsOnARealClock, LoadShowCloseAndAskAgainWhileTheFramesRun) {
    testing_support::GameHarness g;
    g.use_adverts({.fill = ads::AdFill::fill, .latency = 0.01, .show_seconds = 0.05}, ads::EventThread::Clock::real_time);
    g.add_scene("ads", ads_testing::advertising_scene());
    g.load("ads");
    auto frames_until = [&g](auto done) {
        for (int i = 0; i < 2000 && !done(); ++i) {
            g.frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    };
    ads::Advertising& run = ads::advertising(g.rt);
    ASSERT_TRUE(frames_until([&run] { return run.service && run.service->HasAdmobInterstitialLoaded(); }));
    run.service->ShowInterstitial();
    ASSERT_TRUE(frames_until([&g] { return g.logged("HandleAdClosed event received"); }));
    ASSERT_TRUE(frames_until([&run] { return run.service->HasAdmobInterstitialLoaded(); })) << "asked for again";
    ASSERT_TRUE(frames_until([&run] { return run.service->IsBannerHigh.load(); }));
    EXPECT_FALSE(g.rt.paused());
}

struct AgeCase {
    const char* name;
    std::chrono::minutes age;
    bool shows;
};

class AppOpenFreshness : public ::testing::TestWithParam<AgeCase> {};

TEST_P(AppOpenFreshness, ShowsOnlyWhileUnderFourHoursOldAndKeepsAStaleOne) {
    AdvertGame a({.fill = ads::AdFill::fill, .latency = 0.5});
    auto clock = std::chrono::system_clock::time_point{} + std::chrono::hours(1000);
    a.g.rt.services().utc_now = [&clock] { return clock; };
    a.start();
    a.g.run_until(1.5);
    ASSERT_TRUE(a.service().ad);
    clock += GetParam().age;
    EXPECT_EQ(a.service().IsAppOpenAdTimedOut(), GetParam().shows);
    a.service().ShowAppOpenAdIfAvailable();
    a.g.frame();
    EXPECT_EQ(a.times("show", "appopen").size(), GetParam().shows ? 1u : 0u);
    if (!GetParam().shows) {
        EXPECT_TRUE(a.service().ad) << "a stale advert is kept";
        a.g.run_for(2);
        EXPECT_EQ(a.times("request", "appopen").size(), 1u) << "and not loaded again";
    }
}

INSTANTIATE_TEST_SUITE_P(Ages, AppOpenFreshness,
                         ::testing::Values(AgeCase{"three_hours_59", std::chrono::minutes(239), true},
                                           AgeCase{"four_hours", std::chrono::minutes(240), false},
                                           AgeCase{"a_day", std::chrono::minutes(24 * 60), false}),
                         [](const auto& info) { return std::string(info.param.name); });

struct MemoryCase {
    int mb;
    bool stopped;
};

class AdsStop : public ::testing::TestWithParam<MemoryCase> {};

TEST_P(AdsStop, ASmallDeviceSwitchesAdvertsOffForGoodAndTheLoadingBarsGoOn) {
    AdvertGame a({.fill = ads::AdFill::fill, .latency = 0.2},
                 R"({"name": "bar", "audio": [{"id": "logo", "clip": "logo_jingle"}], "scripts": [{"class": "loadingbar_for_scene_1",
                     "fields": {"logo_sound": "logo", "SceneName": "next"}}]})");  // a recipe's end
    a.g.add_scene("next", R"({"objects": []})");
    int mb = GetParam().mb;
    a.g.rt.services().system_memory_mb = [mb] { return mb; };
    a.start();
    a.g.run_until(6);
    EXPECT_EQ(a.g.rt.get_setting("AdsStop"), GetParam().stopped ? 1 : 0);
    EXPECT_EQ(a.g.count("setting", "key", "AdsStop"), GetParam().stopped ? 1 : 0);
    EXPECT_EQ(a.g.trace.all("ad", "op", "request").empty(), GetParam().stopped);
    EXPECT_EQ(a.g.trace.all("ad", "op", "show").empty(), GetParam().stopped);
    if (GetParam().stopped) {
        EXPECT_FALSE(a.service().HasAdmobInterstitialLoaded());
        EXPECT_FALSE(a.service().HaseRewardedVideoAdLoaded());
        expect_on_time(a.g.time_of("scene", "name", "next"), 0, 3.5);
    }
}

INSTANTIATE_TEST_SUITE_P(Memory, AdsStop, ::testing::Values(MemoryCase{1024, true}, MemoryCase{1025, false}, MemoryCase{512, true}),
                         [](const auto& info) { return std::to_string(info.param.mb) + "MB"; });

TEST(AdsStop, IsKeptOnADeviceWithMoreMemoryLater) {
    AdvertGame a({.fill = ads::AdFill::fill});
    a.g.rt.set_setting("AdsStop", 1);
    a.start();
    a.g.run_for(4);
    EXPECT_TRUE(a.g.trace.all("ad", "op", "request").empty());
}

// Notes each "VideoWatches" it receives: the frame and whether it came on the main thread.
struct RewardRecorder : engine::Behaviour {
    static inline std::vector<std::int64_t> frames;
    static inline bool off_main = false;
    static inline std::thread::id main;
    void bind(engine::Binder& b) override {
        b.operation("VideoWatches", [this] {
            frames.push_back(rt().frame());
            off_main = off_main || std::this_thread::get_id() != main;
        });
    }
};

class Reward : public ::testing::Test {
protected:
    Reward() : a({.fill = ads::AdFill::fill, .latency = 0.2, .show_seconds = 5, .closes_itself = true},
                 R"({"name": "videos", "scripts": [{"class": "WatchVideo"}]},
                    {"name": "watch", "position": [540, 960], "ui": {"size": [200, 200]}, "button": {},
                     "scripts": [{"class": "RewCanvasAddition", "fields": {"uIManager": null, "statemtnt": null}},
                                 {"class": "RewardRecorder"}]})") {
        RewardRecorder::frames.clear();
        RewardRecorder::off_main = false;
        RewardRecorder::main = std::this_thread::get_id();
        a.g.registry.add<RewardRecorder>("RewardRecorder");
        a.g.add_scene("elsewhere", R"({"objects": []})");
        a.start();
        a.g.run_until(0.5);  // the rewarded video has loaded
    }
    void click_watch() {
        a.g.press_object("watch");
        a.g.frame();
        a.g.release();
    }
    AdvertGame a;
};

TEST_F(Reward, ComesOnceOnTheMainThreadTheFrameAfterTheReward) {
    click_watch();
    a.g.frame();  // the click shows the video, which holds the game
    ASSERT_EQ(a.times("show", "rewarded").size(), 1u);
    a.g.run_for(1);
    std::int64_t held = a.g.rt.frame();
    while (a.g.rt.frame() == held) a.g.frame();  // the video ends: the reward, then the game goes on
    EXPECT_EQ(RewardRecorder::frames, std::vector<std::int64_t>{held + 1});
    EXPECT_FALSE(RewardRecorder::off_main);
    a.g.run_for(1);
    EXPECT_EQ(RewardRecorder::frames.size(), 1u) << "a second frame sends nothing";
    EXPECT_TRUE(a.g.logged("HandleRewardBasedVideoRewarded event received for "));
    EXPECT_TRUE(a.g.logged("Rewarded High"));
}

TEST_F(Reward, AfterTheRequestersSceneHasGoneReachesNothing) {
    a.g.press_object("watch");
    a.g.frame();
    a.g.release();
    a.g.rt.load_scene("elsewhere");  // the scene changes at the end of the frame that shows the video
    a.g.frame();
    a.g.run_for(7);
    EXPECT_EQ(a.g.rt.scene_name(), "elsewhere");
    EXPECT_TRUE(a.g.logged("HandleRewardBasedVideoRewarded event received for "));
    EXPECT_TRUE(RewardRecorder::frames.empty());
    EXPECT_EQ(ads::advertising(a.g.rt).callBackObject, nullptr);
}

}  // namespace
