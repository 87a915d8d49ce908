// A game with the advertising service on the simulated platform, for the advertising tests: the
// scene's first object carries the ids holder and the service, as the splash's does.
#pragma once

#include <string>
#include <vector>

#include "ads/ads_master.hpp"
#include "ads/advertising.hpp"
#include "tests/support/game_harness.hpp"

namespace ads_testing {

// A scene with the advertising object first, then the given objects (JSON, comma-separated).
inline std::string advertising_scene(const std::string& more = "") {
    return R"({"objects": [{"name": "advertising", "scripts": [{"class": "AdsMasterIds"}, {"class": "AdsMaster"}]})" +
           (more.empty() ? "" : ", " + more) + "]}";
}

class AdvertGame {
public:
    explicit AdvertGame(ads::SimulationSettings settings, const std::string& more = "") {
        g.use_adverts(settings);
        g.add_scene("ads", advertising_scene(more));
    }
    void start() { g.load("ads"); }

    // Game times of the advert events with this op and unit.
    std::vector<double> times(const std::string& op, const std::string& unit) const {
        std::vector<double> out;
        for (auto& r : g.trace.records())
            if (r.kind == "ad" && r.get("op") == op && r.get("unit") == unit) out.push_back(r.t);
        return out;
    }
    ads::AdsMaster& service() { return *ads::advertising(g.rt).service; }

    testing_support::GameHarness g;
};

}  // namespace ads_testing
