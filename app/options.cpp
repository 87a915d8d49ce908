// Parsing the command line.
#include "app/options.hpp"

#include <charconv>
#include <cmath>
#include <string_view>

namespace app {

namespace {

bool to_double(std::string_view s, double& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size() && std::isfinite(out);
}

template <class Int>
bool to_int(std::string_view s, Int& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

}  // namespace

std::string usage() {
    return "usage: slime [--headless] [--scene NAME] [--input FILE] [--seconds S] [--fps N] [--seed N]\n"
           "             [--trace FILE|-] [--shot T:FILE]... [--assets DIR] [--settings FILE]\n"
           "             [--frames N] [--window WxH] [--fullscreen]   (the window; F11 toggles full screen)\n"
           "       slime --check-scenes [--assets DIR]\n";
}

std::optional<Options> parse_options(int argc, char** argv, std::string& error) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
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
        } else if (a == "--input") {
            if (!value(v)) return std::nullopt;
            o.input = v;
        } else if (a == "--seconds") {
            if (!value(v)) return std::nullopt;
            if (!to_double(v, o.seconds) || o.seconds < 0) return error = "--seconds takes a number of seconds", std::nullopt;
        } else if (a == "--fps") {
            if (!value(v)) return std::nullopt;
            if (!to_int(v, o.fps) || o.fps < 1 || o.fps > 1000) return error = "--fps takes a whole number from 1 to 1000", std::nullopt;
        } else if (a == "--seed") {
            if (!value(v)) return std::nullopt;
            if (!to_int(v, o.seed)) return error = "--seed takes a whole number", std::nullopt;
        } else if (a == "--trace") {
            if (!value(v)) return std::nullopt;
            o.trace = v;
        } else if (a == "--shot") {
            if (!value(v)) return std::nullopt;
            auto colon = v.find(':');
            Shot s;
            if (colon == std::string_view::npos || colon + 1 >= v.size() || !to_double(v.substr(0, colon), s.time) ||
                s.time < 0)
                return error = "--shot takes T:FILE (game time in seconds, then the PNG file)", std::nullopt;
            s.file = v.substr(colon + 1);
            o.shots.push_back(s);
        } else if (a == "--assets") {
            if (!value(v)) return std::nullopt;
            o.assets = v;
        } else if (a == "--settings") {
            if (!value(v)) return std::nullopt;
            o.settings = v;
        } else if (a == "--frames") {
            if (!value(v)) return std::nullopt;
            int n = 0;
            if (!to_int(v, n) || n < 1) return error = "--frames takes a whole number of frames", std::nullopt;
            o.frames = n;
        } else if (a == "--window") {
            if (!value(v)) return std::nullopt;
            auto x = v.find('x');
            if (x == std::string_view::npos || !to_int(v.substr(0, x), o.window_width) ||
                !to_int(v.substr(x + 1), o.window_height) || o.window_width < 1 || o.window_height < 1)
                return error = "--window takes WIDTHxHEIGHT in screen points, like 540x960", std::nullopt;
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else {
            error = "unknown option " + std::string(a);
            return std::nullopt;
        }
    }
    return o;
}

}  // namespace app
