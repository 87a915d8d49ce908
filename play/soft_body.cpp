// The slime's soft body, one fixed step at a time: predict, then the finger, the springs of the
// ring, the area, the shape match and the play area's edges, each projected once a step.
#include "play/soft_body.hpp"

#include <algorithm>
#include <cmath>

namespace play {

namespace {

// How the slime feels. Compliances are those of position-based dynamics (inverse stiffness; the
// points weigh one each), rates are per second.
constexpr float kGravity = 14;            // world units / s^2
constexpr float kDamping = 4.0f;          // share of the speed lost a second
constexpr float kMaxSpeed = 25;           // world units / s
constexpr float kEdgeCompliance = 1e-2f;   // soft enough that a pulled piece stretches
constexpr float kSmoothing = 0.2f;        // share of the way back to its rest bend a point goes a step
constexpr float kShapeSpring = 400;       // (1/s)^2: the outline springs home at about 2.2 wobbles a second
constexpr float kUprightRate = 1.6f;      // how quickly a rolled slime turns upright again
constexpr float kFloorFriction = 0.18f;   // share of a floor point's sideways step lost each step

constexpr float kGrabReach = 0.35f;       // a press this close beside the slime still takes hold
constexpr float kGrabSpread = 0.9f;       // how far round the held piece reaches
constexpr float kGrabPull = 0.35f;        // share of the way to the finger a held point goes a step
constexpr float kPullFrom = 0.05f, kPullFull = 0.5f;  // a drag this long pulls fully
constexpr float kSlipStretch = 3.0f;      // a piece pulled further out than this slips off
constexpr float kTipRoom = 0.5f;          // a pulled piece's tip keeps about this far off the play area's edges
constexpr float kStillness = 0.35f;       // a finger within this of its press counts as held still
constexpr float kPressRise = 0.45f;       // seconds for the press to go most of the way in
constexpr float kPressFall = 0.12f;
constexpr float kDentRadius = 1.1f;
constexpr float kDentDepth = 0.5f;
constexpr float kFlattest = 0.22f;        // a full press takes this share off the slime's height
constexpr float kPushRadius = 0.45f;      // the fingertip that pushes
constexpr float kCaught = 0.35f;          // a pushing fingertip this deep in the slime is caught in it
constexpr float kRubRadius = 0.8f;        // the fingertip drags the surface this near it along...
constexpr float kRubShare = 0.3f;         // ...by this share of its own step

constexpr float kTwoPi = 6.2831853f;

float cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
float length(Vec2 a) { return std::sqrt(dot(a, a)); }
Vec2 rotate(Vec2 v, float c, float s) { return {c * v.x - s * v.y, s * v.x + c * v.y}; }
Vec2 lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
bool finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

float wrap_angle(float a) {
    while (a > 3.14159265f) a -= kTwoPi;
    while (a < -3.14159265f) a += kTwoPi;
    return a;
}

float polygon_area(std::span<const Vec2> p) {
    float a = 0;
    for (std::size_t i = 0, n = p.size(); i < n; ++i) a += cross(p[i], p[(i + 1) % n]);
    return a * 0.5f;
}

float smoothstep(float from, float to, float x) {
    float t = std::clamp((x - from) / (to - from), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

// Distance from p to the segment a-b.
float segment_distance(Vec2 p, Vec2 a, Vec2 b) {
    Vec2 ab = b - a;
    float len2 = dot(ab, ab);
    float t = len2 > 1e-12f ? std::clamp(dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return length(p - (a + ab * t));
}

}  // namespace

SoftBody::SoftBody(int points, Vec2 foot, float width, float height, PlayArea area) : bounds_(area), foot_(foot) {
    const int n = std::max(points, 8);
    // A dome with a gently rounded foot: most of the height above the widest line.
    const float half_w = width * 0.5f, top = height * 0.82f, bottom = height * 0.18f;
    rest_.resize(std::size_t(n));
    for (int i = 0; i < n; ++i) {
        float t = kTwoPi * float(i) / float(n);
        float c = std::cos(t), s = std::sin(t);
        float up = std::max(s, 0.0f);
        rest_[std::size_t(i)] = {half_w * c * (1 - 0.1f * up * up), s >= 0 ? top * s : bottom * s};
    }
    Vec2 mean{};
    for (Vec2 p : rest_) mean = mean + p;
    mean = mean * (1.0f / float(n));
    for (Vec2& p : rest_) p = p - mean;
    rest_lift_ = bottom + mean.y;
    rest_area_ = polygon_area(rest_);

    edge_len_.resize(std::size_t(n));
    bend_.resize(std::size_t(n));
    for (int i = 0; i < n; ++i) {
        Vec2 prev = rest_[std::size_t((i + n - 1) % n)], here = rest_[std::size_t(i)], next = rest_[std::size_t((i + 1) % n)];
        edge_len_[std::size_t(i)] = length(next - here);
        bend_[std::size_t(i)] = here - (prev + next) * 0.5f;
    }
    points_.resize(std::size_t(n));
    previous_.resize(std::size_t(n));
    velocity_.resize(std::size_t(n));
    held_from_.resize(std::size_t(n));
    target_.resize(std::size_t(n));
    weight_.resize(std::size_t(n));
    reset();
    resets_ = 0;
}

void SoftBody::reset() {
    Vec2 middle = foot_ + Vec2{0, rest_lift_};
    for (std::size_t i = 0; i < points_.size(); ++i) {
        points_[i] = previous_[i] = middle + rest_[i];
        velocity_[i] = {};
        weight_[i] = 0;
    }
    mode_ = Mode::none;
    press_depth_ = stretch_ = 0;
    accumulated_ = 0;
    ++resets_;
    measure();
}

// ------------------------------------------------------------------ the finger

bool SoftBody::press(Vec2 at) {
    if (!finite(at)) return false;  // a finger that is nowhere presses nothing
    at = {std::clamp(at.x, bounds_.left, bounds_.right), std::clamp(at.y, bounds_.floor, bounds_.top)};
    finger_ = finger_before_ = step_finger_ = step_finger_before_ = at;
    if (!contains(at) && distance_to_surface(at) > kGrabReach) {
        mode_ = Mode::push;
        return false;
    }
    hold_at(at);
    return true;
}

void SoftBody::hold_at(Vec2 at) {
    mode_ = Mode::hold;
    pressed_at_ = at;
    // The nearest point is held fully, the others less the farther round they are.
    float nearest2 = 1e30f;
    std::size_t nearest = 0;
    for (std::size_t i = 0; i < points_.size(); ++i) {
        Vec2 d = points_[i] - at;
        if (dot(d, d) < nearest2) nearest2 = dot(d, d), nearest = i;
    }
    for (std::size_t i = 0; i < points_.size(); ++i) {
        Vec2 d = points_[i] - at;
        weight_[i] = std::exp(-(dot(d, d) - nearest2) / (kGrabSpread * kGrabSpread));
        held_from_[i] = points_[i];
    }
    Vec2 in = centre_ - points_[nearest];
    float len = length(in);
    dent_dir_ = len > 1e-6f ? in * (1 / len) : Vec2{0, -1};
}

void SoftBody::move(Vec2 at) {
    if (mode_ == Mode::none || !finite(at)) return;
    finger_ = {std::clamp(at.x, bounds_.left, bounds_.right), std::clamp(at.y, bounds_.floor, bounds_.top)};
}

void SoftBody::release() {
    mode_ = Mode::none;
    std::fill(weight_.begin(), weight_.end(), 0.0f);
}

bool SoftBody::take_slipped() {
    bool s = slipped_;
    slipped_ = false;
    return s;
}

float SoftBody::take_landing() {
    float l = landing_;
    landing_ = 0;
    return l;
}

// ------------------------------------------------------------------ the steps

void SoftBody::step(float dt) {
    if (!(dt > 0)) return;
    accumulated_ += std::min(dt, kStep * kMaxStepsPerFrame);
    int steps = std::min(int(accumulated_ / kStep), kMaxStepsPerFrame);
    accumulated_ = std::clamp(accumulated_ - float(steps) * kStep, 0.0f, kStep);
    // The finger moves through the frame's steps in a straight line, so that a quick swipe
    // sweeps the slime instead of jumping over it.
    for (int s = 1; s <= steps; ++s) {
        step_finger_before_ = step_finger_;
        step_finger_ = lerp(finger_before_, finger_, float(s) / float(steps));
        substep(kStep);
    }
    finger_before_ = finger_;
    if (!sound()) reset();
}

void SoftBody::substep(float h) {
    // How hard the finger presses: it goes in while the finger is held still on the slime.
    bool still = mode_ == Mode::hold && length(step_finger_ - pressed_at_) < kStillness;
    press_depth_ += ((still ? 1.0f : 0.0f) - press_depth_) * (1 - std::exp(-h / (still ? kPressRise : kPressFall)));

    spring_home(h);
    for (std::size_t i = 0; i < points_.size(); ++i) {
        previous_[i] = points_[i];
        Vec2 v = velocity_[i] + Vec2{0, -kGravity * h};
        v = v * (1 - kDamping * h);
        points_[i] = points_[i] + v * h;
    }
    solve_finger(h);
    solve_edges(h);
    solve_area(h);
    solve_bounds();
    for (std::size_t i = 0; i < points_.size(); ++i) {
        Vec2 v = (points_[i] - previous_[i]) * (1 / h);
        float speed = length(v);
        if (speed > kMaxSpeed) v = v * (kMaxSpeed / speed);
        velocity_[i] = v;
    }
    measure();
}

void SoftBody::solve_finger(float h) {
    if (mode_ == Mode::hold) {
        Vec2 pulled = step_finger_ - pressed_at_;
        float pull = smoothstep(kPullFrom, kPullFull, length(pulled)) * kGrabPull;
        held_targets(pulled);
        std::size_t tip = 0;
        for (std::size_t i = 0; i < points_.size(); ++i) {
            if (weight_[i] > weight_[tip]) tip = i;
            if (weight_[i] < 0.002f) continue;
            points_[i] = points_[i] + (target_[i] - points_[i]) * (weight_[i] * pull);
        }
        // How far the held piece stands out of the slime beyond its rest outline.
        stretch_ = std::max(0.0f, length(points_[tip] - centre_) - length(rest_[tip]) * 1.05f);
        if (stretch_ > kSlipStretch) {
            slipped_ = true;
            mode_ = Mode::push;
            std::fill(weight_.begin(), weight_.end(), 0.0f);
        }
        return;
    }
    stretch_ = 0;
    if (mode_ != Mode::push) return;
    // A fingertip pushed into the slime gets caught in it: from there on it holds what it is in.
    if (contains(step_finger_) && distance_to_surface(step_finger_) > kCaught) {
        hold_at(step_finger_);
        return;
    }
    // The fingertip drags the surface it rubs along with it, so a swipe down flattens the slime
    // and one along its side rolls it; and it keeps the surface off itself as it pushes in.
    Vec2 moved = step_finger_ - step_finger_before_;
    for (Vec2& p : points_) {
        Vec2 d = p - step_finger_;
        float dist = length(d);
        if (dist >= kRubRadius) continue;
        float near = 1 - (dist / kRubRadius) * (dist / kRubRadius);
        p = p + moved * (kRubShare * near * near);
        if (dist >= kPushRadius) continue;
        Vec2 n = dist > 1e-6f ? d * (1 / dist) : Vec2{0, 1};
        p = p + n * (kPushRadius - dist);
    }
    (void)h;
}

// Where the held piece is pulled to: each held point as far from the finger as it was from the
// press. Near the play area's sides and top the finger takes the piece no further than leaves room
// for its tip, and the tip is squeezed rather than cut: pressed flat against the edge it would end
// as if cut off.
void SoftBody::held_targets(Vec2 pulled) {
    Vec2 to = pressed_at_ + pulled;
    to.x = std::clamp(to.x, bounds_.left + kTipRoom, bounds_.right - kTipRoom);
    to.y = std::min(to.y, bounds_.top - kTipRoom);
    float right = 0, left = 0, up = 0;
    for (std::size_t i = 0; i < points_.size(); ++i) {
        if (weight_[i] < 0.002f) continue;
        Vec2 off = held_from_[i] - pressed_at_;
        right = std::max(right, off.x), left = std::min(left, off.x), up = std::max(up, off.y);
    }
    auto room = [](float space, float reach) { return reach > 1e-6f ? std::clamp(space / reach, 0.0f, 1.0f) : 1.0f; };
    const float margin = kTipRoom * 0.3f;
    float sr = room(bounds_.right - margin - to.x, right), sl = room(to.x - bounds_.left - margin, -left);
    float su = room(bounds_.top - margin - to.y, up);
    for (std::size_t i = 0; i < points_.size(); ++i) {
        Vec2 off = held_from_[i] - pressed_at_;
        target_[i] = to + Vec2{off.x * (off.x > 0 ? sr : sl), off.y * (off.y > 0 ? su : 1.0f)};
    }
}

void SoftBody::solve_edges(float h) {
    const std::size_t n = points_.size();
    const float soft = kEdgeCompliance / (h * h);
    for (std::size_t i = 0; i < n; ++i) {
        std::size_t j = (i + 1) % n;
        Vec2 d = points_[j] - points_[i];
        float len = length(d);
        if (len < 1e-7f) continue;
        Vec2 corr = d * (-(len - edge_len_[i]) / (2 + soft) / len);
        points_[i] = points_[i] - corr;
        points_[j] = points_[j] + corr;
    }
    // Each point keeps the bend it has at rest between its neighbours, turned as the slime has
    // rolled: the surface stays smooth, yet nothing stops it from stretching.
    float c = std::cos(turn_), s = std::sin(turn_);
    Vec2 first = points_[0], prev = points_[n - 1];
    for (std::size_t i = 0; i < n; ++i) {
        Vec2 next = i + 1 < n ? points_[i + 1] : first;
        Vec2 goal = (prev + next) * 0.5f + rotate(bend_[i], c, s);
        prev = points_[i];
        points_[i] = points_[i] + (goal - points_[i]) * kSmoothing;
    }
}

void SoftBody::solve_area(float h) {
    (void)h;
    const std::size_t n = points_.size();
    // The underside and what the finger holds give way least: the slime keeps its volume by
    // drawing its sides in, not by lifting off the mat or out of the finger.
    auto gradient = [&](std::size_t i, Vec2 prev, Vec2 next, float& give) {
        Vec2 g{0.5f * (next.y - prev.y), 0.5f * (prev.x - next.x)};
        float len = length(g);
        float under = len > 1e-9f ? std::max(0.0f, -g.y / len) : 0.0f;
        give = (1 - 0.9f * under) * (1 - 0.9f * weight_[i]);
        return g;
    };
    float a = polygon_area(points_);
    float grad2 = 0, give = 0;
    for (std::size_t i = 0; i < n; ++i) {
        Vec2 g = gradient(i, points_[(i + n - 1) % n], points_[(i + 1) % n], give);
        grad2 += give * dot(g, g);
    }
    if (grad2 < 1e-9f) return;
    float lambda = -(a - rest_area_) / grad2;
    // Each point moves along its own gradient, computed from the positions before the move.
    Vec2 first = points_[0], prev = points_[n - 1];
    for (std::size_t i = 0; i < n; ++i) {
        Vec2 g = gradient(i, prev, i + 1 < n ? points_[i + 1] : first, give);
        prev = points_[i];
        points_[i] = points_[i] + g * (lambda * give);
    }
}

void SoftBody::spring_home(float h) {
    const std::size_t n = points_.size();
    Vec2 c{};
    for (Vec2 p : points_) c = c + p;
    c = c * (1.0f / float(n));
    float num = 0, den = 0;
    for (std::size_t i = 0; i < n; ++i) {
        Vec2 r = points_[i] - c;
        num += cross(rest_[i], r);
        den += dot(rest_[i], r);
    }
    float rolled = (std::fabs(num) + std::fabs(den) > 1e-9f) ? std::atan2(num, den) : 0.0f;
    float upright = rolled * (1 - kUprightRate * h);
    float cs = std::cos(upright), sn = std::sin(upright);
    // Pressed flat: lower and wider by the same share, about the foot.
    float sy = 1 - kFlattest * press_depth_, sx = 1 / sy;
    // The outline is matched at home, not where the slime has got to: what is pulled away
    // stretches from the rest of it, and everything comes back when it is let go.
    Vec2 home = foot_ + Vec2{0, rest_lift_};
    Vec2 sink{0, -(1 - sy) * rest_lift_};
    float k = kShapeSpring * h;
    float dent = kDentDepth * press_depth_;
    for (std::size_t i = 0; i < n; ++i) {
        Vec2 q{rest_[i].x * sx, rest_[i].y * sy};
        Vec2 goal = home + rotate(q + sink, cs, sn);
        if (mode_ == Mode::hold && dent > 0) {
            float d = length(goal - step_finger_) / kDentRadius;
            if (d < 1) goal = goal + dent_dir_ * (dent * (1 - d * d) * (1 - d * d));
        }
        velocity_[i] = velocity_[i] + (goal - points_[i]) * k;
    }
}

void SoftBody::solve_bounds() {
    for (std::size_t i = 0; i < points_.size(); ++i) {
        Vec2& p = points_[i];
        if (p.y < bounds_.floor) {
            landing_ = std::max(landing_, -velocity_[i].y);
            p.y = bounds_.floor;
            p.x -= (p.x - previous_[i].x) * kFloorFriction;
        }
        p.y = std::min(p.y, bounds_.top);
        p.x = std::clamp(p.x, bounds_.left, bounds_.right);
    }
}

void SoftBody::measure() {
    const std::size_t n = points_.size();
    Vec2 c{};
    for (Vec2 p : points_) c = c + p;
    centre_ = c * (1.0f / float(n));
    area_ = polygon_area(points_);
    float num = 0, den = 0;
    for (std::size_t i = 0; i < n; ++i) {
        Vec2 r = points_[i] - centre_;
        num += cross(rest_[i], r);
        den += dot(rest_[i], r);
    }
    turn_ = (std::fabs(num) + std::fabs(den) > 1e-9f) ? std::atan2(num, den) : 0.0f;
}

// Every number finite and every point in the play area (with room for rounding).
bool SoftBody::sound() const {
    for (Vec2 p : points_)
        if (!finite(p) || p.x < bounds_.left - 0.01f || p.x > bounds_.right + 0.01f || p.y < bounds_.floor - 0.01f ||
            p.y > bounds_.top + 0.01f)
            return false;
    return std::isfinite(area_);
}

// ------------------------------------------------------------------ places

bool SoftBody::contains(Vec2 p) const {
    bool inside = false;
    for (std::size_t i = 0, n = points_.size(), j = n - 1; i < n; j = i++) {
        Vec2 a = points_[i], b = points_[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside;
}

float SoftBody::distance_to_surface(Vec2 p) const {
    float best = 1e30f;
    for (std::size_t i = 0, n = points_.size(); i < n; ++i)
        best = std::min(best, segment_distance(p, points_[i], points_[(i + 1) % n]));
    return best;
}

BodyAnchor SoftBody::anchor_at(Vec2 p) const {
    const std::size_t n = points_.size();
    Vec2 d = p - centre_;
    if (dot(d, d) < 1e-12f) return {0, 0, 0};
    // The first edge that the ray from the middle through p crosses.
    float best_u = 1e30f;
    BodyAnchor out{0, 0, 1};
    for (std::size_t i = 0; i < n; ++i) {
        Vec2 a = points_[i] - centre_, e = points_[(i + 1) % n] - points_[i];
        float den = cross(d, e);
        if (std::fabs(den) < 1e-12f) continue;
        float u = cross(a, e) / den;  // where along the ray
        float t = cross(a, d) / den;  // where along the edge
        if (u > 1e-6f && t >= 0 && t <= 1 && u < best_u) {
            best_u = u;
            out = {int(i), t, std::min(1.0f, 1 / u)};
        }
    }
    return out;
}

Vec2 SoftBody::position_of(const BodyAnchor& a) const {
    const std::size_t n = points_.size();
    std::size_t i = std::size_t(std::clamp(a.edge, 0, int(n) - 1));
    Vec2 surface = lerp(points_[i], points_[(i + 1) % n], a.along);
    return centre_ + (surface - centre_) * a.depth;
}

float SoftBody::edge_turn(int edge) const {
    const std::size_t n = points_.size();
    std::size_t i = std::size_t(std::clamp(edge, 0, int(n) - 1)), j = (i + 1) % n;
    Vec2 now = points_[j] - points_[i], rest = rest_[j] - rest_[i];
    return wrap_angle(std::atan2(now.y, now.x) - std::atan2(rest.y, rest.x));
}

float SoftBody::turn_of(const BodyAnchor& a) const {
    // Deep inside the slime turns with the whole; near the surface, with the surface there.
    float local = edge_turn(a.edge), whole = turn_;
    float w = smoothstep(0.6f, 1.0f, a.depth);
    return whole + wrap_angle(local - whole) * w;
}

}  // namespace play
