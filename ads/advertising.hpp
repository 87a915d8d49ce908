// The run's advertising: the platform and the configuration, set by the program before the first
// scene starts; the scripts registered for the run, each as its object starts and let go with its
// object; and the adverts, which outlive any one scene. The runtime holds one for each run, so a
// second run in the same process starts with none of the first's. Without a platform (a test that
// brings none) nothing is requested and every advert is missing.
#pragma once

#include <memory>

#include "ads/ads_config.hpp"
#include "ads/full_screen_pacing.hpp"
#include "ads/platform/ad_platform.hpp"
#include "engine/runtime.hpp"

namespace ads {

struct AdsMaster;
struct AdsMasterIds;
struct BigBanner;
struct ToastMessage;
struct WatchVideo;

struct Advertising final : engine::Extension {
    AdPlatform* platform = nullptr;
    AdsConfig config;

    // The registered instances: the first ids holder of the run, the service, and the latest large
    // banner, rewarded-video way and toast to have started. Empty until then.
    AdsMasterIds* ids = nullptr;
    AdsMaster* service = nullptr;
    BigBanner* big_banner = nullptr;
    WatchVideo* watch_video = nullptr;
    ToastMessage* toast = nullptr;
    // `callBackObject`: the object that asked for the rewarded video last, which the service sends
    // "VideoWatches" after the reward. Emptied when that object goes, so that a reward after its
    // scene has ended reaches nothing.
    engine::GameObject* callBackObject = nullptr;

    // The service's adverts, kept from one scene to the next. Their handlers are the service's
    // own, so they go with it.
    std::unique_ptr<BannerView> BannerHigh;
    std::unique_ptr<InterstitialAd> InterstitialHigh;
    std::unique_ptr<RewardedAd> RewardedHigh;
    // The large banner's view: a view from an earlier scene is replaced by the next request.
    std::unique_ptr<BannerView> BigBannerView;
    // When the run's next full-screen advert may show.
    FullScreenPacing pacing;

    void update(engine::Runtime&) override {}
    void forget(engine::GameObject& obj) override;
};

Advertising& advertising(engine::Runtime& rt);

}  // namespace ads
