// The rewarded video asked for: a toast without a network, the video when one is loaded.
#include "ads/watch_video.hpp"

#include "ads/ads_master.hpp"
#include "ads/advertising.hpp"
#include "ads/toast_message.hpp"
#include "engine/runtime.hpp"

namespace ads {

void WatchVideo::on_start() { advertising(rt()).watch_video = this; }

void WatchVideo::CallRewardedAd() {
    Advertising& run = advertising(rt());
    if (!rt().services().network_reachable()) {
        if (run.toast) run.toast->ShowToastMessage("Sorry, Not Network Connection");
        return;
    }
    if (run.service && run.service->HaseRewardedVideoAdLoaded()) run.service->ShowRewardedVideoAd();
}

}  // namespace ads
