// The slime's meshes, remade from its ring every frame.
#include "play/slime_look.hpp"

#include <algorithm>
#include <cmath>

namespace play {

namespace {

// How far in from the surface the rings of corners lie (the last one just inside the surface).
constexpr float kRingDepths[] = {0.42f, 0.75f, 1.0f};
constexpr int kRings = 3;
constexpr float kOutlineWidth = 0.058f;   // world units: about 7 canvas pixels, like the art's
constexpr float kFeather = 0.011f;        // the soft edge that smooths the curve's steps
constexpr float kDimpleRadius = 1.2f;
constexpr float kDimplePush = 0.32f;
constexpr float kDimpleShade = 0.22f;
constexpr engine::Color kOutline{0x3b / 255.0f, 0x21 / 255.0f, 0x47 / 255.0f, 1};

float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
float length(Vec2 a) { return std::sqrt(dot(a, a)); }

engine::Color mix(engine::Color a, engine::Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

engine::Color with_alpha(engine::Color c, float a) { return {c.r, c.g, c.b, a}; }

// Catmull-Rom through p1 and p2, at t of the way.
Vec2 curve_point(Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, float t) {
    float t2 = t * t, t3 = t2 * t;
    auto axis = [&](float a, float b, float c, float d) {
        return 0.5f * (2 * b + (c - a) * t + (2 * a - 5 * b + 4 * c - d) * t2 + (3 * b - a - 3 * c + d) * t3);
    };
    return {axis(p0.x, p1.x, p2.x, p3.x), axis(p0.y, p1.y, p2.y, p3.y)};
}

void push_quad(std::vector<std::uint32_t>& out, std::uint32_t a0, std::uint32_t a1, std::uint32_t b0, std::uint32_t b1) {
    out.insert(out.end(), {a0, b0, a1, a1, b0, b1});
}

}  // namespace

SlimeLook::SlimeLook(const SoftBody& body, const SlimeColour& colour) : colour_(colour) {
    curve_points_ = body.size() * kCurvePerEdge;
    smooth(body.rest_outline(), rest_curve_);
    Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    for (Vec2 p : rest_curve_) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    rest_min_ = lo;
    rest_size_ = hi - lo;
    const std::size_t m = std::size_t(curve_points_);
    curve_.resize(m);
    normals_.resize(m);
    // The corners' pictures and tints follow the slime's material, so they are fixed now.
    uv_.push_back(uv_of({0, 0}));
    tint_.push_back(shade({0, 0}, 0));
    depth_.push_back(0);
    for (float depth : kRingDepths)
        for (Vec2 edge : rest_curve_) {
            uv_.push_back(uv_of(edge * depth));
            tint_.push_back(shade(edge * depth, depth));
            depth_.push_back(depth);
        }
}

Vec2 SlimeLook::uv_of(Vec2 rest) const {
    const float m = kPictureMargin;
    return {(rest.x - rest_min_.x + m) / (rest_size_.x + 2 * m), 1 - (rest.y - rest_min_.y + m) / (rest_size_.y + 2 * m)};
}

// Light from the upper left: lighter high up and in the middle, darker low, right and at the rim,
// so the flat shape reads as a round, glossy lump.
engine::Color SlimeLook::shade(Vec2 rest, float depth) const {
    float across = rest.x / (rest_size_.x * 0.5f);
    float up = (rest.y - (rest_min_.y + rest_size_.y * 0.5f)) / (rest_size_.y * 0.5f);
    float light = 0.64f + 0.2f * up - 0.1f * across - 0.34f * depth * depth * depth;
    if (light >= 0.5f) return mix(colour_.main, colour_.light, std::min(1.0f, (light - 0.5f) * 2));
    return mix(colour_.dark, colour_.main, std::max(0.0f, light * 2));
}

void SlimeLook::smooth(std::span<const Vec2> ring, std::vector<Vec2>& out) const {
    const int n = int(ring.size());
    out.resize(std::size_t(n * kCurvePerEdge));
    auto at = [&](int i) { return ring[std::size_t((i % n + n) % n)]; };
    for (int i = 0; i < n; ++i)
        for (int k = 0; k < kCurvePerEdge; ++k)
            out[std::size_t(i * kCurvePerEdge + k)] =
                curve_point(at(i - 1), at(i), at(i + 1), at(i + 2), float(k) / float(kCurvePerEdge));
}

void SlimeLook::update(const SoftBody& body, Vec2 origin, Vec2 finger, float dimple, engine::Mesh& outline,
                       engine::Mesh& skin, engine::Mesh& face) {
    const std::size_t m = std::size_t(curve_points_);
    smooth(body.points(), curve_);
    const Vec2 middle = body.centre();
    for (std::size_t j = 0; j < m; ++j) {
        Vec2 along = curve_[(j + 1) % m] - curve_[(j + m - 1) % m];
        Vec2 n{along.y, -along.x};  // outwards, the ring going round anticlockwise
        float len = length(n);
        if (len < 1e-6f) {
            n = curve_[j] - middle;
            len = length(n);
        }
        normals_[j] = len > 1e-6f ? n * (1 / len) : Vec2{0, 1};
    }

    // The body: the middle, the rings, and a soft edge that fades out over the outline.
    const std::size_t corners = 1 + kRings * m;
    skin.vertices.resize(corners + m);
    face.vertices.resize(corners);
    for (std::size_t c = 0; c < corners; ++c) {
        Vec2 p;
        if (c == 0) {
            p = middle;
        } else {
            std::size_t j = (c - 1) % m;
            float depth = depth_[c];
            Vec2 edge = curve_[j] - normals_[j] * kFeather;
            p = middle + (edge - middle) * depth;
        }
        engine::Color tint = tint_[c];
        // The finger's dimple: the slime is pushed aside round it and shaded where it sinks in.
        if (dimple > 0 && depth_[c] < 1) {
            Vec2 away = p - finger;
            float d = length(away) / kDimpleRadius;
            if (d < 1) {
                float fall = (1 - d * d) * (1 - d * d);
                if (d > 1e-4f) p = p + away * (kDimplePush * dimple * fall / (d * kDimpleRadius));
                tint = mix(tint, colour_.dark, kDimpleShade * dimple * fall);
            }
        }
        skin.vertices[c] = {p - origin, uv_[c], tint};
        face.vertices[c] = {p - origin, uv_[c], {1, 1, 1, 1}};
    }
    for (std::size_t j = 0; j < m; ++j) {
        const std::size_t edge = 1 + (kRings - 1) * m + j;
        skin.vertices[corners + j] = {curve_[j] - origin, uv_[edge], with_alpha(tint_[edge], 0)};
    }

    outline.vertices.resize(3 * m);
    for (std::size_t j = 0; j < m; ++j) {
        Vec2 b = curve_[j], n = normals_[j];
        outline.vertices[j] = {b - n * kFeather - origin, {0, 0}, kOutline};
        outline.vertices[m + j] = {b + n * kOutlineWidth - origin, {0, 0}, kOutline};
        outline.vertices[2 * m + j] = {b + n * (kOutlineWidth + kFeather) - origin, {0, 0}, with_alpha(kOutline, 0)};
    }

    if (!skin.indices.empty()) return;
    // The triangles never change: made on the first frame.
    auto ring_corner = [m](std::size_t ring, std::size_t j) { return std::uint32_t(1 + ring * m + j % m); };
    for (std::size_t j = 0; j < m; ++j) face.indices.insert(face.indices.end(), {0u, ring_corner(0, j), ring_corner(0, j + 1)});
    for (std::size_t r = 0; r + 1 < kRings; ++r)
        for (std::size_t j = 0; j < m; ++j)
            push_quad(face.indices, ring_corner(r, j), ring_corner(r, j + 1), ring_corner(r + 1, j), ring_corner(r + 1, j + 1));
    skin.indices = face.indices;
    for (std::size_t j = 0; j < m; ++j)
        push_quad(skin.indices, ring_corner(kRings - 1, j), ring_corner(kRings - 1, j + 1), ring_corner(kRings, j),
                  ring_corner(kRings, j + 1));
    for (std::size_t r = 0; r < 2; ++r)
        for (std::size_t j = 0; j < m; ++j)
            push_quad(outline.indices, std::uint32_t(r * m + j), std::uint32_t(r * m + (j + 1) % m),
                      std::uint32_t((r + 1) * m + j), std::uint32_t((r + 1) * m + (j + 1) % m));
}

}  // namespace play
