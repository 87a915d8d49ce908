// slime_compare_pictures: how close a packed picture is to the picture as rsvg drew it, by the
// bound every shipped picture keeps (docs/art.md, "Pictures that weigh less"):
//   slime_compare_pictures [--quiet] <drawn.png> <packed.png>
// prints the two figures and exits 0 within the bound, 1 outside it, 2 when a file cannot be read.
// Both pictures are compared as the game shows them: their colours multiplied by their alpha,
// each channel and the alpha apart, so a change in a see-through part counts as little as it
// shows; and as a person sees them, each pixel averaged with its neighbours right and below, so
// that the fine grain of dithering (which the eye blends on a phone's screen) is not taken for a
// difference, while a band, a lost edge or a shifted colour is.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// The bound: the structural similarity (SSIM) of every channel, averaged over the picture's
// windows that show something, at least kLeastSimilarity; and no channel's mean moved by more
// than kMostMeanShift levels of 255 (a tint a person would see over a large area).
constexpr double kLeastSimilarity = 0.995;
constexpr double kMostMeanShift = 0.5;
// SSIM's windows: 8 x 8 pixels, every 4 pixels each way.
constexpr int kWindow = 8;
constexpr int kStride = 4;

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<float> channels[4];  // red, green, blue times alpha, and alpha, 0 to 255
};

bool read(const char* file, Picture& p) {
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> loaded(IMG_Load(file), SDL_FreeSurface);
    if (!loaded) {
        std::fprintf(stderr, "slime_compare_pictures: %s cannot be read (%s)\n", file, IMG_GetError());
        return false;
    }
    std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> rgba(
        SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
    if (!rgba) {
        std::fprintf(stderr, "slime_compare_pictures: %s cannot be converted (%s)\n", file, SDL_GetError());
        return false;
    }
    p.width = rgba->w;
    p.height = rgba->h;
    for (auto& c : p.channels) c.assign(std::size_t(p.width) * std::size_t(p.height), 0.0f);
    for (int y = 0; y < p.height; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + std::size_t(y) * std::size_t(rgba->pitch);
        for (int x = 0; x < p.width; ++x) {
            const std::uint8_t* px = row + 4 * x;
            std::size_t i = std::size_t(y) * std::size_t(p.width) + std::size_t(x);
            float a = px[3];
            for (int c = 0; c < 3; ++c) p.channels[c][i] = float(px[c]) * a / 255.0f;
            p.channels[3][i] = a;
        }
    }
    return true;
}

// Each pixel averaged over the 2 x 2 pixels from it to the right and down (the last row and
// column with themselves).
void smooth(Picture& p) {
    std::vector<float> out;
    for (std::vector<float>& c : p.channels) {
        out.assign(c.size(), 0.0f);
        for (int y = 0; y < p.height; ++y) {
            int y1 = std::min(y + 1, p.height - 1);
            for (int x = 0; x < p.width; ++x) {
                int x1 = std::min(x + 1, p.width - 1);
                auto at = [&](int yy, int xx) { return c[std::size_t(yy) * std::size_t(p.width) + std::size_t(xx)]; };
                out[std::size_t(y) * std::size_t(p.width) + std::size_t(x)] = (at(y, x) + at(y, x1) + at(y1, x) + at(y1, x1)) / 4;
            }
        }
        c.swap(out);
    }
}

struct Figures {
    double similarity = 1;  // the least channel's mean SSIM
    double mean_shift = 0;  // the largest channel's mean difference
};

Figures compare(const Picture& a, const Picture& b) {
    const double c1 = (0.01 * 255) * (0.01 * 255), c2 = (0.03 * 255) * (0.03 * 255);
    Figures f;
    int wx = std::min(kWindow, a.width), wy = std::min(kWindow, a.height);
    for (int c = 0; c < 4; ++c) {
        const std::vector<float>& p = a.channels[c];
        const std::vector<float>& q = b.channels[c];
        double sum_p = 0, sum_q = 0;
        for (std::size_t i = 0; i < p.size(); ++i) sum_p += p[i], sum_q += q[i];
        f.mean_shift = std::max(f.mean_shift, std::abs(sum_p - sum_q) / double(p.size()));
        double total = 0;
        long windows = 0;
        for (int y0 = 0; y0 + wy <= a.height; y0 += kStride) {
            for (int x0 = 0; x0 + wx <= a.width; x0 += kStride) {
                double sp = 0, sq = 0, spp = 0, sqq = 0, spq = 0;
                float seen = 0;
                for (int y = y0; y < y0 + wy; ++y) {
                    for (int x = x0; x < x0 + wx; ++x) {
                        std::size_t i = std::size_t(y) * std::size_t(a.width) + std::size_t(x);
                        double u = p[i], v = q[i];
                        sp += u, sq += v, spp += u * u, sqq += v * v, spq += u * v;
                        seen = std::max({seen, a.channels[3][i], b.channels[3][i]});
                    }
                }
                // A window where neither picture shows anything says nothing of their likeness.
                if (seen == 0) continue;
                double n = double(wx) * double(wy);
                double mp = sp / n, mq = sq / n;
                double vp = spp / n - mp * mp, vq = sqq / n - mq * mq, cov = spq / n - mp * mq;
                total += ((2 * mp * mq + c1) * (2 * cov + c2)) / ((mp * mp + mq * mq + c1) * (vp + vq + c2));
                ++windows;
            }
        }
        if (windows > 0) f.similarity = std::min(f.similarity, total / double(windows));
    }
    return f;
}

}  // namespace

int main(int argc, char** argv) {
    bool quiet = argc > 1 && std::strcmp(argv[1], "--quiet") == 0;
    if (argc != 3 + (quiet ? 1 : 0)) {
        std::fprintf(stderr, "usage: slime_compare_pictures [--quiet] <drawn.png> <packed.png>\n");
        return 2;
    }
    const char* drawn = argv[1 + (quiet ? 1 : 0)];
    const char* packed = argv[2 + (quiet ? 1 : 0)];
    Picture a, b;
    if (!read(drawn, a) || !read(packed, b)) return 2;
    if (a.width != b.width || a.height != b.height) {
        std::printf("%s: %d x %d pixels, drawn %d x %d\n", packed, b.width, b.height, a.width, a.height);
        return 1;
    }
    smooth(a);
    smooth(b);
    Figures f = compare(a, b);
    bool within = f.similarity >= kLeastSimilarity && f.mean_shift <= kMostMeanShift;
    if (!quiet || !within)
        std::printf("%s: similarity %.4f (at least %.3f), mean shift %.3f (at most %.1f)%s\n", packed, f.similarity,
                    kLeastSimilarity, f.mean_shift, kMostMeanShift, within ? "" : ": outside the bound");
    return within ? 0 : 1;
}
