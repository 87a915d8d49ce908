// The simulated advertising platform alone, in lockstep with a test's clock: loads answered after
// the latency on the platform's own thread, full-screen adverts that cover the game and end, and
// adverts dropped by the game that no longer reach it.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "ads/platform/simulated_platform.hpp"

using namespace ads;

namespace {

// What the handlers heard, and on which thread.
struct Heard {
    // Handlers write from the platform's thread while the test reads from its own, so both go
    // through this lock.
    std::mutex m;
    std::vector<std::string> events;
    // Runs parallel to `events`: the entry at an index is the thread that raised the event at the
    // same index.
    std::vector<std::thread::id> threads;
    void add(std::string e) {
        std::lock_guard lock(m);
        events.push_back(std::move(e));
        threads.push_back(std::this_thread::get_id());
    }
    // Returns a copy made under the lock, so the caller can compare it while handlers go on
    // adding.
    std::vector<std::string> all() {
        std::lock_guard lock(m);
        return events;
    }
};

class PlatformTest : public ::testing::Test {
protected:
    // A platform whose time moves only when the test calls advance_to. Events due by the time
    // given have been delivered when that call returns, which is why the tests can check right
    // after it without waiting.
    std::unique_ptr<SimulatedAdPlatform> make(SimulationSettings s) {
        return std::make_unique<SimulatedAdPlatform>(s, EventThread::Clock::lockstep,
                                                     [this](const AdActivity& a) { activity.add(std::string(a.op) + " " + unit_name(a.unit)); });
    }
    // The handlers write into the fixture, which outlives the platforms and adverts made inside a
    // test's body.
    InterstitialAd::Events interstitial_events() {
        return {.closed = [this] { heard.add("closed"); },
                .failed_to_load = [this](const AdError& e) { heard.add("failed: " + e.message); }};
    }
    // `heard` is what reached the game's handlers, `activity` what the platform reports doing, as
    // operation and unit. Keeping them apart lets a test tell an advert that was shown from one
    // that was merely announced.
    Heard heard, activity;
    AdRequest request;
};

// One way a load can be answered. An empty `heard` means that no answer comes at all, which is
// different from a failure.
struct LoadCase {
    const char* name;
    AdFill fill;
    bool network;
    const char* unit_id;
    std::vector<std::string> heard;  // by 1.0 s, the latency
};

class LoadAnswers : public PlatformTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(LoadAnswers, AfterTheLatencyOnThePlatformsThread) {
    const LoadCase& c = GetParam();
    auto p = make({.fill = c.fill, .latency = 1.0, .network = c.network});
    auto banner = p->create_banner(c.unit_id, BannerSize::standard, AdPosition::bottom);
    // Subscribed before the load, so that no answer can come before there is somebody to hear it.
    banner->subscribe({.loaded = [this] { heard.add("loaded"); },
                       .failed_to_load = [this](const AdError& e) { heard.add("failed: " + e.message); }});
    banner->load(request);
    // Just short of the latency of 1.0 s and then exactly on it: the answer is due at the time
    // itself, not after it.
    p->advance_to(0.99);
    EXPECT_TRUE(heard.all().empty()) << "answered before its time";
    EXPECT_TRUE(p->screen().empty());
    p->advance_to(1.0);
    EXPECT_EQ(heard.all(), c.heard);
    for (auto id : heard.threads) EXPECT_NE(id, std::this_thread::get_id()) << "raised on the main thread";
    // A banner goes on the screen by itself once loaded, with no call to show; after a failure or
    // without an answer the screen stays empty.
    EXPECT_EQ(p->screen().size(), c.heard == std::vector<std::string>{"loaded"} ? 1u : 0u);
}

// The threads of this process.
std::size_t threads_running() {
    std::size_t n = 0;
    // Linux lists each thread of the process as an entry in this directory, so counting the
    // entries counts the threads, those of the test library included. Hence the test compares with
    // a count taken beforehand and not with a fixed number.
    for ([[maybe_unused]] auto& task : std::filesystem::directory_iterator("/proc/self/task")) ++n;
    return n;
}

TEST_F(PlatformTest, ItsThreadStartsOnlyWithItsFirstJob) {
    const std::size_t before = threads_running();
    auto p = make({.fill = AdFill::fill, .latency = 0.5});
    // Time moving on is no job, so it must not start the thread. It also leaves the clock at 0.3,
    // which the times below build on.
    for (double t : {0.1, 0.2, 0.3}) p->advance_to(t);
    EXPECT_EQ(threads_running(), before) << "a platform asked nothing has no thread";
    auto banner = p->create_banner("test-banner", BannerSize::standard, AdPosition::bottom);
    banner->subscribe({.loaded = [this] { heard.add("loaded"); }});
    banner->load(request);
    EXPECT_EQ(threads_running(), before + 1);
    // The load was asked for at 0.3 and the latency is 0.5, so the answer is due at 0.8. A clock
    // that began with the thread would answer at another time.
    p->advance_to(0.79);
    EXPECT_TRUE(heard.all().empty()) << "the latency counts from the load, not from the thread's start";
    p->advance_to(0.8);
    EXPECT_EQ(heard.all(), std::vector<std::string>{"loaded"});
    ASSERT_EQ(heard.threads.size(), 1u);
    EXPECT_NE(heard.threads[0], std::this_thread::get_id());
}

// The offline row keeps a platform willing to fill and still expects the network error, so the
// network is decided before the fill.
INSTANTIATE_TEST_SUITE_P(
    Answers, LoadAnswers,
    ::testing::Values(LoadCase{"fill", AdFill::fill, true, "test-banner", {"loaded"}},
                      LoadCase{"fail", AdFill::fail, true, "test-banner", {"failed: No fill"}},
                      LoadCase{"silent", AdFill::silent, true, "test-banner", {}},
                      LoadCase{"offline", AdFill::fill, false, "test-banner", {"failed: Network error"}},
                      LoadCase{"no_id", AdFill::fill, true, "", {"failed: Invalid ad unit id"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlatformTest, AnInterstitialCoversTheGameUntilItClosesItselfAndIsThenNoLongerLoaded) {
    auto p = make({.latency = 0.5, .show_seconds = 5, .closes_itself = true});
    auto ad = p->create_interstitial("test-interstitial");
    ad->subscribe(interstitial_events());
    // This early call is not remembered: the activity at the end holds a single show, the one made
    // after the load.
    ad->show();  // not loaded yet: nothing
    EXPECT_FALSE(p->covers_game());
    ad->load(request);
    p->advance_to(0.5);
    ASSERT_TRUE(ad->is_loaded());
    ad->show();
    EXPECT_TRUE(p->covers_game());
    // Showing uses the load up at once, not when the advert closes; a further show would need
    // another load.
    EXPECT_FALSE(ad->is_loaded());
    // Shown at 0.5, so 4.4 s of its 5 have passed here and it ends at 5.5.
    p->advance_to(4.9);
    ASSERT_EQ(p->screen().size(), 1u);
    EXPECT_FALSE(p->screen()[0].can_close) << "the close button comes after the countdown";
    EXPECT_TRUE(heard.all().empty());
    p->advance_to(5.5);
    EXPECT_FALSE(p->covers_game());
    EXPECT_EQ(heard.all(), std::vector<std::string>{"closed"});
    EXPECT_EQ(activity.all(), (std::vector<std::string>{"request interstitial", "loaded interstitial", "show interstitial",
                                                        "closed interstitial"}));
}

TEST_F(PlatformTest, ARewardedVideoRewardsOnlyWhenItHasPlayedToItsEnd) {
    for (bool close_early : {false, true}) {
        SCOPED_TRACE(close_early ? "closed early" : "played to the end");
        // A fresh list for each round, so the events of the first cannot be taken for those of the
        // second.
        Heard h;
        auto p = make({.latency = 0, .show_seconds = 5, .closes_itself = true});
        auto ad = p->create_rewarded("test-rewarded");
        ad->subscribe({.closed = [&] { h.add("closed"); }, .user_earned_reward = [&] { h.add("reward"); }});
        ad->load(request);
        // Even with no latency the answer is given by the platform as its clock is advanced, so
        // advancing to the present time is what lets the load finish.
        p->advance_to(0);
        ad->show();
        p->advance_to(4);
        if (close_early) {
            // Ends the video at 4 s of 5, so the reward must not come, neither now nor when the
            // clock passes the time at which the video would have ended.
            EXPECT_TRUE(p->close_full_screen());
        }
        p->advance_to(6);
        // The order matters: a game that reacts to the closing must already have been told of the
        // reward.
        std::vector<std::string> expected{"reward", "closed"};
        if (close_early) expected = {"closed"};
        EXPECT_EQ(h.all(), expected);
        ad->load(request);  // the same advert loads again after it was shown
        // The clock stays at 6; the call just gives the new load its turn.
        p->advance_to(6);
        EXPECT_TRUE(ad->is_loaded());
    }
}

TEST_F(PlatformTest, AnAppOpenAdvertIsPresentedAtOnceAndCannotBePresentedOverAnotherAdvert) {
    auto p = make({.latency = 0, .show_seconds = 5, .closes_itself = true});
    auto interstitial = p->create_interstitial("test-interstitial");
    interstitial->load(request);
    std::shared_ptr<AppOpenAd> card;
    // An app open advert has no handle until it has loaded: it arrives through this callback, with
    // an error in its place on failure. The test keeps it in `card`, as the handle has to be held
    // to show it later.
    p->load_app_open("test-app-open", ScreenOrientation::portrait, request,
                     [&](std::shared_ptr<AppOpenAd> ad, std::optional<AdError> e) {
                         EXPECT_FALSE(e);
                         card = std::move(ad);
                     });
    p->advance_to(0);
    ASSERT_TRUE(card);
    card->subscribe({.dismissed = [this] { heard.add("dismissed"); },
                     .failed_to_present = [this](const AdError& e) { heard.add("failed to present: " + e.message); },
                     .presented = [this] { heard.add("presented"); },
                     .impression_recorded = [this] { heard.add("impression"); },
                     .paid = [this](const std::string& c, std::int64_t v) { heard.add("paid " + c + " " + std::to_string(v)); }});
    interstitial->show();
    // The interstitial took the screen a moment before, so this show is answered with a failure.
    // The card is not used up by that: the same one is presented at the second try.
    card->show();
    p->advance_to(1);
    EXPECT_EQ(heard.all(), std::vector<std::string>{"failed to present: Another full-screen advert is showing"});
    p->advance_to(5);  // the interstitial has closed itself
    // The interstitial was shown at 0 and lasts 5 s, so the screen is free exactly now.
    card->show();
    p->advance_to(6);
    EXPECT_EQ(heard.all(), (std::vector<std::string>{"failed to present: Another full-screen advert is showing", "presented",
                                                     "impression", "paid USD 1500"}));
    EXPECT_TRUE(p->screen().back().can_close) << "the card can be closed at once";
    EXPECT_TRUE(p->close_full_screen());
    // Closing just asks for it; the dismissed event is looked for after the platform has had its
    // turn, with the clock unmoved.
    p->advance_to(6);
    EXPECT_EQ(heard.all().back(), "dismissed");
}

TEST_F(PlatformTest, TheBackKeyUnderAFullScreenAdvertIsTheAdvertsAndClosesItOnceItCanBeClosed) {
    auto p = make({.latency = 0, .show_seconds = 5});
    EXPECT_FALSE(p->back()) << "without an advert the key is the game's";
    auto ad = p->create_interstitial("test-interstitial");
    ad->load(request);
    p->advance_to(0);
    ad->show();
    p->advance_to(2);
    // The result tells whether the advert took the key, not whether it closed. It is true during
    // the countdown as well, or the game beneath would act on a key pressed over the advert.
    EXPECT_TRUE(p->back());
    EXPECT_TRUE(p->covers_game()) << "no closing during the countdown";
    p->advance_to(5);
    EXPECT_TRUE(p->back());
    EXPECT_FALSE(p->covers_game());
}

TEST_F(PlatformTest, ABannerShowsHidesAndLeavesTheScreenWhenDestroyedOrReplaced) {
    auto p = make({.latency = 0});
    auto banner = p->create_banner("test-banner", BannerSize::standard, AdPosition::bottom);
    banner->load(request);
    p->advance_to(0);
    ASSERT_EQ(p->screen().size(), 1u);
    EXPECT_EQ(p->screen()[0].position, AdPosition::bottom);
    banner->hide();
    EXPECT_TRUE(p->screen().empty());
    banner->show();
    EXPECT_EQ(p->screen().size(), 1u);
    // The new banner is made first and the assignment then frees the old one. The new one has not
    // been loaded, so anything still on the screen would be the old view.
    banner = p->create_banner("test-banner", BannerSize::standard, AdPosition::bottom);  // the old one is dropped
    EXPECT_TRUE(p->screen().empty()) << "a view the game no longer holds stays on the screen";
    banner->load(request);
    p->advance_to(0);
    banner->destroy();
    // Destroying is final: showing the handle again must not bring the view back, although it had
    // been loaded.
    banner->show();
    EXPECT_TRUE(p->screen().empty());
}

TEST_F(PlatformTest, AnAdvertDroppedWhileItLoadsReachesNothing) {
    auto p = make({.latency = 1});
    auto ad = p->create_interstitial("test-interstitial");
    ad->subscribe(interstitial_events());
    ad->load(request);
    ad = p->create_interstitial("test-interstitial");  // the first is dropped, still loading
    // Goes past the moment the first load was due. The second advert was neither subscribed nor
    // loaded, so anything heard would come from the dropped one.
    p->advance_to(2);
    EXPECT_TRUE(heard.all().empty());
}

// In real time: a handle dropped while its handler runs on the platform's thread is gone only
// once the handler has finished, so a handler never runs on what the game has freed.
TEST_F(PlatformTest, DroppingAHandleWaitsForItsHandlerThatIsRunning) {
    // Needs the real clock: the handler has to be still running while this thread drops the
    // handle, whereas in lockstep the answers come inside advance_to, with this thread waiting for
    // them.
    SimulatedAdPlatform p({.fill = AdFill::fail, .latency = 0}, EventThread::Clock::real_time);
    std::promise<void> entered;
    std::atomic<bool> finished{false};
    auto ad = p.create_interstitial("test-interstitial");
    ad->subscribe({.failed_to_load = [&](const AdError&) {
        // Tells the test that the handler is inside. Without this signal the handle could be
        // dropped before the handler began, and the test would not reach the case it is about.
        entered.set_value();
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        // Set as the last step after the sleep, so a reset that returned without waiting would
        // find it still false.
        finished = true;
    }});
    ad->load(request);
    entered.get_future().wait();
    ad.reset();
    EXPECT_TRUE(finished);
}

TEST_F(PlatformTest, HandlesKeptAfterThePlatformHasGoneDoNothing) {
    std::unique_ptr<InterstitialAd> ad;
    {
        auto p = make({.latency = 0});
        ad = p->create_interstitial("test-interstitial");
        ad->subscribe(interstitial_events());
        // The load is still unanswered when the platform goes at the end of this block, so the
        // handle is left with a pending answer as well as with no platform behind it.
        ad->load(request);
    }
    ad->load(request);
    ad->show();
    EXPECT_FALSE(ad->is_loaded());
    EXPECT_TRUE(heard.all().empty());
}

}  // namespace
