// Playthroughs in the tests: the pointer-command scripts of tests/playthroughs/, read, played
// differently as a child would, and run through the headless runner on a game under test.
#pragma once

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/headless_runner.hpp"
#include "app/input_script.hpp"
#include "app/options.hpp"
#include "tests/support/game_harness.hpp"

namespace testing_support {

// The text of tests/playthroughs/<name>.
inline std::string playthrough(const std::string& name) {
    std::ifstream in(std::string(SLIME_SOURCE_DIR) + "/tests/playthroughs/" + name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The script played by a child who waits before every press; `pressed` gets the names pressed, in
// order.
inline std::string waiting_before_each_press(const std::string& script, const std::string& wait,
                                             std::vector<std::string>& pressed) {
    std::istringstream lines(script);
    std::string out, line;
    while (std::getline(lines, line)) {
        if (line.rfind("press ", 0) == 0) {
            out += wait + "\n";
            std::string name = line.substr(6);
            if (name.front() == '"') name = name.substr(1, name.size() - 2);
            pressed.push_back(name);
        }
        out += line + "\n";
    }
    return out;
}

// Runs the script on the game under test; answers the runner's exit status, and in `error` its
// message.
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
