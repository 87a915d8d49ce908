// What the menu tests do as a player: tap a control (press, a frame, release, a frame), and find
// out when a scene load was asked for, whether the scene exists yet or not.
#pragma once

#include <string>
#include <string_view>

#include "engine/game_object.hpp"
#include "tests/support/game_harness.hpp"

namespace menu_play {

// Returns the time of the release frame: a button clicks there, a collider was pressed a frame
// before.
inline double tap(testing_support::GameHarness& g, std::string_view name) {
    g.press_object(name);
    g.frame();
    g.release();
    g.frame();
    return g.last_time();
}

// The time at which `scene` was loaded, or its load was logged as not possible yet; -1 if neither.
inline double load_asked_at(const testing_support::GameHarness& g, const std::string& scene) {
    double loaded = g.time_of("scene", "name", scene);
    if (loaded >= 0) return loaded;
    for (auto& r : g.trace.records())
        if (r.kind == "log" && r.get("text").rfind("Scene \"" + scene + "\" is not available", 0) == 0) return r.t;
    return -1;
}

// The store settings the tests use unless a test sets its own. The parental gate is off unless a
// test asks for it: with it off the store links open at once (tests/shell/parental_gate_test.cpp
// plays the gate itself).
inline void configure_store(engine::Runtime& rt, std::string id = "com.slimemaker.game",
                            std::string publisher = "Slime Maker Studio", std::string host = "play.google.com",
                            std::string gate = "off") {
    rt.set_game_config({{"store_host", std::move(host)},
                        {"store_application_id", std::move(id)},
                        {"store_publisher", std::move(publisher)},
                        {"parental_gate", std::move(gate)}});
}

}  // namespace menu_play
