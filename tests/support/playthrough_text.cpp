// Reading playthroughs, swapping names in them, slowing them down.
#include "tests/support/playthrough_text.hpp"

#include <fstream>
#include <sstream>

namespace testing_support {

std::string playthrough_text(std::string_view name) {
    std::ifstream in(std::string(SLIME_SOURCE_DIR) + "/tests/playthroughs/" + std::string(name), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string replaced(std::string text, std::string_view from, std::string_view to) {
    // The search goes on behind the inserted text, so a `to` that contains `from` is not replaced
    // again: "a" to "aa" turns "aba" into "aabaa".
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

std::string waiting_before_each_press(const std::string& script, std::string_view wait, std::vector<std::string>& pressed) {
    std::istringstream lines(script);
    std::string out, line;
    while (std::getline(lines, line)) {
        // The command must start the line; an indented press gets no wait and is not noted.
        if (line.rfind("press ", 0) == 0) {
            out.append(wait).append("\n");
            std::string name = line.substr(6);
            // Only the noted name loses its quotes: press "Main Menu" is noted as Main Menu, while
            // the script keeps its line unchanged.
            if (name.front() == '"') name = name.substr(1, name.size() - 2);
            pressed.push_back(name);
        }
        out += line + "\n";
    }
    return out;
}

}  // namespace testing_support
