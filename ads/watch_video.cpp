// The rewarded video asked for: a toast without a network, the video when one is loaded.
#include "ads/watch_video.hpp"

#include "ads/ads_master.hpp"
#include "ads/toast_message.hpp"
#include "engine/runtime.hpp"

namespace ads {

WatchVideo::~WatchVideo() {
    if (instance == this) instance = nullptr;
}

void WatchVideo::on_start() { instance = this; }

void WatchVideo::CallRewardedAd() {
    if (!rt().services().network_reachable()) {
        if (ToastMessage::Instance) ToastMessage::Instance->ShowToastMessage("Sorry, Not Network Connection");
        return;
    }
    if (AdsMaster::_instance && AdsMaster::_instance->HaseRewardedVideoAdLoaded()) AdsMaster::_instance->ShowRewardedVideoAd();
}

}  // namespace ads
