// The three conditions of a guarded interstitial, in their order.
#include "ads/interstitial_caller.hpp"

#include "ads/ads_master.hpp"
#include "engine/runtime.hpp"

namespace ads {

void AdsMasterInterstitialCaller::callads(engine::Runtime& rt) {
    if (rt.get_setting("AdsStop") != 0) return;
    if (!rt.services().network_reachable()) return;
    if (!AdsMaster::_instance || !AdsMaster::_instance->HasAdmobInterstitialLoaded()) return;
    AdsMaster::_instance->ShowInterstitial();
}

}  // namespace ads
