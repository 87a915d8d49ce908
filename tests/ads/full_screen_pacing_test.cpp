// When a full-screen advert may show, as a children's store asks: the interstitial only after a
// recipe has been finished, at most one full-screen advert in any three minutes of play (the
// rewarded video, which a grown-up asks for, not counted), the app-open card on coming back only
// after minutes away and never before a first recipe; and a configuration that asks for a
// request not meant for children is refused.
#include <gtest/gtest.h>

#include <chrono>
#include <ostream>
#include <string>
#include <vector>

#include "ads/ads_config.hpp"
#include "ads/full_screen_pacing.hpp"
#include "ads/interstitial_caller.hpp"
#include "engine/runtime.hpp"
#include "tests/ads/ads_fixture.hpp"

using ads::FullScreenPacing;
using ads_testing::AdvertGame;
using namespace std::chrono_literals;

namespace {

// ---- the pacing on its own

struct ComingBackCase {
    const char* about;
    bool recipe_finished;
    double last_shown;  // play time of the last full-screen advert; -1: none yet
    std::chrono::seconds away;
    double now;  // play time on coming back
    bool card;
};

void PrintTo(const ComingBackCase& c, std::ostream* os) { *os << c.about; }

class ComingBack : public ::testing::TestWithParam<ComingBackCase> {};

TEST_P(ComingBack, ShowsTheCardOnlyAfterMinutesAwayAfterARecipeAndAfterRest) {
    const ComingBackCase& c = GetParam();
    FullScreenPacing pacing;  // 180 s of play between two, 300 s away
    if (c.recipe_finished) pacing.recipe_finished();
    if (c.last_shown >= 0) pacing.shown(c.last_shown);
    const FullScreenPacing::Clock::time_point left{1'000'000s};
    pacing.went_away(left);
    EXPECT_EQ(pacing.came_back(left + c.away, c.now), c.card);
    EXPECT_FALSE(pacing.came_back(left + c.away + 1000s, c.now)) << "a return is answered once";
}

INSTANTIATE_TEST_SUITE_P(
    Returns, ComingBack,
    ::testing::Values(ComingBackCase{"after_five_minutes_away", true, -1, 300s, 200, true},
                      ComingBackCase{"after_a_moments_switch", true, -1, 20s, 200, false},
                      ComingBackCase{"a_second_short_of_five_minutes", true, -1, 299s, 200, false},
                      ComingBackCase{"before_the_first_recipe_is_finished", false, -1, 3600s, 200, false},
                      ComingBackCase{"within_three_minutes_of_play_of_an_interstitial", true, 100, 3600s, 279, false},
                      ComingBackCase{"three_minutes_of_play_after_an_interstitial", true, 100, 3600s, 280, true}),
    [](const auto& info) { return std::string(info.param.about); });

TEST(FullScreenPacing, RestsTheWholeTimeBetweenTwoAndOnlyAfterARecipe) {
    FullScreenPacing pacing;
    EXPECT_FALSE(pacing.may_show_at_recipe_end(10)) << "nothing before a recipe is finished";
    pacing.recipe_finished();
    EXPECT_TRUE(pacing.may_show_at_recipe_end(10));
    pacing.shown(10);
    EXPECT_FALSE(pacing.may_show_at_recipe_end(189.9));
    EXPECT_TRUE(pacing.may_show_at_recipe_end(190));
    pacing.every_seconds = 60;
    EXPECT_TRUE(pacing.may_show_at_recipe_end(70));
}

// ---- the service on the simulated platform

class Pacing : public ::testing::Test {
protected:
    void start() {
        a.g.rt.services().utc_now = [this] { return clock; };
        a.start();
        a.g.run_for(1.0);  // everything has loaded
    }
    // Frames until the game's time (the time of play: it stands still under a full-screen advert
    // and in the background) has come to `t`.
    void play_until(double t) {
        while (a.g.rt.time() < t - 1e-9) a.g.frame();
    }
    // The loading screen at a recipe's end, at its break.
    void a_recipe_ends() {
        a.g.rt.services().recipe_finished();
        a.g.frame();
    }
    void away_for(std::chrono::seconds s) {
        a.g.set_away(true);
        a.g.run_for(0.5);
        clock += s;
        a.g.set_away(false);
        a.g.frame();
    }
    std::size_t shown(const char* unit) const { return a.times("show", unit).size(); }
    double first_shown(const char* unit) const { return a.times("show", unit).at(0); }

    AdvertGame a{{.fill = ads::AdFill::fill, .latency = 0.2, .show_seconds = 5, .closes_itself = true}};
    FullScreenPacing::Clock::time_point clock{1'000'000s};
};

TEST_F(Pacing, AtMostOneInterstitialInThreeMinutesOfPlay) {
    start();
    a_recipe_ends();
    ASSERT_EQ(shown("interstitial"), 1u);
    const double first = first_shown("interstitial");
    play_until(first + 170);
    a_recipe_ends();
    EXPECT_EQ(shown("interstitial"), 1u) << "a second recipe within three minutes of play: none";
    away_for(600s);  // time away is not play
    a_recipe_ends();
    EXPECT_EQ(shown("interstitial"), 1u);
    EXPECT_EQ(shown("appopen"), 0u) << "nor the card after ten minutes away, so soon after the interstitial";
    play_until(first + 180);
    a_recipe_ends();
    EXPECT_EQ(shown("interstitial"), 2u) << "three minutes of play later";
}

TEST_F(Pacing, TheRestBetweenTwoIsTheConfigurations) {
    ads::advertising(a.g.rt).config.full_screen_every_seconds = 60;
    start();
    a_recipe_ends();
    ASSERT_EQ(shown("interstitial"), 1u);
    play_until(first_shown("interstitial") + 59);
    a_recipe_ends();
    EXPECT_EQ(shown("interstitial"), 1u);
    play_until(first_shown("interstitial") + 60);
    a_recipe_ends();
    EXPECT_EQ(shown("interstitial"), 2u);
}

// A grown-up who watches the rewarded video does not take the child's break.
TEST_F(Pacing, TheRewardedVideoIsNotCounted) {
    start();
    a.service().ShowRewardedVideoAd();
    a.g.frame();
    ASSERT_EQ(shown("rewarded"), 1u);
    play_until(a.g.rt.time() + 1);  // the video has been watched
    a_recipe_ends();
    EXPECT_EQ(shown("interstitial"), 1u);
}

TEST_F(Pacing, TheCardComesBackOnlyAfterMinutesAwayAfterAFirstRecipe) {
    start();
    away_for(600s);
    EXPECT_EQ(shown("appopen"), 0u) << "before the first recipe is finished: the way to the first play";
    a_recipe_ends();
    ASSERT_EQ(shown("interstitial"), 1u);
    play_until(first_shown("interstitial") + 1);
    EXPECT_EQ(shown("appopen"), 0u) << "the interstitial's close is never followed by the card";
    play_until(first_shown("interstitial") + 181);
    away_for(20s);
    EXPECT_EQ(shown("appopen"), 0u) << "a moment's switch";
    away_for(299s);
    EXPECT_EQ(shown("appopen"), 0u) << "a second short of five minutes";
    away_for(300s);
    EXPECT_EQ(shown("appopen"), 1u) << "five minutes away";
    play_until(a.g.rt.time() + 60);
    away_for(300s);
    EXPECT_EQ(shown("appopen"), 1u) << "not again within three minutes of play";
}

// ---- the configuration

struct RequestCase {
    const char* request;  // the file's "request" object
    const char* refused;  // the start of the line that names the refusal; "" when all is well
};

void PrintTo(const RequestCase& c, std::ostream* os) { *os << c.request; }

class RequestConfiguration : public ::testing::TestWithParam<RequestCase> {};

TEST_P(RequestConfiguration, CanOnlyEverBeForChildren) {
    const RequestCase& c = GetParam();
    std::vector<std::string> problems;
    ads::AdsConfig config = ads::parse_ads_config(std::string(R"({"ad_units": {"banner": "b", "bigbanner": "m",
        "interstitial": "i", "rewarded": "r", "appopen": "a"}, "request": )") + c.request + "}",
                                                  problems);
    EXPECT_TRUE(config.request.child_directed);
    EXPECT_EQ(config.request.max_content_rating, "G");
    EXPECT_FALSE(config.request.advertising_id);
    if (!*c.refused) {
        EXPECT_TRUE(problems.empty()) << problems.front();
        return;
    }
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].rfind(c.refused, 0), 0u) << problems[0];
    EXPECT_NE(problems[0].find("is refused: every request of this game is for children"), std::string::npos) << problems[0];
}

INSTANTIATE_TEST_SUITE_P(
    Requests, RequestConfiguration,
    ::testing::Values(RequestCase{R"({"child_directed": true, "max_content_rating": "G", "advertising_id": false})", ""},
                      RequestCase{R"({})", ""},
                      RequestCase{R"({"child_directed": false})", "request.child_directed: false"},
                      RequestCase{R"({"child_directed": "yes"})", "request.child_directed: \"yes\""},
                      RequestCase{R"({"max_content_rating": "MA"})", "request.max_content_rating: \"MA\""},
                      RequestCase{R"({"max_content_rating": "g"})", "request.max_content_rating: \"g\""},
                      RequestCase{R"({"advertising_id": true})", "request.advertising_id: true"}));

TEST(FullScreenConfiguration, ReadsBothTimesAndNamesAWrongOne) {
    std::vector<std::string> problems;
    ads::AdsConfig c = ads::parse_ads_config(
        R"({"ad_units": {"banner": "b", "bigbanner": "m", "interstitial": "i", "rewarded": "r", "appopen": "a"},
            "full_screen": {"at_most_one_every_seconds": 240, "app_open_after_away_seconds": 600}})",
        problems);
    EXPECT_TRUE(problems.empty());
    EXPECT_EQ(c.full_screen_every_seconds, 240);
    EXPECT_EQ(c.app_open_after_away_seconds, 600);
    c = ads::parse_ads_config(
        R"({"ad_units": {"banner": "b", "bigbanner": "m", "interstitial": "i", "rewarded": "r", "appopen": "a"},
            "full_screen": {"at_most_one_every_seconds": -1, "app_open_after_away_seconds": "five minutes"}})",
        problems);
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_EQ(problems[0], "full_screen.at_most_one_every_seconds: must be a number of seconds from 0 to 86400; keeping 180.0");
    EXPECT_EQ(problems[1], "full_screen.app_open_after_away_seconds: must be a number of seconds from 0 to 86400; keeping 300.0");
    EXPECT_EQ(c.full_screen_every_seconds, 180);
    EXPECT_EQ(c.app_open_after_away_seconds, 300);
}

}  // namespace
