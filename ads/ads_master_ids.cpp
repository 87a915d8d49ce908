// The ids holder's start: the memory check, the one registration, surviving scene changes.
#include "ads/ads_master_ids.hpp"

#include "ads/advertising.hpp"
#include "engine/game_object.hpp"
#include "engine/runtime.hpp"

namespace ads {

// Copies the advert settings out of the configuration once per instance and registers the first
// holder for the run; a later holder destroys its own object.
void AdsMasterIds::on_enable() {
    if (awake_) return;
    awake_ = true;
    Advertising& run = advertising(rt());
    const ads::AdsConfig& config = run.config;
    AdmobBannerHigh = config.banner_unit;
    AdmobInterstitialHigh = config.interstitial_unit;
    AdmobRewardedHigh = config.rewarded_unit;
    AppOpenID = config.appopen_unit;
    screenOrientation = config.screen_orientation;
    adsPosition = config.banner_position;

    // Must be written before AdsMaster::on_start reads it. Exactly 1024 counts as too little, and
    // nothing here sets the value back to 0.
    if (rt().services().system_memory_mb() <= 1024) rt().set_setting("AdsStop", 1);
    if (!run.ids) run.ids = this;
    else game_object().destroy();
    game_object().dont_destroy_on_load();
}

}  // namespace ads
