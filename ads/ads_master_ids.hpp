// The advertising configuration holder of the first scene: the ad unit ids, the orientation and
// the banner anchor (from the game's advertising configuration), registered once for the whole
// run on an object that survives every scene change. It also switches adverts off for good on a
// device with 1024 MB of memory or less.
#pragma once

#include <string>

#include "ads/platform/ad_platform.hpp"
#include "engine/behaviour.hpp"

namespace ads {

struct AdsMasterIds : engine::Behaviour {
    std::string AdmobBannerHigh;
    std::string AdmobInterstitialHigh;
    std::string AdmobRewardedHigh;
    std::string AppOpenID;
    ads::ScreenOrientation screenOrientation = ads::ScreenOrientation::portrait;
    ads::AdPosition adsPosition = ads::AdPosition::bottom;

    // When its object becomes active: before the service on the same object starts.
    void on_enable() override;

private:
    bool awake_ = false;
};

}  // namespace ads
