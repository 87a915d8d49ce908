// The advertising service: it loads and keeps one banner, one interstitial, one rewarded video
// and one app-open advert, asks for each again on its own schedule after a failure or after it
// has been shown, and shows them when the game asks. The rest of the game reaches it as the run's
// registered service (ads/advertising.hpp), and the loading screens through the engine's services;
// until the first scene's service has started there is none and every request does nothing, so
// advertising never holds up the game. The adverts are the run's: they outlive any one scene.
//
// The platform raises its events on a thread of its own. The handlers there only set the atomic
// flags below and hand everything else (log lines, re-requests, the app-open advert) to the main
// thread as posted work; the frame turns a reward into the message "VideoWatches".
#pragma once

#include <atomic>
#include <chrono>
#include <memory>
#include <string>

#include "ads/platform/ad_platform.hpp"
#include "engine/behaviour.hpp"

namespace ads {

struct Advertising;
struct AdsMasterIds;

struct AdsMaster : engine::Behaviour {
    // Set when an interstitial or a rewarded video is shown: the next app-open request (the
    // game coming back from under that advert) is swallowed and clears it.
    bool isPausedDuetoAd = false;
    std::shared_ptr<ads::AppOpenAd> ad;
    std::atomic<bool> isShowingAd{false};
    std::chrono::system_clock::time_point loadTime{};
    std::atomic<bool> IsBannerHigh{false};
    std::atomic<bool> isreward{false};

    void bind(engine::Binder& b) override;
    void on_start() override;
    void on_update() override;
    void on_application_pause(bool paused) override;

    void ShowInterstitial();
    void ShowAppOpenAdIfAvailable();
    bool HasAdmobInterstitialLoaded() const;
    void ShowRewardedVideoAd();
    bool HaseRewardedVideoAdLoaded() const;
    void ShowBanner();
    void HideBanner();
    void ShowBannerHigh();
    void HideBannerHigh();
    void DestoryBannerHigh();
    void RequestInterstitialHigh();
    void RequestRewardedHigh();
    void RequestBannerHigh();
    void LoadOpenApp();
    // True exactly when an app-open advert is held and is less than 4 hours old.
    bool IsAppOpenAdTimedOut() const;

private:
    Advertising& run() const;
    ads::AdPlatform* platform();
    const ads::AdRequest& request();
    std::string id(std::string AdsMasterIds::*field);
};

}  // namespace ads
