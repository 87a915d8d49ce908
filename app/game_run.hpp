// What the window and the headless runner both do before the first frame: a runtime seeded from the
// command line and joined to the game's scenes, its trace, its log, its stored settings, the
// warnings of the assets, and the first scene. One rule for the exit status of a start that fails:
// 2 when the command line asks for what is not there (a trace that cannot be written, an unknown
// scene), 1 when a scene of the game cannot be loaded (its file is at fault; the log says why).
#pragma once

#include <iosfwd>
#include <memory>

#include "app/game_setup.hpp"
#include "app/options.hpp"
#include "app/trace_writer.hpp"
#include "engine/runtime.hpp"

namespace app {

class GameRun {
public:
    enum class Frontend {
        // Log lines to standard error always; settings in the player's data folder by default;
        // addresses open in the system browser.
        window,
        // Log lines to standard error unless traced; settings in memory unless --settings is given,
        // so runs never touch a player's settings.
        headless,
    };

    GameRun(GameSetup& setup, const Options& options, Frontend frontend);
    engine::Runtime& rt() { return *rt_; }

    // The trace, the log, the settings and the assets' warnings. 0, or the exit status (with the
    // message written to err).
    int prepare(std::ostream& err);
    // The first scene: --scene, else the first of the build. 0, or the exit status.
    int load_first_scene(std::ostream& err);

private:
    GameSetup& setup_;
    const Options& options_;
    Frontend frontend_;
    std::unique_ptr<engine::Runtime> rt_;
    std::unique_ptr<TraceWriter> trace_;
};

}  // namespace app
