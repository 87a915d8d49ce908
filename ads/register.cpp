// The advertising folder's classes in the game's registry.
#include "ads/register.hpp"

#include "ads/ads_master.hpp"
#include "ads/ads_master_ids.hpp"
#include "ads/ads_ui_manager.hpp"
#include "ads/big_banner.hpp"
#include "ads/rewarded_button.hpp"
#include "ads/toast_message.hpp"
#include "ads/watch_video.hpp"

namespace ads {

// Ties each script class to the string the registry knows it by. The compiler does not check these
// strings against the classes, so renaming a class must leave its string alone for scenes to find
// it.
void register_scripts(engine::ScriptRegistry& r) {
    r.add<AdsMasterIds>("AdsMasterIds");
    r.add<AdsMaster>("AdsMaster");
    r.add<BigBanner>("BigBanner");
    r.add<AdsMasterRewAds>("AdsMasterRewAds");
    r.add<RewCanvasAddition>("RewCanvasAddition");
    r.add<WatchVideo>("WatchVideo");
    r.add<ToastMessage>("ToastMessage");
    r.add<AdsUiManager>("AdsUiManager");
}

}  // namespace ads
