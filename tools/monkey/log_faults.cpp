// The engine's defect reports, by their wording (engine/runtime.cpp, engine/game_object.cpp,
// engine/audio_source.cpp, engine/settings.cpp, the scene reader).
#include "tools/monkey/log_faults.hpp"

#include <array>

namespace monkey {

namespace {

// Judges a log line by fixed, case-sensitive wording. A scene reported as not available is settled
// first, by its name; other lines are tried by ending, by beginning, then by a phrase inside, so a
// reworded engine message needs its pattern changed here.
bool starts(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }
// The size check comes first, as the subtraction would wrap round for a line shorter than the
// ending.
bool ends(std::string_view s, std::string_view p) { return s.size() >= p.size() && s.substr(s.size() - p.size()) == p; }
bool has(std::string_view s, std::string_view p) { return s.find(p) != std::string_view::npos; }

}  // namespace

bool is_fault(std::string_view line, const std::set<std::string>& unmade_scenes) {
    constexpr std::string_view kNotAvailable = "Scene \"";
    if (starts(line, kNotAvailable) && has(line, "\" is not available; staying in ")) {
        std::string_view rest = line.substr(kNotAvailable.size());
        // From Scene "shop" is not available; staying in menu, this cuts out shop, a fault unless
        // shop is in unmade_scenes.
        return !unmade_scenes.count(std::string(rest.substr(0, rest.find('"'))));
    }
    constexpr std::array<std::string_view, 4> kEndings = {
        ", which the scene lacks", ": its object is inactive", " cannot start a timed sequence while its object is inactive",
        " is not in the build"};
    for (std::string_view e : kEndings)
        if (ends(line, e)) return true;
    constexpr std::array<std::string_view, 4> kBeginnings = {"There is no scene with build index", "The settings file ",
                                                             "Settings not saved", "No store page is opened"};
    for (std::string_view b : kBeginnings)
        if (starts(line, b)) return true;
    return (starts(line, "\"") && has(line, "\" has no ")) || has(line, " has no operation \"") ||
           has(line, "\" could not be loaded; staying in ") || has(line, ".json: ");
}

}  // namespace monkey
