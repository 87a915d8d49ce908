// The four conditions of a guarded interstitial, in their order.
#include "ads/interstitial_caller.hpp"

#include "ads/ads_master.hpp"
#include "ads/advertising.hpp"
#include "engine/runtime.hpp"

namespace ads {

void AdsMasterInterstitialCaller::callads(engine::Runtime& rt) {
    if (rt.get_setting("AdsStop") != 0) return;
    if (!rt.services().network_reachable()) return;
    AdsMaster* service = advertising(rt).service;
    if (!service || !service->HasAdmobInterstitialLoaded()) return;
    if (!advertising(rt).pacing.may_show_at_recipe_end(rt.time())) return;
    service->ShowInterstitial();
}

}  // namespace ads
