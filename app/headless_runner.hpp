// The headless runner: the same runtime and scripts as the window, at a fixed frame rate of game
// time, as fast as the machine allows, fed by a pointer-command script instead of a finger.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/input_player.hpp"
#include "app/input_script.hpp"
#include "app/options.hpp"
#include "engine/runtime.hpp"

namespace ads {
class PlatformHost;
}

namespace app {

// Writes a PNG of what the runtime shows now; false with a message when it cannot.
using ShotWriter = std::function<bool(engine::Runtime& rt, const std::string& file, std::string& error)>;

class HeadlessRunner {
public:
    // With `adverts`, the platform runs in lockstep with the runner's time and its full-screen
    // adverts hold the game.
    HeadlessRunner(engine::Runtime& rt, const Options& options, InputScript input, ShotWriter shots = {},
                   ads::PlatformHost* adverts = nullptr);

    // Runs from the current scene until the input has run out and the extra seconds have
    // passed. Returns the exit status: 0 when done, 1 when a command could not be done
    // (with the message in error()).
    int run();
    // Work for the platform after each frame (taking the photos the frame asked for).
    void after_each_frame(std::function<void()> work) { after_frame_ = std::move(work); }
    const std::string& error() const { return error_; }

private:
    bool take_shots(double frame_time);

    engine::Runtime& rt_;
    Options options_;
    InputPlayer player_;
    ShotWriter shots_writer_;
    ads::PlatformHost* adverts_;
    std::function<void()> after_frame_;
    std::vector<bool> shot_taken_;
    std::string error_;

    double paused_time_ = 0;      // runner time the game does not see (in the background, under adverts)
    double runner_time_ = 0;      // seconds since the run began, the device's clock
};

}  // namespace app
