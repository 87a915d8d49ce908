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
    // What every request says of its audience: child-directed, rated G, no advertising id. The file
    // may say so too; it cannot say otherwise (a value asking otherwise is refused and named).
    AdRequest request;
    // When a full-screen advert may show (ads/full_screen_pacing.hpp): at most one interstitial or
    // app-open card in this many seconds of play, and the app-open card on coming back only after
    // the game has been away this many seconds.
    double full_screen_every_seconds = 180;
    double app_open_after_away_seconds = 300;
};

// Reads the file's text. Each fault is named in `problems` ("<key>: ...") and leaves that value
// at its default, so a request can only ever be the child-directed one.
AdsConfig parse_ads_config(std::string_view json, std::vector<std::string>& problems);

}  // namespace ads
