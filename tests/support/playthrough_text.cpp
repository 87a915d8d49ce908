// Reading playthroughs and swapping names in them.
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
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

}  // namespace testing_support
