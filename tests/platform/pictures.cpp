// Reading PNG files back for the platform's tests.
#include "tests/platform/pictures.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/wait.h>
#include <unistd.h>
#include <filesystem>
#include <memory>

namespace platform_tests {

std::string asset_dir() { return std::string(SLIME_BINARY_DIR) + "/assets"; }

// The assets are loaded at the first call and stay unchanged until the program ends, so pointers
// from find_picture() stay good between calls. Loading errors are dropped here; a picture that
// failed to load shows only by not being found.
const platform::Assets& built_assets() {
    static const platform::Assets assets = [] {
        std::vector<std::string> errors;
        return platform::load_assets(asset_dir(), errors);
    }();
    return assets;
}

// A place outside gives -1 in every channel, which no stored byte can equal. Inside, with a width
// of 10, the pixel (3, 2) starts at byte (2 * 10 + 3) * 4 = 92.
Rgba Pixels::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return {-1, -1, -1, -1};
    const std::uint8_t* p = &rgba[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4];
    return {p[0], p[1], p[2], p[3]};
}

// A file that cannot be loaded or converted gives empty Pixels, whose ok() is false. RGBA32 puts
// the bytes in the order r, g, b, a on any machine, as at() expects.
Pixels read_png(const std::string& file) {
    Pixels out;
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> raw(IMG_Load(file.c_str()), SDL_FreeSurface);
    if (!raw) return out;
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> s(SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_RGBA32, 0),
                                                          SDL_FreeSurface);
    if (!s) return out;
    out.width = s->w;
    out.height = s->h;
    out.rgba.resize(std::size_t(s->w) * std::size_t(s->h) * 4);
    // Rows are copied one by one because a surface's pitch may be larger than its width times 4.
    for (int y = 0; y < s->h; ++y)
        std::memcpy(&out.rgba[std::size_t(y) * std::size_t(s->w) * 4], static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch,
                    std::size_t(s->w) * 4);
    return out;
}

Rgba picture_pixel(const std::string& picture, double fx, double fy) {
    const platform::Picture* p = built_assets().find_picture(picture);
    if (!p) return {-1, -1, -1, -1};
    Pixels png = read_png(p->file);
    int w = p->region_width, h = p->region_height;
    // Fractions count from the bottom and rows from the top: in a region 100 high, fy 0.25 gives
    // row 99 - 25 = 74 of the region. The min keeps a fraction of 1 on the last pixel.
    return png.at(p->x + std::min(int(fx * w), w - 1), p->y + h - 1 - std::min(int(fy * h), h - 1));
}

// Tries a grid of 15 by 15 inner places and keeps those that are fully opaque and whose 9 by 9
// surroundings have exactly the same colour.
std::vector<std::pair<double, double>> flat_points(const std::string& picture, std::size_t max) {
    std::vector<std::pair<double, double>> out;
    const platform::Picture* p = built_assets().find_picture(picture);
    if (!p) return out;
    Pixels png = read_png(p->file);
    const int r = 4, steps = 16, w = p->region_width, h = p->region_height;
    // Pixels around the place, within the picture's region: a plain picture's one pixel is flat.
    auto around = [&](int x, int y) {
        return png.at(std::clamp(x, p->x, p->x + w - 1), std::clamp(y, p->y, p->y + h - 1));
    };
    for (int j = 1; j < steps; ++j) {
        for (int i = 1; i < steps; ++i) {
            int x = p->x + w * i / steps, y = p->y + h * j / steps;
            Rgba c = png.at(x, y);
            bool flat = c.a == 255;
            for (int dy = -r; flat && dy <= r; ++dy)
                for (int dx = -r; flat && dx <= r; ++dx) flat = around(x + dx, y + dy) == c;
            if (flat)
                out.push_back({(x - p->x + 0.5) / w, 1 - (y - p->y + 0.5) / h});
        }
    }
    if (out.size() <= max) return out;
    std::vector<std::pair<double, double>> spread;
    // Takes evenly spaced entries: of 100 places and a max of 4, those at 0, 25, 50 and 75.
    for (std::size_t k = 0; k < max; ++k) spread.push_back(out[k * out.size() / max]);
    return spread;
}

bool near(Rgba a, Rgba b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance &&
           std::abs(a.a - b.a) <= tolerance;
}

std::string describe(Rgba c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ", " + std::to_string(c.a) + ")";
}

// The process id keeps test programs running at once apart. Only the folder is created, and a name
// gives the same path again within one process, so a test that needs the file absent has to remove
// it first.
std::string temp_file(const std::string& name) {
    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("slime_platform_tests_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    return (dir / name).string();
}

// Only standard output is read, so a caller that wants the errors too adds 2>&1 to the command. A
// program ended by a signal gives -1, as does a pipe that cannot be opened.
int run_command(const std::string& command, std::string& out) {
    FILE* p = ::popen(command.c_str(), "r");
    if (!p) return -1;
    char buf[4096];
    while (std::size_t n = std::fread(buf, 1, sizeof buf, p)) out.append(buf, n);
    int st = ::pclose(p);
    return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
}

}  // namespace platform_tests
