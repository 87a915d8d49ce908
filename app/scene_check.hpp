// The scene checker: every scene of the build and every other scene file, loaded and checked.
#pragma once

#include <ostream>

#include "app/game_setup.hpp"

namespace app {

// Writes every fault to `out`; returns the number of faults.
int check_scenes(GameSetup& setup, std::ostream& out);

}  // namespace app
