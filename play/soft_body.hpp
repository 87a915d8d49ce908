// The slime's soft body: a ring of points moved by position-based dynamics. Edges and bends are
// soft springs, so that a piece pulled out stretches and thins; the area inside is held (the
// slime keeps its volume); a shape match pulls the ring towards its rest outline, moved to where
// the slime is and turned as it has rolled, which brings it home and makes it wobble and settle.
// Gravity holds it on the mat's floor, and the play area's edges keep it on the mat.
//
// The finger presses, drags and lets go. A press on the slime (or just beside it) holds it: the
// longer it is held, the deeper the dent under the finger and the flatter the slime; dragging then
// pulls the piece under the finger out, the nearer material the most, until it slips off beyond
// its reach. A press beside the slime pushes it: the fingertip shoves the surface, flattening the
// slime when it comes from above and rolling it when it swipes along its side.
//
// Time runs in fixed steps of 1/240 s whatever the frame rate, so the slime feels the same at 30
// or 120 frames a second. Nothing is allocated after construction.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/math.hpp"

namespace play {

using engine::Vec2;

// Where the slime may be: between the left and right edges, on the floor and under the top.
struct PlayArea {
    float left = -4.3f, right = 4.3f, floor = -2.2f, top = 6.5f;
};

// A place in the slime, which moves with it as it deforms: on the ray from the middle through
// the ring's edge `edge` (from point edge to the next, `along` of the way), `depth` of the way from
// the middle (0) to the surface (1).
struct BodyAnchor {
    int edge = 0;
    float along = 0;
    float depth = 0;
};

class SoftBody {
public:
    static constexpr float kStep = 1.0f / 240;      // seconds of one step
    static constexpr int kMaxStepsPerFrame = 24;   // a longer frame is cut short (0.1 s)

    // A slime of `points` ring points (at least 8), `width` x `height` world units at rest,
    // standing with the middle of its foot at `foot`.
    SoftBody(int points, Vec2 foot, float width, float height, PlayArea area);

    // Advances the slime by `dt` seconds of game time.
    void step(float dt);

    // The finger, in world units. press() answers whether it took hold of the slime (true) or
    // will push it (false).
    bool press(Vec2 at);
    void move(Vec2 at);
    void release();

    // ---- what it looks like now
    std::span<const Vec2> points() const { return points_; }
    // The rest outline around its middle (before any squash).
    std::span<const Vec2> rest_outline() const { return rest_; }
    int size() const { return int(points_.size()); }
    Vec2 centre() const { return centre_; }
    float area() const { return area_; }
    float rest_area() const { return rest_area_; }
    // Radians it has rolled from upright, counter-clockwise.
    float turn() const { return turn_; }
    // How flat the held slime has been pressed, 0 (not) to 1 (as flat as it goes).
    float squash() const { return press_depth_; }
    // How far the held piece has been pulled out from where it was taken, in world units.
    float stretch() const { return stretch_; }
    bool holding() const { return mode_ == Mode::hold; }
    bool pushing() const { return mode_ == Mode::push; }
    Vec2 finger() const { return finger_; }
    // How hard the finger presses: rises from 0 towards 1 while it is held still on the slime
    // (the slime is then pressed as flat as this says).
    float press_depth() const { return press_depth_; }

    // ---- what happened since the last call (for sounds)
    // The piece slipped off the finger beyond its reach.
    bool take_slipped();
    // The fastest landing on the floor, in world units a second (0 if none).
    float take_landing();
    // How often the slime was set back to rest because its numbers went wrong (never, in play).
    std::int64_t resets() const { return resets_; }

    // ---- places in the slime
    bool contains(Vec2 p) const;
    // The anchor of a point inside the slime (a point outside is taken to the surface).
    BodyAnchor anchor_at(Vec2 p) const;
    Vec2 position_of(const BodyAnchor& a) const;
    // Radians the surface around the anchor has turned since rest.
    float turn_of(const BodyAnchor& a) const;

    // Distance from p to the nearest point of the ring's outline.
    float distance_to_surface(Vec2 p) const;

private:
    enum class Mode { none, hold, push };

    void hold_at(Vec2 at);
    void held_targets(Vec2 pulled);
    void substep(float h);
    void solve_finger(float h);
    void solve_edges(float h);
    void solve_area(float h);
    void spring_home(float h);
    void solve_bounds();
    void measure();
    bool sound() const;
    void reset();
    float edge_turn(int edge) const;

    PlayArea bounds_;
    Vec2 foot_;                    // home: the middle of the foot at rest
    std::vector<Vec2> rest_;       // rest outline around its area centroid
    std::vector<float> edge_len_;
    std::vector<Vec2> bend_;       // each rest point's offset from the middle of its neighbours
    std::vector<Vec2> points_, previous_, velocity_;
    std::vector<Vec2> held_from_;  // where each point was when the finger took hold
    std::vector<Vec2> target_;     // where the finger pulls each of them to, this step
    std::vector<float> weight_;    // how much of each point the finger holds
    float rest_area_ = 0;
    float rest_lift_ = 0;          // height of the rest centroid over the foot

    Vec2 centre_{};
    float area_ = 0, turn_ = 0;
    float accumulated_ = 0;

    Mode mode_ = Mode::none;
    Vec2 finger_{}, finger_before_{}, pressed_at_{};
    Vec2 step_finger_{}, step_finger_before_{};
    Vec2 dent_dir_{};
    float press_depth_ = 0, stretch_ = 0;
    bool slipped_ = false;
    float landing_ = 0;
    std::int64_t resets_ = 0;
};

}  // namespace play
