// The command line's device and advert options, applied.
#include "app/device.hpp"

namespace app {

// Copies the network and memory settings by value into the service callbacks, so they don't depend
// on the options object later; without the phone option the platform callback stays as it was.
void set_up_device(engine::Runtime& rt, const Options& o) {
    engine::Services& s = rt.services();
    bool network = o.network;
    int memory = o.memory_mb;
    s.network_reachable = [network] { return network; };
    s.system_memory_mb = [memory] { return memory; };
    if (o.phone) s.platform = [] { return engine::Platform::android; };
}

ads::SimulationSettings advert_settings(const Options& o, bool headless) {
    ads::SimulationSettings s;
    s.fill = o.ads.value_or(headless ? ads::AdFill::silent : ads::AdFill::fill);
    s.latency = o.ad_latency;
    s.show_seconds = o.ad_seconds;
    s.closes_itself = headless;
    // The same flag answers the game's reachability check, so both agree.
    s.network = o.network;
    return s;
}

}  // namespace app
