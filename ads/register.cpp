// The advertising folder's classes in the game's registry.
#include "ads/register.hpp"

#include "ads/ads_ui_manager.hpp"

namespace ads {

void register_scripts(engine::ScriptRegistry& r) { r.add<AdsUiManager>("AdsUiManager"); }

}  // namespace ads
