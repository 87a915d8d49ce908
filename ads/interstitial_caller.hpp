// A guarded interstitial for any caller: shown only when adverts are on, the network is
// reachable and an interstitial is loaded.
#pragma once

namespace engine {
class Runtime;
}

namespace ads {

struct AdsMasterInterstitialCaller {
    static void callads(engine::Runtime& rt);
};

}  // namespace ads
