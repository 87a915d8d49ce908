// The banded inside test against walking every piece of the curve: the same answer for every
// point, near the curve and its bands' edges too, for round, furrowed and stretched curves.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "play/curve_bands.hpp"

namespace {

using engine::Vec2;

// The plain test: every piece, as the slime's look asked before the bands.
bool keeps_inside_walking(const std::vector<Vec2>& curve, Vec2 p, float margin) {
    bool inside = false;
    float nearest2 = 1e30f;
    for (std::size_t i = 0, n = curve.size(), j = n - 1; i < n; j = i++) {
        Vec2 a = curve[i], b = curve[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
        Vec2 ab{b.x - a.x, b.y - a.y};
        float len2 = ab.x * ab.x + ab.y * ab.y;
        float t = len2 > 1e-12f ? std::clamp(((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / len2, 0.0f, 1.0f) : 0.0f;
        Vec2 d{p.x - (a.x + ab.x * t), p.y - (a.y + ab.y * t)};
        nearest2 = std::min(nearest2, d.x * d.x + d.y * d.y);
    }
    return inside && nearest2 > margin * margin;
}

// A closed curve of n points round the origin, its radius at angle a given by `radius`.
template <typename Radius>
std::vector<Vec2> curve_of(int n, Radius radius) {
    std::vector<Vec2> c;
    for (int i = 0; i < n; ++i) {
        float a = 2 * 3.14159265f * float(i) / float(n);
        float r = radius(a);
        c.push_back({r * std::cos(a) * 1.4f, r * std::sin(a)});
    }
    return c;
}

TEST(CurveBands, AnswersAsWalkingEveryPiece) {
    const std::vector<std::vector<Vec2>> curves = {
        curve_of(192, [](float) { return 2.0f; }),
        // A finger's furrow pushed deep into the top: the curve doubles back on itself.
        curve_of(192, [](float a) { return 2.0f - 1.7f * std::exp(-std::pow((a - 1.57f) * 5, 2.0f)); }),
        // Pulled out into a long tip, and wobbling.
        curve_of(192, [](float a) { return 2.0f + 2.5f * std::exp(-std::pow((a - 0.3f) * 4, 2.0f)) + 0.1f * std::sin(9 * a); }),
        // A few points only, and a flat piece.
        {{-1, -1}, {1, -1}, {1, 1}, {0, 1}, {-1, 1}},
    };
    std::mt19937 rng(5);
    for (std::size_t c = 0; c < curves.size(); ++c) {
        SCOPED_TRACE("curve " + std::to_string(c));
        play::CurveBands bands;
        bands.sort(curves[c]);
        float bottom = 1e30f, top = -1e30f;
        for (Vec2 p : curves[c]) bottom = std::min(bottom, p.y), top = std::max(top, p.y);
        std::uniform_real_distribution<float> x(-4.5f, 5.5f), y(bottom - 0.3f, top + 0.3f);
        int differ = 0, inside = 0;
        for (int k = 0; k < 40000; ++k) {
            // Random points, points on the curve's corners and halfway along its pieces, and points on
            // the bands' edges.
            Vec2 p{x(rng), y(rng)};
            if (k % 4 == 1) p = curves[c][std::size_t(k / 4) % curves[c].size()];
            if (k % 4 == 2) {
                std::size_t i = std::size_t(k / 4) % curves[c].size();
                Vec2 a = curves[c][i], b = curves[c][(i + 1) % curves[c].size()];
                p = {0.5f * (a.x + b.x) + 0.004f, 0.5f * (a.y + b.y) - 0.004f};
            }
            if (k % 4 == 3) p.y = bottom + (top - bottom) * float(k % 64) / 64.0f;
            for (float margin : {0.0f, 0.011f, 0.098f, 0.6f}) {
                bool banded = bands.keeps_inside(p, margin), walked = keeps_inside_walking(curves[c], p, margin);
                differ += banded != walked ? 1 : 0;
                inside += walked ? 1 : 0;
            }
        }
        EXPECT_EQ(differ, 0);
        EXPECT_GT(inside, 1000) << "enough points inside to tell";
    }
}

}  // namespace
