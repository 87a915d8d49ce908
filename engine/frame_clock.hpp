// The runtime's clock of frames, which the scheduler reads to know when a wait began and ends.
#pragma once

#include <cstdint>

namespace engine {

struct FrameClock {
    double time = 0;               // game time of the frame running, or of the last one run
    float dt = 0;
    std::int64_t frame = 0;        // the frame running, or the last one run
    std::int64_t next_frame = 0;
    bool in_frame = false;
    // The frame that something begun now belongs to: outside a frame, the one before the next, so
    // that a wait begun between frames can end in the next one.
    std::int64_t now_frame() const { return in_frame ? frame : next_frame - 1; }
};

}  // namespace engine
