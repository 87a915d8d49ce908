// Fuzzing the pointer-command script parser: a script it takes holds only finite points and times
// within the bound, and ends within the bound even if every wait runs to its limit.
#include <algorithm>
#include <cmath>
#include <string>

#include "app/input_script.hpp"
#include "tools/fuzz/targets.hpp"

namespace fuzz {

int input_script_parser(const std::uint8_t* data, std::size_t size) {
    std::string error;
    auto script = app::parse_input_script(std::string_view(reinterpret_cast<const char*>(data), size), error);
    if (!script) {
        if (error.rfind("line ", 0) != 0) broken("a refused script names the line");
        return 0;
    }
    double latest = 0;
    for (const app::Command& c : script->commands) {
        if (!std::isfinite(c.seconds) || c.seconds < 0 || c.seconds > app::kMaxScriptSeconds)
            broken("every time is within the bound");
        if (c.has_point && (!std::isfinite(c.x) || !std::isfinite(c.y))) broken("every point is finite");
        latest = c.kind == app::Command::Kind::at ? std::max(latest, c.seconds) : latest + c.seconds;
    }
    if (latest > app::kMaxScriptSeconds) broken("the script ends within the bound");
    return 0;
}

}  // namespace fuzz
