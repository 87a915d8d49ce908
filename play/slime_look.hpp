// How the soft slime is drawn: its ring smoothed into a curve, and three meshes made from it every
// frame: the dark outline round it, the body (its skin picture tinted light to dark for a round,
// glossy look) and the face with its highlight, both pictures pinned to the slime so that they
// stretch and squash with it. A finger pressing in leaves a dimple. Nothing is allocated after the
// first frame.
#pragma once

#include "engine/components.hpp"
#include "play/slime_colours.hpp"
#include "play/soft_body.hpp"

namespace play {

class SlimeLook {
public:
    // Each edge of the ring becomes this many pieces of the curve.
    static constexpr int kCurvePerEdge = 4;
    // Pictures pinned to the slime are its rest outline's box with this margin all round, in world
    // units (so that their drawing does not touch their edges).
    static constexpr float kPictureMargin = 0.1f;

    SlimeLook(const SoftBody& body, const SlimeColour& colour);

    // Remakes the three meshes from the body as it is now. `dimple` is how deep the finger at
    // `finger` presses in (0: not at all). The meshes' vertices are in world units around
    // `origin` (the position of their objects, which must not turn or scale).
    void update(const SoftBody& body, Vec2 origin, Vec2 finger, float dimple, engine::Mesh& outline, engine::Mesh& skin,
                engine::Mesh& face);

    // The slime's curve as last made, in world units.
    std::span<const Vec2> curve() const { return curve_; }

private:
    void smooth(std::span<const Vec2> ring, std::vector<Vec2>& out) const;
    Vec2 uv_of(Vec2 rest) const;
    engine::Color shade(Vec2 rest, float depth) const;

    SlimeColour colour_;
    int curve_points_ = 0;
    std::vector<Vec2> rest_curve_, curve_, normals_;
    Vec2 rest_min_{}, rest_size_{};
    // Per corner of the body and face meshes (the middle, then each ring round it): the picture's
    // place and the tint, fixed to the slime.
    std::vector<Vec2> uv_;
    std::vector<engine::Color> tint_;
    std::vector<float> depth_;
};

}  // namespace play
