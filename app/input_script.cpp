// Reading pointer-command scripts.
#include "app/input_script.hpp"

#include <charconv>
#include <cmath>
#include <limits>

namespace app {

namespace {

// Splits a line into words; a word in double quotes may hold spaces. Stops at "#".
bool split(std::string_view line, std::vector<std::string>& words, std::string& error) {
    // Quotes are dropped here, so later code cannot tell a quoted word from a bare one, and ""
    // gives an empty word. A quote counts only at the start of a word: ab"c d" splits into ab"c
    // and d".
    words.clear();
    std::size_t i = 0;
    while (i < line.size()) {
        char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            // Counting the carriage return as a blank lets scripts with Windows line ends parse
            // the same.
            ++i;
        } else if (c == '#') {
            break;
        } else if (c == '"') {
            std::size_t end = line.find('"', i + 1);
            if (end == std::string_view::npos) {
                error = "a quoted name is not closed";
                return false;
            }
            words.emplace_back(line.substr(i + 1, end - i - 1));
            i = end + 1;
        } else {
            std::size_t end = i;
            while (end < line.size() && line[end] != ' ' && line[end] != '\t' && line[end] != '\r' && line[end] != '#')
                ++end;
            words.emplace_back(line.substr(i, end - i));
            i = end;
        }
    }
    return true;
}

// Succeeds only when the whole word is used up, so 12s fails. from_chars also reads inf and nan,
// which isfinite turns away; without that, a NaN time would slip past the range checks, since
// every comparison with it is false.
bool number(const std::string& word, double& out) {
    const char* b = word.data();
    const char* e = b + word.size();
    auto [p, ec] = std::from_chars(b, e, out);
    return ec == std::errc() && p == e && std::isfinite(out);
}

// A world coordinate: a number that a float holds without becoming infinite.
bool coordinate(const std::string& word, double& out) {
    return number(word, out) && std::fabs(out) <= double(std::numeric_limits<float>::max());
}

// to_string writes six decimals, so 3600 arrives as 3600.000000. Cutting the trailing zeros leaves
// "3600." and then the point goes too. The point stops the cut, so zeros of the whole part
// survive.
std::string seconds_text(double s) {
    std::string t = std::to_string(s);
    t.erase(t.find_last_not_of('0') + 1);
    if (t.back() == '.') t.pop_back();
    return t;
}

}  // namespace

std::optional<InputScript> parse_input_script(std::string_view text, std::string& error) {
    InputScript script;
    std::vector<std::string> w;
    int line_no = 0;
    double latest_end = 0;  // when the script ends at the latest, every wait and until run to its limit
    std::size_t pos = 0;
    while (pos <= text.size()) {
        std::size_t nl = text.find('\n', pos);
        std::string_view line = text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
        pos = nl == std::string_view::npos ? text.size() + 1 : nl + 1;
        ++line_no;
        auto fail = [&](const std::string& why) {
            error = "line " + std::to_string(line_no) + ": " + why + " (" + std::string(line) + ")";
            return std::nullopt;
        };
        std::string why;
        if (!split(line, w, why)) return fail(why);
        if (w.empty()) continue;
        Command c{};
        c.line = line_no;
        c.text = std::string(line);
        const std::string& verb = w[0];
        double a = 0, b = 0, s = 0;
        // Reads the target from word `from` on and must find nothing left over. c.kind has to be
        // set before the call, because only a drag may end in seconds. With "drag screen 100 200
        // 0.5", `from` moves from 1 to 2 to 4, and word 4 becomes the seconds. On false, an empty
        // `why` makes the caller give its usage message.
        auto place = [&](std::size_t from) -> bool {
            // NAME | X Y | screen X Y, then an optional number of seconds.
            if (w.size() > from + 2 && w[from] == "screen" && number(w[from + 1], a) && number(w[from + 2], b)) {
                // Reached only when two numbers follow, so "press screen" alone still means an
                // object of that name.
                c.on_screen = true;
                ++from;
            }
            // Two numbers win over a name: "drag 5 2" goes to the point (5, 2), not to an object
            // "5" over 2 seconds.
            if (w.size() > from + 1 && number(w[from], a) && number(w[from + 1], b)) {
                if (!coordinate(w[from], a) || !coordinate(w[from + 1], b)) {
                    why = "a point is beyond the range of the game's numbers";
                    return false;
                }
                c.has_point = true;
                c.x = float(a);
                c.y = float(b);
                from += 2;
            } else if (w.size() > from) {
                c.name = w[from];
                from += 1;
            } else {
                return false;
            }
            if (w.size() == from + 1 && c.kind == Command::Kind::drag && number(w[from], s) && s >= 0) {
                c.seconds = s;
                return true;
            }
            // Surplus words fail here, as do a negative drag time and seconds after a press.
            return w.size() == from;
        };
        if (verb == "at" || verb == "wait") {
            c.kind = verb == "at" ? Command::Kind::at : Command::Kind::wait;
            if (w.size() != 2 || !number(w[1], a) || a < 0) return fail(verb + " takes one number of seconds");
            c.seconds = a;
        } else if (verb == "press") {
            c.kind = Command::Kind::press;
            if (!place(1))
                return fail(why.empty() ? "press takes an object name, a world point X Y or screen X Y" : why);
        } else if (verb == "drag") {
            c.kind = Command::Kind::drag;
            if (!place(1))
                return fail(why.empty() ? "drag takes an object name, a world point X Y or screen X Y, then optional seconds"
                                        : why);
        } else if (verb == "release" || verb == "pause" || verb == "resume" || verb == "back") {
            c.kind = verb == "release" ? Command::Kind::release
                     : verb == "pause" ? Command::Kind::pause
                     : verb == "back"  ? Command::Kind::back
                                       : Command::Kind::resume;
            if (w.size() != 1) return fail(verb + " takes nothing more");
        } else if (verb == "ad") {
            c.kind = Command::Kind::ad_close;
            if (w.size() != 2 || w[1] != "close") return fail("the advert command is \"ad close\"");
        } else if (verb == "until") {
            if (w.size() < 3 || (w[1] != "scene" && w[1] != "active"))
                return fail("until is \"until scene NAME [T]\" or \"until active NAME [T]\"");
            c.kind = w[1] == "scene" ? Command::Kind::until_scene : Command::Kind::until_active;
            c.name = w[2];
            // The default counts towards the script's limit like a written one.
            c.seconds = 30;
            if (w.size() == 4) {
                if (!number(w[3], a) || a < 0) return fail("the time limit of until is a number of seconds");
                c.seconds = a;
            } else if (w.size() > 4) {
                return fail("until takes a name and an optional time limit");
            }
        } else {
            return fail("unknown command \"" + verb + "\"");
        }
        // `at` names a moment, so it can only raise the bound, while the others add to it. For
        // "wait 5", "at 10" and "until scene X" the bound goes 5, 10, 40; an "at 3" after that
        // would leave it at 40. The remaining commands add nothing.
        switch (c.kind) {
        case Command::Kind::at: latest_end = std::max(latest_end, c.seconds); break;
        case Command::Kind::wait:
        case Command::Kind::drag:
        case Command::Kind::until_scene:
        case Command::Kind::until_active: latest_end += c.seconds; break;
        default: break;
        }
        // Checked after each command, so the message names the line that crosses the limit.
        // Exactly 3600 passes.
        if (latest_end > kMaxScriptSeconds)
            return fail("the script would run past " + seconds_text(kMaxScriptSeconds) +
                        " s of game time, the longest an input script may run");
        script.commands.push_back(std::move(c));
    }
    // Text that is empty or all comments gives a script without commands, which is not an error.
    return script;
}

}  // namespace app
