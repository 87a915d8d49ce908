// The one way to show an interstitial: only when adverts are on, the network is reachable and an
// interstitial is loaded. The loading screens ask through it (the engine's services lead here once
// the service has started), and so may any other caller.
#pragma once

namespace engine {
class Runtime;
}

namespace ads {

struct AdsMasterInterstitialCaller {
    static void callads(engine::Runtime& rt);
};

}  // namespace ads
