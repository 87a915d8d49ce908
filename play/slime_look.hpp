// How the soft slime is drawn: its ring smoothed into a curve, and three meshes made from it every
// frame: the dark outline round it, the body (its skin picture tinted light to dark for a round,
// glossy look, pinned to the slime so that it stretches and squashes with it) and the face picture.
// The face picture's highlight is pinned to the slime like the skin; its face (eyes, mouth, cheeks)
// moves, turns and squashes as a whole with the slime and is kept inside the outline, so that it
// stays readable however the slime is pressed or pulled. A finger pressing in leaves a dimple.
// Nothing is allocated after the first frame.
#pragma once

#include "engine/components.hpp"
#include "play/curve_bands.hpp"
#include "play/soft_body.hpp"
#include "slime/slime_colours.hpp"

namespace play {

class SlimeLook {
public:
    // Each edge of the ring becomes this many pieces of the curve.
    static constexpr int kCurvePerEdge = 4;
    // Pictures pinned to the slime are its rest outline's box with this margin all round, in world
    // units (so that their drawing does not touch their edges).
    static constexpr float kPictureMargin = 0.1f;

    SlimeLook(const SoftBody& body, const slime::SlimeColour& colour);

    // Remakes the three meshes from the body as it is now. `dimple` is how deep the finger at
    // `finger` presses in (0: not at all). The meshes' vertices are in world units around
    // `origin` (the position of their objects, which must not turn or scale).
    void update(const SoftBody& body, Vec2 origin, Vec2 finger, float dimple, engine::Mesh& outline, engine::Mesh& skin,
                engine::Mesh& face);

    // The slime's curve as last made, in world units.
    std::span<const Vec2> curve() const { return curve_; }

    // Where the face lies in the face pictures (each of them the slime's rest box with its margin):
    // the part of the picture, from its left and top, that moves as a whole; round it the picture
    // is clear, so the two parts of the face mesh need not meet.
    static constexpr float kFaceLeft = 144.0f / 560, kFaceRight = 416.0f / 560;
    static constexpr float kFaceTop = 124.0f / 410, kFaceBottom = 282.0f / 410;

private:
    // A place of the slime at rest found again on the slime as it is: the piece of the curve that
    // the ray from the middle through it crosses, and how far out along the ray it lies.
    struct Pinned {
        std::uint32_t piece = 0;
        float along = 0, depth = 0;
    };
    Pinned pin(Vec2 rest) const;
    Vec2 place_of(const Pinned& p, Vec2 middle) const;
    Vec2 rest_of_uv(Vec2 uv) const;
    void place_face(const SoftBody& body, Vec2 middle);
    bool keeps_inside(Vec2 p, float margin) const;
    Vec2 drawn_inside(Vec2 p, Vec2 middle) const;
    void make_face_triangles(engine::Mesh& face) const;
    void smooth(std::span<const Vec2> ring, std::vector<Vec2>& out) const;
    Vec2 uv_of(Vec2 rest) const;
    engine::Color shade(Vec2 rest, float depth) const;

    slime::SlimeColour colour_;
    int curve_points_ = 0;
    std::vector<Vec2> rest_curve_, curve_, normals_;
    Vec2 rest_min_{}, rest_size_{};
    // Per corner of the body and face meshes (the middle, then each ring round it): the picture's
    // place and the tint, fixed to the slime.
    std::vector<Vec2> uv_;
    std::vector<engine::Color> tint_;
    std::vector<float> depth_;
    // The face mesh: a grid over the picture; the corners outside the face are pinned to the slime,
    // those of the face (the last face_cols_ x face_rows_) move with it as a whole.
    std::vector<float> grid_u_, grid_v_;         // the grid's lines over the picture
    std::vector<Pinned> grid_pins_;
    std::vector<Vec2> face_rest_;                // the face's corners at rest, round its middle
    Vec2 face_middle_rest_{};
    Pinned face_middle_pin_{};
    std::vector<Vec2> face_rim_;                 // points round the face at rest, round its middle
    float face_map_[2][2]{{1, 0}, {0, 1}};       // how the face is turned and squashed now
    Vec2 face_at_{};                             // and where its middle is
    CurveBands bands_;  // the curve, for keeps_inside
};

}  // namespace play
