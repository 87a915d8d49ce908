// The one way from a rewarded button to the advertising service: without a network it tells
// the player so with a toast; with a rewarded video loaded it shows it. The object that asked is
// kept as the run's `callBackObject` (ads/advertising.hpp), which the service's frame sends
// "VideoWatches" after the reward.
#pragma once

#include "engine/behaviour.hpp"

namespace ads {

struct WatchVideo : engine::Behaviour {
    void on_start() override;
    void CallRewardedAd();
};

}  // namespace ads
