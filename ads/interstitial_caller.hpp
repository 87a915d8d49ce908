// The one way to show an interstitial: only when adverts are on, the network is reachable, an
// interstitial is loaded, and the full-screen pacing allows one (a recipe has been finished, and
// no full-screen advert has shown for a while: ads/full_screen_pacing.hpp). The loading screen at
// a recipe's end asks through it (the engine's services lead here once the service has started),
// and so may any other caller.
#pragma once

namespace engine {
class Runtime;
}

namespace ads {

struct AdsMasterInterstitialCaller {
    static void callads(engine::Runtime& rt);
};

}  // namespace ads
