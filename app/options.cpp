// Parsing the command line.
#include "app/options.hpp"

#include "app/input_script.hpp"

#include <charconv>
#include <cmath>
#include <string_view>

#include "slime/slime_colours.hpp"

namespace app {

namespace {

// Walks the arguments once, left to right, and fills an Options. Flags set a field; other options
// take the next argument through value(), and numbers pass through to_double() or to_int(), which
// accept a text only when all of it is used. to_double() also refuses the inf and nan that
// from_chars can read. The first fault ends the walk with a message and no options. A repeated
// option replaces its earlier value, except --shot, which adds to a list. Nothing is acted on
// here: even --help only sets a field for main().
bool to_double(std::string_view s, double& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size() && std::isfinite(out);
}

// from_chars stops at the first character that does not fit, so "12x" fails the end check, and a
// number too large for Int fails through ec. A minus sign is read only for a signed Int. A failed
// call may still have written to out, so callers must not use it then.
template <class Int>
bool to_int(std::string_view s, Int& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

}  // namespace

std::string usage() {
    // Nothing ties this text to the names compared in parse_options(), so a new option has to be
    // added in both places.
    return "usage: slime [--headless] [--scene NAME] [--recipe N] [--colour NAME] [--input FILE]\n"
           "             [--seconds S] [--fps N] [--seed N] [--trace FILE|-] [--shot T:FILE]...\n"
           "             [--assets DIR] [--settings FILE] [--photos DIR]\n"
           "             [--frames N] [--window WxH] [--fullscreen]   (the window; F11 toggles full screen)\n"
           "             [--ads fill|fail|silent] [--ad-latency S] [--ad-seconds S]   (the simulated adverts)\n"
           "             [--network on|off] [--memory MB] [--phone]   (the device the game believes it runs on)\n"
           "       slime --check-scenes [--assets DIR]\n";
}

std::optional<Options> parse_options(int argc, char** argv, std::string& error) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        // Takes the next argument as it stands, even with a leading dash, so "--seconds -1"
        // reaches the range check and gets its message. Moving i keeps the loop from reading the
        // value as an option.
        auto value = [&](std::string_view& out) {
            if (i + 1 >= argc) {
                error = std::string(a) + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string_view v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--check-scenes") {
            o.check_scenes = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--scene") {
            if (!value(v)) return std::nullopt;
            o.scene = v;
        } else if (a == "--recipe") {
            if (!value(v)) return std::nullopt;
            // The comma sets the message first and then yields nullopt as the result; the later
            // checks return in the same way.
            if (!to_int(v, o.recipe) || o.recipe < 1 || o.recipe > 3) return error = "--recipe takes 1, 2 or 3", std::nullopt;
        } else if (a == "--colour") {
            if (!value(v)) return std::nullopt;
            if (!slime::find_slime_colour(v)) {
                error = "--colour takes the look of a slime:";
                // Built from the colour table, so the message follows changes to it.
                for (const slime::SlimeColour& c : slime::slime_colours()) error += " \"" + std::string(c.name) + "\"";
                return std::nullopt;
            }
            o.colour = v;
        } else if (a == "--input") {
            if (!value(v)) return std::nullopt;
            o.input = v;
        } else if (a == "--seconds") {
            if (!value(v)) return std::nullopt;
            // The headless runner goes on for this long after the input has run out, so the limit
            // bounds that tail as well.
            if (!to_double(v, o.seconds) || o.seconds < 0 || o.seconds > kMaxScriptSeconds)
                return error = "--seconds takes a number of seconds up to " + std::to_string(int(kMaxScriptSeconds)),
                       std::nullopt;
        } else if (a == "--fps") {
            if (!value(v)) return std::nullopt;
            // The lower bound matters to the headless runner, which divides by the frame rate.
            if (!to_int(v, o.fps) || o.fps < 1 || o.fps > 1000) return error = "--fps takes a whole number from 1 to 1000", std::nullopt;
        } else if (a == "--seed") {
            if (!value(v)) return std::nullopt;
            // Being unsigned, the local makes to_int() refuse a negative seed, while 0 is
            // accepted.
            unsigned seed = 0;
            if (!to_int(v, seed)) return error = "--seed takes a whole number", std::nullopt;
            o.seed = seed;
        } else if (a == "--trace") {
            if (!value(v)) return std::nullopt;
            o.trace = v;
        } else if (a == "--shot") {
            if (!value(v)) return std::nullopt;
            // Only the first colon splits, so the file name may hold more: "2.5:a:b.png" is time
            // 2.5 and file "a:b.png". An empty time fails in to_double(), an empty file name in
            // the length check.
            auto colon = v.find(':');
            Shot s;
            if (colon == std::string_view::npos || colon + 1 >= v.size() || !to_double(v.substr(0, colon), s.time) ||
                s.time < 0)
                return error = "--shot takes T:FILE (game time in seconds, then the PNG file)", std::nullopt;
            s.file = v.substr(colon + 1);
            // Shots need not come in time order, since the headless runner checks every one of
            // them after each frame it steps.
            o.shots.push_back(s);
        } else if (a == "--assets") {
            if (!value(v)) return std::nullopt;
            o.assets = v;
        } else if (a == "--settings") {
            if (!value(v)) return std::nullopt;
            o.settings = v;
        } else if (a == "--photos") {
            if (!value(v)) return std::nullopt;
            o.photos = v;
        } else if (a == "--frames") {
            if (!value(v)) return std::nullopt;
            int n = 0;
            if (!to_int(v, n) || n < 1) return error = "--frames takes a whole number of frames", std::nullopt;
            o.frames = n;
        } else if (a == "--window") {
            if (!value(v)) return std::nullopt;
            auto x = v.find('x');
            // "540x960" splits into 540 and 960. A missing side leaves an empty text and a second
            // x leaves a tail, and to_int() refuses both.
            if (x == std::string_view::npos || !to_int(v.substr(0, x), o.window_width) ||
                !to_int(v.substr(x + 1), o.window_height) || o.window_width < 1 || o.window_height < 1)
                return error = "--window takes WIDTHxHEIGHT in screen points, like 540x960", std::nullopt;
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--ads") {
            if (!value(v)) return std::nullopt;
            if (v == "fill") o.ads = ads::AdFill::fill;
            else if (v == "fail") o.ads = ads::AdFill::fail;
            else if (v == "silent") o.ads = ads::AdFill::silent;
            else return error = "--ads takes fill, fail or silent", std::nullopt;
        } else if (a == "--ad-latency") {
            if (!value(v)) return std::nullopt;
            // A nan would pass both comparisons, as each is false for it, so the range check
            // relies on to_double() having refused it.
            if (!to_double(v, o.ad_latency) || o.ad_latency < 0 || o.ad_latency > 3600)
                return error = "--ad-latency takes a number of seconds from 0 to 3600", std::nullopt;
        } else if (a == "--ad-seconds") {
            if (!value(v)) return std::nullopt;
            if (!to_double(v, o.ad_seconds) || o.ad_seconds < 0 || o.ad_seconds > 3600)
                return error = "--ad-seconds takes a number of seconds from 0 to 3600", std::nullopt;
        } else if (a == "--network") {
            if (!value(v)) return std::nullopt;
            // With other words refused here, a false result in the next line can only mean "off".
            if (v != "on" && v != "off") return error = "--network takes on or off", std::nullopt;
            o.network = v == "on";
        } else if (a == "--memory") {
            if (!value(v)) return std::nullopt;
            if (!to_int(v, o.memory_mb) || o.memory_mb < 1) return error = "--memory takes a whole number of MB", std::nullopt;
        } else if (a == "--phone") {
            o.phone = true;
        } else {
            // Names must match whole, so "--fps=30" and a bare file name end here too.
            error = "unknown option " + std::string(a);
            return std::nullopt;
        }
    }
    // Combinations are not checked. main() settles them by its order: help, then the scene check,
    // then the window unless --headless was given.
    return o;
}

}  // namespace app
