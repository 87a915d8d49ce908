// Reading a pointer-command script from its file, for the headless runner and the window.
#pragma once

#include <optional>
#include <string>

#include "app/input_script.hpp"

namespace app {

// Reads and parses the script file `path` (at most kMaxScriptBytes). On a fault returns nothing
// and sets `error` to a message that names the file.
std::optional<InputScript> read_input_script(const std::string& path, std::string& error);

}  // namespace app
