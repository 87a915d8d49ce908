// Sorting a closed curve into bands, and the inside test on them (curve_bands.hpp).
#include "play/curve_bands.hpp"

#include <algorithm>

namespace play {

namespace {

// Enough bands that one holds a few pieces, few enough to sort them quickly.
constexpr std::size_t kBands = 64;

float dot(engine::Vec2 a, engine::Vec2 b) { return a.x * b.x + a.y * b.y; }

}  // namespace

std::size_t CurveBands::band_of(float y) const {
    float b = (y - bottom_) / height_;
    return b <= 0 ? 0 : b >= float(kBands - 1) ? kBands - 1 : std::size_t(b);
}

void CurveBands::sort(std::span<const engine::Vec2> curve) {
    curve_ = curve;
    const std::size_t n = curve.size();
    bottom_ = 1e30f, top_ = -1e30f;
    for (engine::Vec2 p : curve) bottom_ = std::min(bottom_, p.y), top_ = std::max(top_, p.y);
    height_ = n ? std::max((top_ - bottom_) / float(kBands), 1e-6f) : 1.0f;
    first_.assign(kBands + 1, 0);
    auto reach = [&](std::size_t i, std::size_t& from, std::size_t& to) {
        engine::Vec2 a = curve[i], b = curve[(i + n - 1) % n];
        from = band_of(std::min(a.y, b.y));
        to = band_of(std::max(a.y, b.y));
    };
    for (std::size_t i = 0; i < n; ++i) {
        std::size_t from, to;
        reach(i, from, to);
        for (std::size_t b = from; b <= to; ++b) ++first_[b + 1];
    }
    for (std::size_t b = 0; b < kBands; ++b) first_[b + 1] += first_[b];
    pieces_.resize(first_[kBands]);
    fill_.assign(first_.begin(), first_.end() - 1);
    for (std::size_t i = 0; i < n; ++i) {
        std::size_t from, to;
        reach(i, from, to);
        for (std::size_t b = from; b <= to; ++b) pieces_[fill_[b]++] = std::uint32_t(i);
    }
}

bool CurveBands::keeps_inside(engine::Vec2 p, float margin) const {
    const std::size_t n = curve_.size();
    // Beneath the curve's lowest point, or level with or above its highest, no piece crosses the
    // point's line: it is outside.
    if (!(p.y >= bottom_ && p.y < top_)) return false;
    bool inside = false;
    const std::size_t own = band_of(p.y);
    for (std::uint32_t k = first_[own]; k < first_[own + 1]; ++k) {
        std::size_t i = pieces_[k];
        engine::Vec2 a = curve_[i], b = curve_[(i + n - 1) % n];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    if (!inside) return false;
    // A piece as near as the margin reaches a band within the margin of the point.
    const float margin2 = margin * margin;
    for (std::size_t band = band_of(p.y - margin), last = band_of(p.y + margin); band <= last; ++band)
        for (std::uint32_t k = first_[band]; k < first_[band + 1]; ++k) {
            std::size_t i = pieces_[k];
            engine::Vec2 a = curve_[i], b = curve_[(i + n - 1) % n];
            engine::Vec2 ab{b.x - a.x, b.y - a.y};
            float len2 = dot(ab, ab);
            float t = len2 > 1e-12f ? std::clamp(dot({p.x - a.x, p.y - a.y}, ab) / len2, 0.0f, 1.0f) : 0.0f;
            engine::Vec2 d{p.x - (a.x + ab.x * t), p.y - (a.y + ab.y * t)};
            if (dot(d, d) <= margin2) return false;
        }
    return true;
}

}  // namespace play
