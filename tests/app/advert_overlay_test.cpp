// The test adverts and toasts as the window draws them over the game: what each advert shows as it
// runs, which presses it takes, its close button, and toasts one after another.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/advert_overlay.hpp"

namespace {

class Overlay : public ::testing::Test {
protected:
    // Gives the overlay pictures that have nothing but a name. A draw command carries an index
    // into this list, so the index is noted before the picture is added, and the tests can turn it
    // back into the name.
    Overlay() {
        for (const char* name : {"ad_banner", "ad_medium_rectangle", "ad_interstitial", "ad_rewarded", "ad_app_open", "ad_close",
                                 "ad_countdown", "ad_progress_track", "ad_progress_fill", "toast_pill"}) {
            assets.picture_index[name] = int(assets.pictures.size());
            platform::Picture p;
            p.name = name;
            assets.pictures.push_back(p);
        }
    }
    // The pictures drawn now, by name, and the texts.
    std::vector<std::string> pictures() {
        // Draws one frame. That is more than looking: the overlay lets the close button work only
        // after a frame has shown it, so the tests also call this to stand for a frame. `drawn`
        // and `texts` keep the result for the checks that follow.
        drawn.clear();
        texts.clear();
        overlay.draw(assets, drawn, texts);
        std::vector<std::string> names;
        for (auto& c : drawn) names.push_back(assets.pictures[std::size_t(c.picture)].name);
        return names;
    }
    // Draws a frame too, with the same effect on the close button, and leaves `drawn` and `texts`
    // renewed.
    std::vector<std::string> words() {
        pictures();
        std::vector<std::string> out;
        for (auto& t : texts) out.push_back(t.text);
        return out;
    }
    void load_and_show(ads::InterstitialAd& ad) {
        ad.load(request);
        // Gives the load its turn without moving the clock, so the countdown starts from the
        // present time.
        platform.advance_to(platform.now());
        ad.show();
    }
    platform::Assets assets;
    // Declared before the overlay because members are built in order and the overlay is built from
    // it.
    ads::SimulatedAdPlatform platform{{.latency = 0, .show_seconds = 5}, ads::EventThread::Clock::lockstep};
    app::AdvertOverlay overlay{platform};
    ads::AdRequest request;
    std::vector<platform::DrawCommand> drawn;
    std::vector<platform::OverlayText> texts;
};

TEST_F(Overlay, AnInterstitialCountsDownThenShowsItsCloseButtonWhichClosesIt) {
    auto ad = platform.create_interstitial("test-interstitial");
    load_and_show(*ad);
    EXPECT_TRUE(overlay.holds_game());
    EXPECT_EQ(pictures(), (std::vector<std::string>{"ad_interstitial", "ad_countdown"}));
    EXPECT_EQ(words(), std::vector<std::string>{"5"});
    platform.advance_to(3.5);
    // 1.5 s remain and the display reads 2: seconds are rounded up, so it does not reach 0 while
    // the advert still cannot be closed.
    EXPECT_EQ(words(), std::vector<std::string>{"2"});
    EXPECT_TRUE(overlay.press({984, 1824})) << "the press is the advert's";
    EXPECT_TRUE(overlay.holds_game()) << "but it cannot be closed during the countdown";
    platform.advance_to(5);
    // The countdown is over, but the last frame drawn still showed it. The press is taken and
    // closes nothing; the frame drawn by pictures() below is what makes the button work.
    EXPECT_TRUE(overlay.press({984, 1824}));
    EXPECT_TRUE(overlay.back());
    EXPECT_TRUE(overlay.holds_game()) << "a press or back key made before a frame showed the close button closes nothing";
    EXPECT_EQ(pictures(), (std::vector<std::string>{"ad_interstitial", "ad_close"}));
    EXPECT_TRUE(overlay.press({540, 960}));
    EXPECT_TRUE(overlay.holds_game()) << "only the close button closes it";
    EXPECT_TRUE(overlay.press({990, 1830}));
    EXPECT_FALSE(overlay.holds_game());
    EXPECT_TRUE(pictures().empty());
}

TEST_F(Overlay, TheBackKeyClosesAFullScreenAdvertOnceItsCloseButtonShowsAndIsTheAdvertsBefore) {
    auto ad = platform.create_interstitial("test-interstitial");
    load_and_show(*ad);
    // Draws a frame first, so that the key is refused because of the countdown and not for want of
    // a frame.
    pictures();
    EXPECT_TRUE(overlay.back()) << "the key is the advert's during the countdown";
    EXPECT_TRUE(overlay.holds_game());
    platform.advance_to(5);
    pictures();
    EXPECT_TRUE(overlay.back());
    EXPECT_FALSE(overlay.holds_game());
    EXPECT_FALSE(overlay.back()) << "with no advert the key goes to the game";
}

TEST_F(Overlay, ARewardedVideoShowsItsProgressAndItsRewardAtTheEnd) {
    auto ad = platform.create_rewarded("test-rewarded");
    ad->load(request);
    platform.advance_to(0);
    ad->show();
    platform.advance_to(2.5);
    EXPECT_EQ(pictures(), (std::vector<std::string>{"ad_rewarded", "ad_progress_track", "ad_progress_fill", "ad_countdown"}));
    // The third picture is the filled part. At 2.5 s of 5 it is 450 wide, so the full bar is 900.
    EXPECT_FLOAT_EQ(drawn[2].width, 450) << "half of the bar";
    // `texts` still holds the frame drawn by pictures() above; the 2.5 s that remain are rounded
    // up to 3.
    EXPECT_EQ(texts[0].text, "Reward in 3 s");
    platform.advance_to(5);
    EXPECT_EQ(words()[0], "Reward earned");
    EXPECT_EQ(pictures().back(), "ad_close");
}

TEST_F(Overlay, ABannerTakesThePressesOnItAndOnlyThose) {
    auto banner = platform.create_banner("test-banner", ads::BannerSize::standard, ads::AdPosition::bottom);
    banner->load(request);
    platform.advance_to(0);
    EXPECT_EQ(pictures(), std::vector<std::string>{"ad_banner"});
    EXPECT_EQ(drawn[0].y, 75);
    EXPECT_TRUE(overlay.press({540, 70}));
    EXPECT_FALSE(overlay.press({540, 400}));
    // Centred on 540 and 960 wide, the banner runs from 60 to 1020, so 30 lies beside it at the
    // same height and the press is left to the game.
    EXPECT_FALSE(overlay.press({30, 70})) << "the banner is 960 pixels wide, in the middle";
    // Unlike a full-screen advert, a banner leaves the game running.
    EXPECT_FALSE(overlay.holds_game());
}

TEST_F(Overlay, ToastsShowOneAfterAnotherForTwoSecondsEach) {
    // Both are asked for at time 0. The second waits its turn instead of replacing the first or
    // being drawn over it.
    overlay.show_toast("first");
    overlay.show_toast("second");
    EXPECT_EQ(words(), std::vector<std::string>{"first"});
    platform.advance_to(1.0);
    EXPECT_EQ(words(), std::vector<std::string>{"first"});
    EXPECT_EQ(texts[0].a, 255);
    // The first has had its 2 s, and the second begins at this moment, which is why it is listed
    // but still fully transparent. It ends 2 s later, so at 4.1 nothing is left.
    platform.advance_to(2.0);
    EXPECT_EQ(words(), std::vector<std::string>{"second"});
    EXPECT_EQ(texts[0].a, 0) << "fading in";
    platform.advance_to(4.1);
    EXPECT_TRUE(words().empty());
}

}  // namespace
