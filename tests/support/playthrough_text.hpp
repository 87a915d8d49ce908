// Pointer-command scripts as the tests use them: read from tests/playthroughs/, and the same
// playthrough with a name swapped (another recipe card, another colour bottle).
#pragma once

#include <string>
#include <string_view>

namespace testing_support {

// The text of tests/playthroughs/<name>; empty if it cannot be read.
std::string playthrough_text(std::string_view name);
// The text with every `from` replaced by `to`.
std::string replaced(std::string text, std::string_view from, std::string_view to);

}  // namespace testing_support
