// The advertising service as the rest of the game reaches it: through its one registered
// instance. The service registers itself when its scene object starts; until a scene carries
// one, `_instance` is empty and every request does nothing, so advertising never holds up the
// game.
#pragma once

class AdsMaster {
public:
    virtual ~AdsMaster() = default;
    // Shows the interstitial if one is loaded.
    virtual void ShowInterstitial() = 0;
    // Shows the app-open advert when it may be shown.
    virtual void ShowAppOpenAdIfAvailable() = 0;

    static inline AdsMaster* _instance = nullptr;
};
