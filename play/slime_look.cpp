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
// The face squashes and stretches with the slime, but only so far: beyond this it would stop
// reading as a face.
constexpr float kFaceLeast = 0.72f, kFaceMost = 1.32f;
// It keeps this clear of the outline's inner edge.
constexpr float kFaceRoom = kOutlineWidth + 0.04f;
// How the grid of the face picture is cut: across the part left of the face, the face, the part
// right of it; and down the part above it, the face, the part below it.
constexpr int kGridCols[3] = {4, 6, 4};
constexpr int kGridRows[3] = {3, 4, 3};

float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
float cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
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

// Lines from 0 to 1 through `a` and `b`, each of the three parts cut into so many pieces.
std::vector<float> grid_lines(float a, float b, const int (&parts)[3]) {
    std::vector<float> out;
    const float from[3] = {0, a, b}, to[3] = {a, b, 1};
    for (int p = 0; p < 3; ++p)
        for (int i = 0; i < parts[p]; ++i) out.push_back(from[p] + (to[p] - from[p]) * float(i) / float(parts[p]));
    out.push_back(1);
    return out;
}

Vec2 apply(const float m[2][2], Vec2 v) { return {m[0][0] * v.x + m[0][1] * v.y, m[1][0] * v.x + m[1][1] * v.y}; }

void push_quad(std::vector<std::uint32_t>& out, std::uint32_t a0, std::uint32_t a1, std::uint32_t b0, std::uint32_t b1) {
    out.insert(out.end(), {a0, b0, a1, a1, b0, b1});
}

}  // namespace

SlimeLook::SlimeLook(const SoftBody& body, const slime::SlimeColour& colour) : colour_(colour) {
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

    // The face picture's grid, and where each corner of it lies in the slime at rest.
    grid_u_ = grid_lines(kFaceLeft, kFaceRight, kGridCols);
    grid_v_ = grid_lines(kFaceTop, kFaceBottom, kGridRows);
    for (float v : grid_v_)
        for (float u : grid_u_) grid_pins_.push_back(pin(rest_of_uv({u, v})));
    face_middle_rest_ = rest_of_uv({(kFaceLeft + kFaceRight) / 2, (kFaceTop + kFaceBottom) / 2});
    face_middle_pin_ = pin(face_middle_rest_);
    const int cols = kGridCols[1], rows = kGridRows[1];
    for (int k = 0; k <= rows; ++k)
        for (int i = 0; i <= cols; ++i) {
            Vec2 uv{kFaceLeft + (kFaceRight - kFaceLeft) * float(i) / float(cols),
                    kFaceTop + (kFaceBottom - kFaceTop) * float(k) / float(rows)};
            face_rest_.push_back(rest_of_uv(uv) - face_middle_rest_);
        }
    // The face's drawing keeps a little inside its part of the picture.
    const Vec2 corner = rest_of_uv({kFaceLeft, kFaceTop}) - face_middle_rest_;
    const float hx = std::fabs(corner.x) * 0.96f, hy = std::fabs(corner.y) * 0.94f;
    for (int i = 0; i < 6; ++i) {
        float t = -1 + 2 * float(i) / 5;
        face_rim_.push_back({hx * t, hy});
        face_rim_.push_back({hx * t, -hy});
    }
    for (float t : {-0.5f, 0.0f, 0.5f}) {
        face_rim_.push_back({hx, hy * t});
        face_rim_.push_back({-hx, hy * t});
    }
}

Vec2 SlimeLook::rest_of_uv(Vec2 uv) const {
    const float m = kPictureMargin;
    return {rest_min_.x - m + uv.x * (rest_size_.x + 2 * m), rest_min_.y - m + (1 - uv.y) * (rest_size_.y + 2 * m)};
}

SlimeLook::Pinned SlimeLook::pin(Vec2 rest) const {
    const std::size_t m = rest_curve_.size();
    if (dot(rest, rest) < 1e-12f) return {};
    Pinned best{0, 0, 0};
    float nearest = 1e30f;
    for (std::size_t j = 0; j < m; ++j) {
        Vec2 a = rest_curve_[j], e = rest_curve_[(j + 1) % m] - a;
        float den = cross(rest, e);
        if (std::fabs(den) < 1e-12f) continue;
        float u = cross(a, e) / den;     // where along the ray from the middle through `rest`
        float t = cross(a, rest) / den;  // where along the piece
        if (u > 1e-6f && t >= 0 && t <= 1 && u < nearest) {
            nearest = u;
            best = {std::uint32_t(j), t, 1 / u};
        }
    }
    return best;
}

Vec2 SlimeLook::place_of(const Pinned& p, Vec2 middle) const {
    const std::size_t m = curve_.size();
    Vec2 a = curve_[p.piece % m], b = curve_[(p.piece + 1) % m];
    return middle + (a + (b - a) * p.along - middle) * p.depth;
}

bool SlimeLook::keeps_inside(Vec2 p, float margin) const { return bands_.keeps_inside(p, margin); }

// A corner that has fallen outside the curve, brought back in along the line to the middle.
Vec2 SlimeLook::drawn_inside(Vec2 p, Vec2 middle) const {
    if (keeps_inside(p, kFeather)) return p;
    float in = 0, out = 1;
    for (int i = 0; i < 6; ++i) {
        float t = 0.5f * (in + out);
        (keeps_inside(middle + (p - middle) * t, kFeather) ? in : out) = t;
    }
    return middle + (p - middle) * in;
}

// The face follows the slime as a whole: turned as the slime has turned and squashed as it is
// squashed (within bounds), its middle where the slime's material has taken it; and wherever that
// would put part of it outside the outline, it shrinks a little towards the slime's middle until it
// fits.
void SlimeLook::place_face(const SoftBody& body, Vec2 middle) {
    // The best linear map from the rest outline to the outline now.
    const auto rest = body.rest_outline();
    const auto now = body.points();
    float p00 = 0, p01 = 0, p10 = 0, p11 = 0, q00 = 0, q01 = 0, q11 = 0;
    for (std::size_t i = 0; i < rest.size(); ++i) {
        Vec2 r = rest[i], c = now[i] - middle;
        p00 += c.x * r.x, p01 += c.x * r.y, p10 += c.y * r.x, p11 += c.y * r.y;
        q00 += r.x * r.x, q01 += r.x * r.y, q11 += r.y * r.y;
    }
    float det = q00 * q11 - q01 * q01;
    float a[2][2] = {{1, 0}, {0, 1}};
    if (std::fabs(det) > 1e-9f) {
        float i00 = q11 / det, i01 = -q01 / det, i11 = q00 / det;
        a[0][0] = p00 * i00 + p01 * i01, a[0][1] = p00 * i01 + p01 * i11;
        a[1][0] = p10 * i00 + p11 * i01, a[1][1] = p10 * i01 + p11 * i11;
    }
    // Split into a turn and a squash, and keep the squash within what still reads as a face.
    float turn = std::atan2(a[1][0] - a[0][1], a[0][0] + a[1][1]);
    float c = std::cos(turn), s = std::sin(turn);
    float s00 = c * a[0][0] + s * a[1][0], s01 = c * a[0][1] + s * a[1][1];
    float s10 = -s * a[0][0] + c * a[1][0], s11 = -s * a[0][1] + c * a[1][1];
    float sa = s00, sb = 0.5f * (s01 + s10), sd = s11;
    float mean = 0.5f * (sa + sd), spread = std::sqrt(0.25f * (sa - sd) * (sa - sd) + sb * sb);
    float big = std::clamp(mean + spread, kFaceLeast, kFaceMost), small = std::clamp(mean - spread, kFaceLeast, kFaceMost);
    float phi = 0.5f * std::atan2(2 * sb, sa - sd);
    float pc = std::cos(phi), ps = std::sin(phi);
    float q[2][2] = {{big * pc * pc + small * ps * ps, (big - small) * pc * ps},
                     {(big - small) * pc * ps, big * ps * ps + small * pc * pc}};
    float map[2][2] = {{c * q[0][0] - s * q[1][0], c * q[0][1] - s * q[1][1]},
                       {s * q[0][0] + c * q[1][0], s * q[0][1] + c * q[1][1]}};

    Vec2 at = place_of(face_middle_pin_, middle);
    float size = 1;
    for (int tries = 0; tries < 14; ++tries) {
        bool fits = keeps_inside(at, kFaceRoom);
        for (std::size_t i = 0; fits && i < face_rim_.size(); ++i)
            fits = keeps_inside(at + apply(map, face_rim_[i]) * size, kFaceRoom);
        if (fits) break;
        size *= 0.93f;
        at = at + (middle - at) * 0.2f;
    }
    for (int r = 0; r < 2; ++r)
        for (int k = 0; k < 2; ++k) face_map_[r][k] = map[r][k] * size;
    face_at_ = at;
}

void SlimeLook::make_face_triangles(engine::Mesh& face) const {
    const std::uint32_t cols = std::uint32_t(grid_u_.size()), rows = std::uint32_t(grid_v_.size());
    const std::uint32_t face_from_col = std::uint32_t(kGridCols[0]), face_to_col = face_from_col + std::uint32_t(kGridCols[1]);
    const std::uint32_t face_from_row = std::uint32_t(kGridRows[0]), face_to_row = face_from_row + std::uint32_t(kGridRows[1]);
    for (std::uint32_t k = 0; k + 1 < rows; ++k)
        for (std::uint32_t i = 0; i + 1 < cols; ++i) {
            bool in_face = i >= face_from_col && i < face_to_col && k >= face_from_row && k < face_to_row;
            if (in_face) continue;
            std::uint32_t a = k * cols + i;
            face.indices.insert(face.indices.end(), {a, a + cols, a + 1, a + 1, a + cols, a + cols + 1});
        }
    const std::uint32_t first = cols * rows, fc = std::uint32_t(kGridCols[1]) + 1;
    for (std::uint32_t k = 0; k < std::uint32_t(kGridRows[1]); ++k)
        for (std::uint32_t i = 0; i + 1 < fc; ++i) {
            std::uint32_t a = first + k * fc + i;
            face.indices.insert(face.indices.end(), {a, a + fc, a + 1, a + 1, a + fc, a + fc + 1});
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
    bands_.sort(curve_);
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

    // Seen from its middle, the curve goes round once (the usual case) unless a finger has pushed a
    // deep furrow into it; then the rings' corners may fall outside it and are brought back in, so
    // that the skin never covers the outline.
    bool star = true;
    for (std::size_t j = 0; j < m && star; ++j) star = cross(curve_[j] - middle, curve_[(j + 1) % m] - middle) > 0;
    // The body: the middle, the rings, and a soft edge that fades out over the outline.
    const std::size_t corners = 1 + kRings * m;
    skin.vertices.resize(corners + m);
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
        // The finger's dimple: the slime is pushed aside round it and shaded where it sinks in,
        // never out over its own outline.
        if (dimple > 0 && depth_[c] < 1) {
            Vec2 away = p - finger;
            float d = length(away) / kDimpleRadius;
            if (d < 1) {
                float fall = (1 - d * d) * (1 - d * d);
                if (d > 1e-4f) {
                    Vec2 push = away * (kDimplePush * dimple * fall / (d * kDimpleRadius));
                    for (int tries = 0; tries < 4 && !keeps_inside(p + push, kFeather); ++tries) push = push * 0.5f;
                    if (keeps_inside(p + push, kFeather)) p = p + push;
                }
                tint = mix(tint, colour_.dark, kDimpleShade * dimple * fall);
            }
        }
        if (!star) p = drawn_inside(p, middle);
        skin.vertices[c] = {p - origin, uv_[c], tint};
    }
    for (std::size_t j = 0; j < m; ++j) {
        const std::size_t edge = 1 + (kRings - 1) * m + j;
        skin.vertices[corners + j] = {curve_[j] - origin, uv_[edge], with_alpha(tint_[edge], 0)};
    }

    // The face picture: its highlight pinned to the slime, its face moved as a whole.
    place_face(body, middle);
    const std::size_t cols = grid_u_.size(), rows = grid_v_.size();
    face.vertices.resize(cols * rows + face_rest_.size());
    for (std::size_t k = 0; k < rows; ++k)
        for (std::size_t i = 0; i < cols; ++i)
            face.vertices[k * cols + i] = {(star || grid_pins_[k * cols + i].depth > 1
                                                ? place_of(grid_pins_[k * cols + i], middle)
                                                : drawn_inside(place_of(grid_pins_[k * cols + i], middle), middle)) -
                                               origin,
                                           {grid_u_[i], grid_v_[k]},
                                           {1, 1, 1, 1}};
    const std::size_t fc = std::size_t(kGridCols[1]) + 1;
    for (std::size_t v = 0; v < face_rest_.size(); ++v) {
        Vec2 uv{kFaceLeft + (kFaceRight - kFaceLeft) * float(v % fc) / float(kGridCols[1]),
                kFaceTop + (kFaceBottom - kFaceTop) * float(v / fc) / float(kGridRows[1])};
        face.vertices[cols * rows + v] = {face_at_ + apply(face_map_, face_rest_[v]) - origin, uv, {1, 1, 1, 1}};
    }
    if (face.indices.empty()) make_face_triangles(face);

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
    for (std::size_t j = 0; j < m; ++j) skin.indices.insert(skin.indices.end(), {0u, ring_corner(0, j), ring_corner(0, j + 1)});
    for (std::size_t r = 0; r + 1 < kRings; ++r)
        for (std::size_t j = 0; j < m; ++j)
            push_quad(skin.indices, ring_corner(r, j), ring_corner(r, j + 1), ring_corner(r + 1, j), ring_corner(r + 1, j + 1));
    for (std::size_t j = 0; j < m; ++j)
        push_quad(skin.indices, ring_corner(kRings - 1, j), ring_corner(kRings - 1, j + 1), ring_corner(kRings, j),
                  ring_corner(kRings, j + 1));
    for (std::size_t r = 0; r < 2; ++r)
        for (std::size_t j = 0; j < m; ++j)
            push_quad(outline.indices, std::uint32_t(r * m + j), std::uint32_t(r * m + (j + 1) % m),
                      std::uint32_t((r + 1) * m + j), std::uint32_t((r + 1) * m + (j + 1) % m));
}

}  // namespace play
