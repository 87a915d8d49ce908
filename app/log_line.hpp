// A log line as it goes to standard error, a terminal most of the time: whatever the text holds
// (a hostile store setting, a file name, a scene's text), it is one line of plain characters.
// Control characters, the terminal's escapes and bytes that are not UTF-8 are written as escapes
// ("\n", "\x1b", "\u009b"), as the trace writes them.
#pragma once

#include <string>
#include <string_view>

namespace app {

std::string printable_line(std::string_view text);

}  // namespace app
