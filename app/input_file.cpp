// A script file read whole, then parsed.
#include "app/input_file.hpp"

#include "engine/file_read.hpp"

namespace app {

// Reads the whole file under the size limit, then parses it; either fault gives nothing and a
// message with the path.
std::optional<InputScript> read_input_script(const std::string& path, std::string& error) {
    engine::FileRead file = engine::read_regular_file(path, kMaxScriptBytes);
    if (file.outcome != engine::FileRead::Outcome::read) {
        // An empty problem stands for a missing file; otherwise it completes the sentence.
        error = "cannot read the input script " + path + (file.problem.empty() ? ": there is no such file" : ": it " + file.problem);
        return std::nullopt;
    }
    auto parsed = parse_input_script(file.text, error);
    if (!parsed) error = path + ": " + error;
    return parsed;
}

}  // namespace app
