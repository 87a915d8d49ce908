// What the window and the headless runner both do before the first frame: a runtime seeded from the
// command line and joined to the game's scenes, its trace, its log, its stored settings, the
// child's photo album, the slime the command line says was just made, the warnings of the assets,
// and the first scene. One rule for the exit status of a start that fails:
// 2 when the command line asks for what is not there (a trace that cannot be written, an unknown
// scene), 1 when a scene of the game cannot be loaded (its file is at fault; the log says why).
#pragma once

#include <cstdint>
#include <iosfwd>
#include <memory>

#include "app/game_setup.hpp"
#include "app/options.hpp"
#include "app/temporary_folder.hpp"
#include "app/trace_writer.hpp"
#include "engine/runtime.hpp"
#include "platform/photo_folder.hpp"

namespace app {

class GameRun {
public:
    enum class Frontend {
        // Log lines to standard error always; settings and photos in the player's data folder by
        // default; addresses open in the system browser.
        window,
        // Log lines to standard error unless traced; settings in memory unless --settings is given
        // and photos in a folder of the run's own unless --photos is, so runs never touch a
        // player's settings or photos.
        headless,
    };

    GameRun(GameSetup& setup, const Options& options, Frontend frontend);
    // The seed of the run's random numbers: --seed when given; else 1 headless, so that a run
    // repeats, and the system's entropy in the window, so that each launch asks the parental gate's
    // questions afresh.
    static std::uint32_t seed_for(const Options& options, Frontend frontend);
    ~GameRun();
    engine::Runtime& rt() { return *rt_; }
    // The photo album the runtime's scripts use, once prepared.
    platform::PhotoFolder* photos() { return album_.get(); }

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
    std::unique_ptr<TemporaryFolder> run_folder_;
    std::unique_ptr<platform::PhotoFolder> album_;
};

}  // namespace app
