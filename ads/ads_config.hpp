// The advertising configuration of the game (assets/config/ads.json): the ad unit ids, the
// screen orientation given with app-open loads, where the banners are anchored, and what every
// request says of its audience. The file in the repository carries test ids; a release build
// puts the published ids there.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "ads/platform/ad_platform.hpp"

namespace ads {

struct AdsConfig {
    std::string banner_unit;
    std::string bigbanner_unit;
    std::string interstitial_unit;
    std::string rewarded_unit;
    std::string appopen_unit;
    ScreenOrientation screen_orientation = ScreenOrientation::portrait;
    AdPosition banner_position = AdPosition::bottom;
    AdPosition bigbanner_position = AdPosition::center;
    AdRequest request;  // child-directed, rated G, no advertising id unless the file says otherwise
};

// Reads the file's text. Each fault is named in `problems` ("<key>: ...") and leaves that value
// at its default, so a wrong request flag can only ever fall back to the child-directed request.
AdsConfig parse_ads_config(std::string_view json, std::vector<std::string>& problems);

}  // namespace ads
