// The command line of the game.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "ads/platform/simulated_platform.hpp"

namespace app {

struct Shot {
    double time;
    std::string file;
};

struct Options {
    bool headless = false;
    bool check_scenes = false;
    bool help = false;
    std::string scene;        // start here instead of the first scene of the build
    int recipe = 0;           // the slime just made, for the play scene: its recipe (0: none said)...
    std::string colour;       // ...and its look
    std::string input;        // pointer-command script
    double seconds = 0;       // run this long after the input has run out
    int fps = 60;
    // The game's random numbers (the parental gate's questions among them). Headless runs start
    // from 1 unless told, so that a run repeats; the window draws a seed from the system's entropy,
    // so that a child who watched a grown-up pass the gate once does not meet the same question.
    std::optional<unsigned> seed;
    std::string trace;        // file, or "-" for standard output
    std::vector<Shot> shots;  // screenshots at game times
    std::string assets;       // built assets (pictures, sounds, scenes); default beside the program
    std::string settings;     // settings file; default: the user's data directory (window) or none (headless)
    std::string photos;       // photo folder; default: the user's data directory (window) or a folder for the run (headless)
    // The window.
    long long frames = 0;     // close it after this many frames (0: when the player closes it)
    int window_width = 0, window_height = 0;  // its first size in screen points (0: fit the display)
    bool fullscreen = false;
    // The simulated advertising platform and the device.
    std::optional<ads::AdFill> ads;  // default: fill in the window, silent headless
    double ad_latency = 1;           // seconds from a load to its answer
    double ad_seconds = 5;           // how long a full-screen advert shows
    bool network = true;
    int memory_mb = 4096;            // the device's system memory
    bool phone = false;              // the game believes it runs on the phone
};

// Parses argv. On bad usage returns nothing and sets `error`.
std::optional<Options> parse_options(int argc, char** argv, std::string& error);
std::string usage();

}  // namespace app
