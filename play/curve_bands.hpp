// A closed curve sorted into horizontal bands, to ask quickly whether a point lies inside it and
// farther than a margin from it: many points a frame (every corner of the slime's meshes) against
// the slime's outline of some two hundred pieces. A point's inside is told by the pieces that cross
// its band, its distance by those of the bands within the margin; the answers are the same, bit
// for bit, as walking every piece. Nothing is allocated once the first curve is sorted.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/math.hpp"

namespace play {

class CurveBands {
public:
    // Sorts the pieces of the curve (corner i to corner i - 1, the last closing it); the curve is
    // kept by reference and must not change until the next sort.
    void sort(std::span<const engine::Vec2> curve);
    // Inside the curve (even-odd) and farther than `margin` from every piece of it.
    bool keeps_inside(engine::Vec2 p, float margin) const;

private:
    std::size_t band_of(float y) const;

    std::span<const engine::Vec2> curve_;
    float bottom_ = 0, top_ = 0, height_ = 1;
    // The pieces of band b are pieces_[first_[b], first_[b + 1]), each in every band it reaches.
    std::vector<std::uint32_t> first_, pieces_, fill_;
};

}  // namespace play
