// Pointer-command scripts as the tests use them: read from tests/playthroughs/, and the same
// playthrough with a name swapped (another recipe card, another colour bottle) or played by a child
// who waits before every press.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace testing_support {

// The text of tests/playthroughs/<name>; empty if it cannot be read.
std::string playthrough_text(std::string_view name);
// The text with every `from` replaced by `to`.
std::string replaced(std::string text, std::string_view from, std::string_view to);
// The script with the command `wait` before every press; `pressed` gets the names pressed, in order.
std::string waiting_before_each_press(const std::string& script, std::string_view wait, std::vector<std::string>& pressed);

}  // namespace testing_support
