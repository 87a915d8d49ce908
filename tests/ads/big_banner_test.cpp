// The large banner: loaded hidden when its scene starts, shown only when a control asks, a
// failure only logged; with adverts switched off nothing is created and its controls do nothing.
#include <gtest/gtest.h>

#include "ads/advertising.hpp"
#include "ads/big_banner.hpp"
#include "tests/ads/ads_fixture.hpp"

using ads::BigBanner;
using ads_testing::AdvertGame;

namespace {

// Runs a scene holding the advertising service and a BigBanner script on the simulated platform,
// and judges it by traced advert events, log lines and what the platform has on screen. Each test
// fixes the fill result and settings before start(), then lets game time pass the 0.5 s latency
// before it looks.
const char* kBigBanner = R"({"name": "big", "scripts": [{"class": "BigBanner"}]})";

BigBanner& big_banner(AdvertGame& a) { return *ads::advertising(a.g.rt).big_banner; }

// Asks the platform rather than the script, so a show call without visible effect counts as not
// shown.
bool on_screen(AdvertGame& a) {
    for (auto& shown : a.g.adverts().screen())
        if (shown.unit == ads::AdUnit::bigbanner) return true;
    return false;
}

TEST(BigBanner, LoadsHiddenAndShowsWhenAsked) {
    AdvertGame a({.fill = ads::AdFill::fill, .latency = 0.5}, kBigBanner);
    a.start();
    // Twice the latency, so the load has finished and the check below proves that loading does not
    // reveal the banner.
    a.g.run_for(1);
    EXPECT_EQ(a.times("request", "bigbanner").size(), 1u);
    EXPECT_EQ(a.times("hide", "bigbanner").size(), 1u) << "hidden at once, before it has loaded";
    EXPECT_TRUE(a.g.logged("HandleAdLoaded event received"));
    EXPECT_FALSE(on_screen(a));
    big_banner(a).ShowBannerHigh();
    EXPECT_TRUE(on_screen(a));
    for (auto& shown : a.g.adverts().screen())
        if (shown.unit == ads::AdUnit::bigbanner) {
            EXPECT_EQ(shown.position, ads::AdPosition::center);
        }
    big_banner(a).HideBannerHigh();
    EXPECT_FALSE(on_screen(a));
    big_banner(a).DestoryBannerHigh();
    big_banner(a).ShowBannerHigh();
    EXPECT_FALSE(on_screen(a)) << "a destroyed view stays off the screen";
}

TEST(BigBanner, AFailureIsOnlyLogged) {
    AdvertGame a({.fill = ads::AdFill::fail, .latency = 0.5}, kBigBanner);
    a.start();
    // Long enough to catch a retry: the failure comes about 0.5 s in, so one made 5 s later, as
    // for the ordinary banner, would count as a second request.
    a.g.run_for(8);
    EXPECT_EQ(a.times("request", "bigbanner").size(), 1u);
    EXPECT_TRUE(a.g.logged("HandleFailedToReceiveAd event received with message: No fill"));
}

TEST(BigBanner, WithAdvertsSwitchedOffNothingIsCreatedAndTheControlsDoNothing) {
    AdvertGame a({.fill = ads::AdFill::fill, .latency = 0.5}, kBigBanner);
    a.g.rt.set_setting("AdsStop", 1);
    a.start();
    a.g.run_for(1);
    big_banner(a).ShowBannerHigh();
    big_banner(a).HideBannerHigh();
    big_banner(a).DestoryBannerHigh();
    // Checks adverts of every unit, since the service shares this scene.
    for (auto& r : a.g.trace.records()) EXPECT_NE(r.kind, "ad");
    EXPECT_EQ(ads::advertising(a.g.rt).BigBannerView, nullptr);
}

}  // namespace
