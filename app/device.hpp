// The device the game believes it runs on (its network, memory and platform) and the simulated
// advertising platform, both as the command line sets them.
#pragma once

#include "ads/platform/simulated_platform.hpp"
#include "app/options.hpp"
#include "engine/runtime.hpp"

namespace app {

void set_up_device(engine::Runtime& rt, const Options& options);
// Headless, adverts answer nothing unless asked (so playthroughs keep their times) and a
// full-screen advert closes itself after its time; in the window they fill and wait for the
// close button.
ads::SimulationSettings advert_settings(const Options& options, bool headless);

}  // namespace app
