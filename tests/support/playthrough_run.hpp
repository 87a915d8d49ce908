// A pointer-command script run through the headless runner on a game under test, as the program
// runs one.
#pragma once

#include <string>

#include "app/headless_runner.hpp"
#include "app/input_script.hpp"
#include "app/options.hpp"
#include "tests/support/game_harness.hpp"

namespace testing_support {

// Answers the runner's exit status (-1: the script does not parse), and in `error` its message.
inline int run_playthrough(GameHarness& g, const std::string& script, std::string& error) {
    auto input = app::parse_input_script(script, error);
    if (!input) return -1;
    app::Options options;
    app::HeadlessRunner runner(g.rt, options, std::move(*input));
    const int status = runner.run();
    error = runner.error();
    return status;
}

}  // namespace testing_support
