// The toppings and bubbles on the slime, and the one mesh that draws them.
#include "play/decorations.hpp"

#include <algorithm>
#include <cmath>

namespace play {

namespace {

// 140 stuck toppings and 3 bubbles leave 24 of the 167 slots for pieces that are carried, falling
// or popping.
constexpr int kPieces = Decorations::kMostStuck + Decorations::kMostBubbles + 24;
// A topping in the finger is held a little above it, so that the finger does not hide it.
constexpr Vec2 kLift{0, 0.6f};
constexpr float kFallSeconds = 0.35f;   // back into the jar
// Also the time an old topping takes to fade when it makes room for a new one.
constexpr float kPopSeconds = 0.18f;
constexpr float kGrowSeconds = 0.6f;    // a bubble coming up
constexpr float kLandSeconds = 0.22f;   // the little squash of a topping landing
constexpr float kDeepest = 0.9f;        // pieces sit inside the outline

// Sizes in world units, by the sheet's column.
constexpr float kSizes[Decorations::kSheetColumns] = {0.3f, 0.62f, 0.72f, 0.6f, 0.62f};

// A number in [0, 1) from a seed and a draw, the same on every machine.
float unit(std::uint32_t seed, std::uint32_t draw) {
    // Unsigned arithmetic wraps, so any seed will do. The last step keeps 24 bits, which a float
    // holds exactly, so the largest result is (2^24 - 1) / 2^24 and never rounds up to 1.
    std::uint32_t h = seed * 0x9e3779b1u + draw * 0x85ebca77u;
    h ^= h >> 15;
    h *= 0x2c1b3c6du;
    h ^= h >> 12;
    h *= 0x297a2d39u;
    h ^= h >> 15;
    return float(h >> 8) / float(1u << 24);
}

// Slow at both ends: 0 gives 0, 0.5 gives 0.5, 1 gives 1. It needs t within [0, 1], so callers
// clamp t first.
float ease_in_out(float t) { return t * t * (3 - 2 * t); }

}  // namespace

// The slots are all made here and the vector never grows or shrinks, so indices such as carried_
// and references to pieces stay valid across calls.
Decorations::Decorations() : pieces_(std::size_t(kPieces)) {}

// Gives the index of a slot to fill, or -1 when nothing can give way. The slot is still marked
// free on return, so the caller must set its state before asking for another, or it gets the same
// one again.
int Decorations::free_slot() {
    for (std::size_t i = 0; i < pieces_.size(); ++i)
        if (pieces_[i].state == State::free) return int(i);
    // Every slot busy: the oldest topping on the slime gives way.
    int oldest = -1;
    // Bubbles (column 4) and the carried piece are passed over. The topping chosen here vanishes
    // at once, without the fade that stick() gives.
    for (std::size_t i = 0; i < pieces_.size(); ++i)
        if (pieces_[i].state == State::stuck && pieces_[i].column != 4 &&
            (oldest < 0 || pieces_[i].order < pieces_[std::size_t(oldest)].order))
            oldest = int(i);
    if (oldest >= 0) pieces_[std::size_t(oldest)].state = State::free;
    return oldest;
}

// A grown bubble has the same state as a stuck topping, so the column tells them apart.
int Decorations::stuck() const {
    int n = 0;
    for (const Piece& p : pieces_) n += (p.state == State::stuck && p.column != 4) ? 1 : 0;
    return n;
}

// Growing bubbles count, so they cannot exceed the limit once grown; popping ones do not, so a new
// one may start while an old one fades.
int Decorations::bubbles() const {
    int n = 0;
    for (const Piece& p : pieces_) n += ((p.state == State::stuck || p.state == State::growing) && p.column == 4) ? 1 : 0;
    return n;
}

// A topping already in the finger is dropped without falling home, and its slot is freed first so
// that the search below can use it. If no slot is found, carried_ stays -1 and nothing is carried.
// The kind's number is also its column on the sheet, so the enum's order must match the picture's.
void Decorations::pick(Topping kind, Vec2 jar, Vec2 at, std::uint32_t variant) {
    if (carried_ >= 0) pieces_[std::size_t(carried_)].state = State::free;
    carried_ = free_slot();
    if (carried_ < 0) return;
    Piece& p = pieces_[std::size_t(carried_)];
    p = {};
    p.state = State::carried;
    p.column = std::uint8_t(kind);
    p.row = std::uint8_t(variant % kSheetRows);
    // A pinch of glitter in the finger shows bigger than the flecks it sprinkles.
    p.size = kind == Topping::glitter ? 0.5f : kSizes[p.column];
    p.angle = unit(variant, 1) * 6.2831853f;
    p.at = at + kLift;
    p.home = jar;
    carried_kind_ = kind;
}

void Decorations::carry_to(Vec2 at) {
    if (carried_ >= 0) pieces_[std::size_t(carried_)].at = at + kLift;
}

// Pins p to the body where `at` lies. It expects p not to be stuck yet, so that p is neither
// counted nor chosen as the oldest.
void Decorations::stick(Piece& p, const SoftBody& body, Vec2 at, std::uint32_t seed) {
    // Make room first, so that the piece itself is never the one that gives way.
    if (stuck() >= kMostStuck) {
        int oldest = -1;
        for (std::size_t i = 0; i < pieces_.size(); ++i)
            if (pieces_[i].state == State::stuck && pieces_[i].column != 4 &&
                (oldest < 0 || pieces_[i].order < pieces_[std::size_t(oldest)].order))
                oldest = int(i);
        if (oldest >= 0) {
            Piece& old = pieces_[std::size_t(oldest)];
            // A popping piece is drawn at its own `at` and no longer follows its anchor, so its
            // present place must be saved before the state changes.
            old.at = body.position_of(old.anchor);
            old.state = State::popping;
            old.age = 0;
        }
    }
    p.anchor = body.anchor_at(at);
    p.anchor.depth = std::min(p.anchor.depth, kDeepest);
    p.angle = unit(seed, 7) * 6.2831853f;
    p.state = State::stuck;
    p.age = 0;
    p.order = next_order_++;
}

// The test uses the lifted position, where the picture is seen, and not the finger's own. The
// finger is empty afterwards whatever the answer.
bool Decorations::drop(const SoftBody& body, std::uint32_t seed) {
    if (carried_ < 0) return false;
    Piece& p = pieces_[std::size_t(carried_)];
    carried_ = -1;
    if (!body.contains(p.at)) {
        p.state = State::falling;
        p.age = 0;
        return false;
    }
    if (carried_kind_ != Topping::glitter) {
        p.size = kSizes[p.column];
        stick(p, body, p.at, seed);
        return true;
    }
    // The pinch of glitter lands as a little heap of flecks.
    Vec2 at = p.at;
    // Place and row are copied before the pinch's slot is freed, because the first fleck may well
    // be written into that same slot.
    std::uint8_t row = p.row;
    p.state = State::free;
    for (std::uint32_t k = 0; k < 9; ++k) {
        // The square root spreads the flecks evenly over the disc: a draw of 0.25 gives half the
        // radius, 0.3, and that inner disc is a quarter of the area. The draws start at 20, 40 and
        // 60, so the nine flecks never share a number.
        float a = unit(seed, 20 + k) * 6.2831853f, r = 0.6f * std::sqrt(unit(seed, 40 + k));
        Vec2 where = at + Vec2{std::cos(a) * r, std::sin(a) * r};
        // Flecks beyond the slime's edge are left out, so a heap near the edge has fewer than
        // nine.
        if (!body.contains(where)) continue;
        int slot = free_slot();
        if (slot < 0) break;
        Piece& fleck = pieces_[std::size_t(slot)];
        fleck = {};
        fleck.column = 0;
        // Flecks alternate between the pinch's row and the next, wrapping round: row 3 gives 3 and
        // 0.
        fleck.row = std::uint8_t((row + (k % 2)) % kSheetRows);
        fleck.size = kSizes[0] * (0.8f + 0.4f * unit(seed, 60 + k));
        stick(fleck, body, where, seed + k);
    }
    return true;
}

// Adds at most one fleck and keeps the pinch in the finger. The fleck falls within 0.3 of a point
// 0.35 below the pinch; if that spot is off the slime, nothing is added.
bool Decorations::sprinkle(const SoftBody& body, std::uint32_t seed) {
    if (carried_ < 0 || carried_kind_ != Topping::glitter) return false;
    const Piece& pinch = pieces_[std::size_t(carried_)];
    float a = unit(seed, 1) * 6.2831853f, r = 0.3f * std::sqrt(unit(seed, 2));
    Vec2 where = pinch.at - Vec2{0, 0.35f} + Vec2{std::cos(a) * r, std::sin(a) * r};
    if (!body.contains(where)) return false;
    std::uint8_t row = pinch.row;
    int slot = free_slot();
    if (slot < 0 || slot == carried_) return false;
    Piece& fleck = pieces_[std::size_t(slot)];
    fleck = {};
    fleck.column = 0;
    fleck.row = std::uint8_t((row + seed % 2) % kSheetRows);
    fleck.size = kSizes[0] * (0.8f + 0.4f * unit(seed, 3));
    stick(fleck, body, where, seed);
    return true;
}

// Looks for a free slot itself instead of calling free_slot(), so that a bubble never pushes a
// topping off the slime. With no room it quietly does nothing.
void Decorations::add_bubble(const SoftBody& body, std::uint32_t seed) {
    if (bubbles() >= kMostBubbles) return;
    int slot = -1;
    for (std::size_t i = 0; i < pieces_.size() && slot < 0; ++i)
        if (pieces_[i].state == State::free) slot = int(i);
    if (slot < 0) return;
    Piece& b = pieces_[std::size_t(slot)];
    b = {};
    b.state = State::growing;
    b.column = 4;
    b.row = std::uint8_t(seed % kSheetRows);
    b.size = kSizes[4] * (0.75f + 0.5f * unit(seed, 1));
    // The remainder keeps the first value below body.size(), which must not be zero.
    b.anchor = {int(unit(seed, 2) * float(body.size())) % body.size(), unit(seed, 3), 0.3f + 0.45f * unit(seed, 4)};
    b.angle = (unit(seed, 5) - 0.5f) * 0.6f;
}

// Takes the first bubble in slot order that is within reach, not the nearest. Reach is half its
// size plus 0.3 for the finger: a bubble 0.62 across answers within 0.61. `where` may be null, and
// is left alone when nothing pops.
bool Decorations::pop_bubble_at(const SoftBody& body, Vec2 at, Vec2* where) {
    for (Piece& p : pieces_) {
        if (p.column != 4 || (p.state != State::stuck && p.state != State::growing)) continue;
        Vec2 pos = body.position_of(p.anchor);
        Vec2 d = pos - at;
        float reach = p.size * 0.5f + 0.3f;
        if (d.x * d.x + d.y * d.y > reach * reach) continue;
        p.at = pos;
        p.state = State::popping;
        p.age = 0;
        if (where) *where = pos;
        return true;
    }
    return false;
}

void Decorations::update(const SoftBody& body, float dt, Vec2 origin, engine::Mesh& mesh) {
    mesh.vertices.clear();
    mesh.indices.clear();
    // Clearing keeps the memory, so this runs for a new mesh and makes room for all 167 pieces:
    // 668 vertices and 1002 indices.
    if (mesh.vertices.capacity() == 0) {
        mesh.vertices.reserve(pieces_.size() * 4);
        mesh.indices.reserve(pieces_.size() * 6);
    }
    // Appends one turned square as two triangles. With no turn, c is half the width and s is 0, so
    // the corners run from lower left round to upper left; v0 is the picture's top edge.
    auto quad = [&](const Piece& p, Vec2 at, float turn, float scale, float alpha) {
        float half = p.size * 0.5f * scale, c = std::cos(turn) * half, s = std::sin(turn) * half;
        const float du = 1.0f / kSheetColumns, dv = 1.0f / kSheetRows;
        float u0 = float(p.column) * du, v0 = float(p.row) * dv;
        auto base = std::uint32_t(mesh.vertices.size());
        engine::Color tint{1, 1, 1, std::clamp(alpha, 0.0f, 1.0f)};
        Vec2 centre = at - origin;
        mesh.vertices.push_back({centre + Vec2{-c + s, -s - c}, {u0, v0 + dv}, tint});
        mesh.vertices.push_back({centre + Vec2{c + s, s - c}, {u0 + du, v0 + dv}, tint});
        mesh.vertices.push_back({centre + Vec2{c - s, s + c}, {u0 + du, v0}, tint});
        mesh.vertices.push_back({centre + Vec2{-c - s, -s + c}, {u0, v0}, tint});
        mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    };
    // Bubbles lie in the slime, the toppings on it, and what the finger holds over everything.
    for (int pass = 0; pass < 3; ++pass)
        for (std::size_t i = 0; i < pieces_.size(); ++i) {
            Piece& p = pieces_[i];
            if (p.state == State::free) continue;
            bool bubble = p.column == 4, held = int(i) == carried_;
            // Lets each piece through in exactly one pass: bubbles in 0, toppings in 1, the held
            // piece in 2. The ageing below must stay after this test, or pieces would age three
            // times per update.
            if ((pass == 0) != (bubble && !held) || (pass == 2) != held) continue;
            p.age += dt;
            switch (p.state) {
            case State::carried:
                quad(p, p.at, p.angle, 1.1f, 1);
                break;
            case State::stuck: {
                // Starts at 1 and reaches 0 after 0.22 seconds, so the piece shrinks from 1.35
                // times its size to its own; halfway it is at 1.175.
                float landing = std::max(0.0f, 1 - p.age / kLandSeconds);
                quad(p, body.position_of(p.anchor), p.angle + body.turn_of(p.anchor), 1 + 0.35f * landing, 1);
                break;
            }
            case State::growing: {
                float t = std::min(1.0f, p.age / kGrowSeconds);
                quad(p, body.position_of(p.anchor), p.angle, ease_in_out(t), 0.4f + 0.6f * t);
                if (t >= 1) p.state = State::stuck, p.age = 0;
                break;
            }
            case State::falling: {
                // `at` stays the starting point and only the drawn place moves. Halfway, at 0.175
                // seconds, the piece is midway to its jar, at 0.7 of its size and half faded.
                float t = std::min(1.0f, p.age / kFallSeconds);
                quad(p, p.at + (p.home - p.at) * ease_in_out(t), p.angle, 1 - 0.6f * t, 1 - t);
                if (t >= 1) p.state = State::free;
                break;
            }
            case State::popping: {
                float t = std::min(1.0f, p.age / kPopSeconds);
                quad(p, p.at, p.angle, 1 + 0.8f * t, 1 - t);
                // Freed once fully faded, which makes the slot available again.
                if (t >= 1) p.state = State::free;
                break;
            }
            case State::free:
                break;
            }
        }
}

}  // namespace play
