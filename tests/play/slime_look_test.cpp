// How the soft slime looks under the finger: whatever is done to it, its face stays whole and
// readable inside it (it moves and squashes as a whole and the outline never cuts it), and the
// outline stays one smooth closed curve whose pulled piece ends round.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "engine/game_object.hpp"
#include "engine/runtime.hpp"
#include "play/slime_look.hpp"
#include "play/soft_body.hpp"
#include "slime/slime_colours.hpp"

using play::PlayArea;
using play::SoftBody;
using play::Vec2;

namespace {

constexpr PlayArea kArea{-4.1f, 4.1f, -3.5f, 6.2f};

float cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
float dist(Vec2 a, Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

// The face pictures are 560 x 410; their face (eyes, mouth, cheeks) lies in this box of it.
constexpr float kPicW = 560, kPicH = 410;
Vec2 pic(float x, float y) { return {x / kPicW, y / kPicH}; }
// The happy face's eye middles and its mouth, and points round the edges of the whole face.
const Vec2 kLeftEye = pic(222, 178), kRightEye = pic(338, 178), kMouth = pic(280, 240);
std::vector<Vec2> face_rim() {
    std::vector<Vec2> out;
    for (int i = 0; i <= 8; ++i) {
        float x = 152 + 256 * float(i) / 8;
        out.push_back(pic(x, 132));
        out.push_back(pic(x, 276));
    }
    for (int i = 1; i < 4; ++i) {
        float y = 132 + 144 * float(i) / 4;
        out.push_back(pic(152, y));
        out.push_back(pic(408, y));
    }
    return out;
}

// Where the face mesh draws a place of its picture, and how it is stretched there (the map from
// the picture to the world of the triangle that draws it).
struct Drawn {
    bool found = false;
    Vec2 at{};
    float jac[2][2]{};  // d world / d uv
};

Drawn where_drawn(const engine::Mesh& face, Vec2 uv) {
    Drawn d;
    for (std::size_t i = 0; i + 2 < face.indices.size(); i += 3) {
        const engine::MeshVertex &a = face.vertices[face.indices[i]], &b = face.vertices[face.indices[i + 1]],
                                 &c = face.vertices[face.indices[i + 2]];
        Vec2 e1 = b.uv - a.uv, e2 = c.uv - a.uv, q = uv - a.uv;
        float den = cross(e1, e2);
        if (std::fabs(den) < 1e-12f) continue;
        float s = cross(q, e2) / den, t = cross(e1, q) / den;
        if (s < -1e-5f || t < -1e-5f || s + t > 1 + 1e-5f) continue;
        Vec2 p1 = b.position - a.position, p2 = c.position - a.position;
        d.found = true;
        d.at = a.position + p1 * s + p2 * t;
        // world = a + [p1 p2] [e1 e2]^-1 (uv - a.uv)
        float inv[2][2] = {{e2.y / den, -e2.x / den}, {-e1.y / den, e1.x / den}};
        for (int r = 0; r < 2; ++r)
            for (int k = 0; k < 2; ++k) {
                float pr[2] = {r == 0 ? p1.x : p1.y, r == 0 ? p2.x : p2.y};
                d.jac[r][k] = pr[0] * inv[0][k] + pr[1] * inv[1][k];
            }
        return d;
    }
    return d;
}

// The singular values of a 2 x 2 map, largest first.
std::pair<float, float> stretches(const float m[2][2]) {
    float a = m[0][0], b = m[0][1], c = m[1][0], d = m[1][1];
    float s1 = a * a + b * b + c * c + d * d, det = a * d - b * c;
    float root = std::sqrt(std::max(0.0f, s1 * s1 - 4 * det * det));
    return {std::sqrt((s1 + root) / 2), std::sqrt(std::max(0.0f, (s1 - root) / 2))};
}

bool inside(std::span<const Vec2> curve, Vec2 p) {
    bool in = false;
    for (std::size_t i = 0, n = curve.size(), j = n - 1; i < n; j = i++) {
        Vec2 a = curve[i], b = curve[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
    }
    return in;
}

float distance_to(std::span<const Vec2> curve, Vec2 p) {
    float best = 1e30f;
    for (std::size_t i = 0, n = curve.size(); i < n; ++i) {
        Vec2 a = curve[i], ab = curve[(i + 1) % n] - a;
        float len2 = ab.x * ab.x + ab.y * ab.y;
        float t = len2 > 1e-12f ? std::clamp(((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / len2, 0.0f, 1.0f) : 0.0f;
        best = std::min(best, dist(p, a + ab * t));
    }
    return best;
}

bool segments_cross(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    float d1 = cross(b - a, c - a), d2 = cross(b - a, d - a), d3 = cross(d - c, a - c), d4 = cross(d - c, b - c);
    return ((d1 > 0) != (d2 > 0)) && ((d3 > 0) != (d4 > 0)) && d1 != 0 && d2 != 0 && d3 != 0 && d4 != 0;
}

// How sharply the curve bends round p: the most it turns over any stretch of about a fifth of a
// unit that begins within `reach` of p.
float sharpest_turn_near(std::span<const Vec2> c, Vec2 p, float reach) {
    const std::size_t n = c.size();
    float most = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (dist(c[i], p) > reach) continue;
        float along = 0, turn = 0;
        for (std::size_t k = 0; k < n && along < 0.2f; ++k) {
            Vec2 a = c[(i + k) % n], b = c[(i + k + 1) % n], d = c[(i + k + 2) % n];
            Vec2 u = b - a, v = d - b;
            along += dist(a, b);
            turn += std::fabs(std::atan2(cross(u, v), u.x * v.x + u.y * v.y));
        }
        most = std::max(most, turn);
    }
    return most;
}

// What a finger does to the slime, one frame at a time: where it is at each frame (none: let go).
struct Gesture {
    std::string name;
    Vec2 press;
    Vec2 to;            // dragged there over the first half second, then held
    float seconds;      // from the press to the look
    bool pulls_out;     // whether it pulls a piece out of the slime
};

class Looks : public ::testing::TestWithParam<Gesture> {};

struct Played {
    SoftBody body{48, {0, -3.5f}, 6.0f, 4.33f, kArea};
    play::SlimeLook look{body, *slime::find_slime_colour("blue")};
    engine::Runtime rt;
    engine::GameObject o{rt, "slime"};
    engine::Mesh outline{o}, skin{o}, face{o};
    void frame() {
        body.step(1 / 60.0f);
        look.update(body, {0, 0}, body.finger(), body.holding() ? body.press_depth() : 0.0f, outline, skin, face);
    }
};

// Looked at every few frames of the gesture.
template <class Check>
void play_gesture(const Gesture& g, Check check) {
    Played r;
    for (int f = 0; f < 60; ++f) r.frame();
    r.body.press(g.press);
    const int frames = int(g.seconds * 60);
    for (int f = 1; f <= frames; ++f) {
        float t = std::min(1.0f, float(f) / 30);
        r.body.move(g.press + (g.to - g.press) * t);
        r.frame();
        if (f % 6 == 0) check(r, f);
    }
}

// The face is drawn whole, inside the slime, its eyes and mouth where a face has them and never
// squashed to slivers.
TEST_P(Looks, TheFaceStaysWholeAndReadableInsideTheOutline) {
    const Gesture& g = GetParam();
    Played rest;
    rest.frame();
    Drawn eye0 = where_drawn(rest.face, kLeftEye);
    ASSERT_TRUE(eye0.found);
    auto [rest_big, rest_small] = stretches(eye0.jac);
    const float rest_det = eye0.jac[0][0] * eye0.jac[1][1] - eye0.jac[0][1] * eye0.jac[1][0];
    const float rest_apart = dist(where_drawn(rest.face, kLeftEye).at, where_drawn(rest.face, kRightEye).at);
    const std::vector<Vec2> rim = face_rim();
    play_gesture(g, [&](Played& r, int f) {
        const std::span<const Vec2> curve = r.look.curve();
        for (Vec2 uv : rim) {
            Drawn d = where_drawn(r.face, uv);
            ASSERT_TRUE(d.found) << g.name << " frame " << f;
            ASSERT_TRUE(inside(curve, d.at) && distance_to(curve, d.at) > 0.058f)
                << g.name << " frame " << f << ": the outline cuts the face at (" << d.at.x << ", " << d.at.y << ")";
        }
        Drawn l = where_drawn(r.face, kLeftEye), rr = where_drawn(r.face, kRightEye), m = where_drawn(r.face, kMouth);
        for (const Drawn* d : {&l, &rr, &m}) {
            auto [big, small] = stretches(d->jac);
            float det = d->jac[0][0] * d->jac[1][1] - d->jac[0][1] * d->jac[1][0];
            ASSERT_GT(det * rest_det, 0) << g.name << " frame " << f << ": the face is folded over";
            EXPECT_GT(small / rest_small, 0.55f) << g.name << " frame " << f << ": squashed to a sliver";
            EXPECT_LT(big / rest_big, 1.8f) << g.name << " frame " << f;
            EXPECT_LT(big / small, 2.2f * rest_big / rest_small) << g.name << " frame " << f << ": out of shape";
        }
        // Moved and squashed as a whole: both eyes alike, the mouth below and between them.
        auto [lb, ls] = stretches(l.jac);
        auto [rb, rs] = stretches(rr.jac);
        EXPECT_NEAR(lb / rb, 1, 0.05) << g.name << " frame " << f;
        EXPECT_NEAR(ls / rs, 1, 0.05) << g.name << " frame " << f;
        float apart = dist(l.at, rr.at);
        EXPECT_GT(apart, 0.45f * rest_apart) << g.name << " frame " << f;
        Vec2 between = (l.at + rr.at) * 0.5f, eyes = rr.at - l.at;
        EXPECT_LT(cross(eyes, m.at - between), 0) << g.name << " frame " << f << ": the mouth is not under the eyes";
    });
}

// The outline is one closed curve that never crosses itself, and the skin stays inside it: the
// skin, drawn over the outline, never covers it. (Where the foot's lip is dragged along the mat it
// may crease flat on the mat itself: that is left out.)
TEST_P(Looks, TheOutlineStaysOneClosedCurveRoundTheSkin) {
    const Gesture& g = GetParam();
    play_gesture(g, [&](Played& r, int f) {
        const std::span<const Vec2> c = r.look.curve();
        const std::size_t n = c.size();
        for (std::size_t i = 0; i < n; ++i)
            for (std::size_t j = i + 2; j < n; ++j) {
                if (i == 0 && j == n - 1) continue;
                if (c[i].y < kArea.floor + 0.3f && c[j].y < kArea.floor + 0.3f) continue;
                ASSERT_FALSE(segments_cross(c[i], c[(i + 1) % n], c[j], c[(j + 1) % n]))
                    << g.name << " frame " << f << ": the outline crosses itself at " << i << " and " << j;
            }
        // The skin's corners but its soft edge (the last n, which fades out over the outline).
        for (std::size_t v = 0; v + n < r.skin.vertices.size(); ++v) {
            Vec2 p = r.skin.vertices[v].position;
            if (p.y < kArea.floor + 0.15f) continue;
            ASSERT_TRUE(inside(c, p)) << g.name << " frame " << f << ": the skin corner " << v << " covers the outline at (" << p.x << ", "
                                      << p.y << ")";
        }
    });
}

// Pulled as far as it goes, even towards the edge of the play area, the piece ends round: its tip
// keeps off the edges and bends no more sharply than the slime's top does at rest.
TEST_P(Looks, APulledPieceEndsRound) {
    const Gesture& g = GetParam();
    if (!g.pulls_out) GTEST_SKIP() << "pulls nothing out";
    Played rest;
    for (int f = 0; f < 60; ++f) rest.frame();
    const float rest_turn = sharpest_turn_near(rest.look.curve(), {0, 0.83f}, 0.8f);
    const Vec2 way = g.to - g.press;
    play_gesture(g, [&](Played& r, int f) {
        if (!r.body.holding()) return;
        const std::span<const Vec2> c = r.look.curve();
        Vec2 tip = c[0];
        for (Vec2 p : c)
            if (p.x * way.x + p.y * way.y > tip.x * way.x + tip.y * way.y) tip = p;
        for (Vec2 p : c) {
            ASSERT_GT(kArea.right - p.x, 0.1f) << g.name << " frame " << f << ": pressed flat against the edge";
            ASSERT_GT(p.x - kArea.left, 0.1f) << g.name << " frame " << f << ": pressed flat against the edge";
            ASSERT_GT(kArea.top - p.y, 0.1f) << g.name << " frame " << f << ": pressed flat against the top";
        }
        EXPECT_LT(sharpest_turn_near(c, tip, 0.5f), rest_turn + 0.5f)
            << g.name << " frame " << f << ": a cut tip at (" << tip.x << ", " << tip.y << ")";
    });
}

INSTANTIATE_TEST_SUITE_P(
    Fingers, Looks,
    ::testing::Values(Gesture{"pressed_on_top", {0, 0.6f}, {0, 0.6f}, 1.5f, false},
                      Gesture{"pressed_from_above", {0, 2.5f}, {0, -1.5f}, 1.5f, false},
                      Gesture{"pressed_low_on_the_side", {2.4f, -2.8f}, {2.4f, -2.8f}, 1.5f, false},
                      Gesture{"pulled_up", {0, 0.6f}, {0.4f, 3.6f}, 1.2f, true},
                      Gesture{"pulled_right_to_the_edge", {2.2f, -2.4f}, {4.0f, -1.0f}, 1.2f, true},
                      Gesture{"pulled_left_to_the_edge", {-2.2f, -2.4f}, {-4.1f, -0.5f}, 1.2f, true},
                      Gesture{"pulled_into_the_top_corner", {1.5f, 0.0f}, {4.1f, 6.2f}, 1.2f, true},
                      Gesture{"pulled_down_inside", {-0.8f, -0.5f}, {-0.8f, -2.6f}, 1.5f, false},
                      Gesture{"swiped_along_the_side", {-4.0f, -2.6f}, {1.0f, -2.6f}, 1.0f, false}),
    [](const auto& info) { return info.param.name; });

}  // namespace
