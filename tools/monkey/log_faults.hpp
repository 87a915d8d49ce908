// Which log lines of a monkey run are faults: the engine's reports of a defect of a scene (a
// lookup that finds nothing, a sound on an inactive object, a timed sequence that cannot start,
// a scene that cannot be loaded) and the reports of files that cannot be used.
#pragma once

#include <set>
#include <string>
#include <string_view>

namespace monkey {

// `unmade_scenes`: scenes of the build whose files do not exist yet; asking for one of them is
// expected to be logged ("Scene ... is not available") until it is made.
bool is_fault(std::string_view line, const std::set<std::string>& unmade_scenes);

}  // namespace monkey
