// What the platform's tests look at: the built assets, the pixels of a PNG written by a shot, and
// what a program they run prints.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/platform.hpp"

namespace platform_tests {

// The assets of this build (pictures, labels and sounds), read once.
const platform::Assets& built_assets();
std::string asset_dir();

struct Rgba {
    int r, g, b, a;
    friend bool operator==(Rgba, Rgba) = default;
};

// A PNG's pixels; rows from the top.
struct Pixels {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;
    bool ok() const { return width > 0; }
    Rgba at(int x, int y) const;
    // The same pixel counted from the bottom-left, as canvas positions are.
    Rgba at_canvas(double x, double y) const { return at(int(x), height - 1 - int(y)); }
};
Pixels read_png(const std::string& file);

// The pixel of a picture's own PNG at fractions (fx, fy) of it from its bottom-left.
Rgba picture_pixel(const std::string& picture, double fx, double fy);

// Places in a picture, as fractions from its bottom-left, where it is opaque and of one colour
// for a few pixels around, so that a drawn copy shows exactly that colour there. At most `max`,
// spread over the picture.
std::vector<std::pair<double, double>> flat_points(const std::string& picture, std::size_t max);

// Whether two colours differ by at most `tolerance` in every channel.
bool near(Rgba a, Rgba b, int tolerance);
std::string describe(Rgba c);

// A fresh file name under the test's temporary folder.
std::string temp_file(const std::string& name);

// Runs a shell command, its output appended to `out`; its exit status (-1 when it did not exit).
int run_command(const std::string& command, std::string& out);

}  // namespace platform_tests
