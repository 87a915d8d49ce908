// Escaping a log line for a terminal.
#include "app/log_line.hpp"

#include <cstdio>

namespace app {

namespace {

// The length of the UTF-8 sequence at `at` (2 to 4 bytes), or 0 when it is not one.
std::size_t utf8_length(std::string_view s, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    unsigned char c = byte(at);
    std::size_t n = c >= 0xc2 && c <= 0xdf ? 2 : c >= 0xe0 && c <= 0xef ? 3 : c >= 0xf0 && c <= 0xf4 ? 4 : 0;
    if (n == 0 || at + n > s.size()) return 0;
    for (std::size_t i = 1; i < n; ++i)
        if ((byte(at + i) & 0xc0) != 0x80) return 0;
    // No overlong forms, no surrogates, nothing past U+10FFFF.
    if ((c == 0xe0 && byte(at + 1) < 0xa0) || (c == 0xed && byte(at + 1) > 0x9f) || (c == 0xf0 && byte(at + 1) < 0x90) ||
        (c == 0xf4 && byte(at + 1) > 0x8f))
        return 0;
    return n;
}

}  // namespace

std::string printable_line(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    char buf[8];
    for (std::size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c < 0x7f) {
            if (c == '\\') out += '\\';
            out += char(c);
            ++i;
        } else if (c == '\n') {
            out += "\\n", ++i;
        } else if (c == '\r') {
            out += "\\r", ++i;
        } else if (c == '\t') {
            out += "\\t", ++i;
        } else if (std::size_t n = c >= 0x80 ? utf8_length(text, i) : 0) {
            // The C1 controls (U+0080 to U+009F) are escapes to a terminal as well.
            if (c == 0xc2 && static_cast<unsigned char>(text[i + 1]) < 0xa0) {
                std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned char>(text[i + 1]));
                out += buf;
            } else {
                out.append(text.substr(i, n));
            }
            i += n;
        } else {
            std::snprintf(buf, sizeof buf, "\\x%02x", c);
            out += buf;
            ++i;
        }
    }
    return out;
}

}  // namespace app
