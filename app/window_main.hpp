// Playing in the window: the runtime, its settings in the user's data directory, the first scene,
// then the platform's window until the player closes it.
#pragma once

#include "app/game_setup.hpp"
#include "app/options.hpp"

namespace app {

// The name of the game's folder in the user's data directory.
inline constexpr const char* kGameFolder = "slime-maker";

// Returns the exit status: 0 when the player closed the game, 1 when there is no display (the
// message suggests --headless), a screenshot failed or the first scene cannot be loaded, 2 for a
// scene that is not there or a trace that cannot be written.
int run_window(GameSetup& setup, const Options& options);

}  // namespace app
