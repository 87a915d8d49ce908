// The advertising service: it loads and keeps one banner, one interstitial, one rewarded video
// and one app-open advert, asks for each again on its own schedule after a failure or after it
// has been shown, and shows them when the game asks. The rest of the game reaches it through its
// one registered instance; until the first scene's service has started, `_instance` is empty and
// every request does nothing, so advertising never holds up the game.
//
// The platform raises its events on a thread of its own. The handlers there only set the atomic
// flags below and hand everything else (log lines, re-requests, the app-open advert) to the main
// thread as posted work; the frame turns a reward into the message "VideoWatches".
#pragma once

#include <atomic>
#include <chrono>
#include <memory>

#include "ads/platform/ad_platform.hpp"
#include "engine/behaviour.hpp"

namespace ads {

struct AdsMaster : engine::Behaviour {
    // The adverts, held for the whole run (they outlive any one scene).
    static inline std::unique_ptr<ads::BannerView> BannerHigh;
    static inline std::unique_ptr<ads::InterstitialAd> InterstitialHigh;
    static inline std::unique_ptr<ads::RewardedAd> RewardedHigh;
    static inline AdsMaster* _instance = nullptr;

    // Set when an interstitial or a rewarded video is shown: the next app-open request (the
    // game coming back from under that advert) is swallowed and clears it.
    bool isPausedDuetoAd = false;
    std::shared_ptr<ads::AppOpenAd> ad;
    std::atomic<bool> isShowingAd{false};
    std::chrono::system_clock::time_point loadTime{};
    std::atomic<bool> IsBannerHigh{false};
    std::atomic<bool> isreward{false};

    // The registered service takes the run's adverts with it: their handlers are its own.
    ~AdsMaster() override;
    void bind(engine::Binder& b) override;
    void on_start() override;
    void on_update() override;
    void on_application_pause(bool paused) override;

    // Virtual so that a test can stand in for the service and note when it is asked.
    virtual void ShowInterstitial();
    virtual void ShowAppOpenAdIfAvailable();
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
    ads::AdPlatform* platform();
    const ads::AdRequest& request();
};

}  // namespace ads
