// The one way from a rewarded button to the advertising service: without a network it tells
// the player so with a toast; with a rewarded video loaded it shows it. The object that asked is
// kept in `callBackObject`, which the service's frame sends "VideoWatches" after the reward.
#pragma once

#include "engine/behaviour.hpp"

namespace ads {

struct WatchVideo : engine::Behaviour {
    // Set by each request; emptied when that object goes, so that a reward after its scene has
    // ended reaches nothing.
    static inline engine::GameObject* callBackObject = nullptr;
    static inline WatchVideo* instance = nullptr;

    ~WatchVideo() override;
    void on_start() override;
    void CallRewardedAd();
};

}  // namespace ads
