// The one pointer the game knows, fed by a mouse and any number of fingers: whichever goes down
// first holds it until it goes up, and every other finger meanwhile is ignored. Positions are in
// canvas pixels (origin bottom-left, y up). Runs of moves between frames are merged into the
// last one.
#pragma once

#include <cstdint>

#include "engine/runtime.hpp"

namespace platform {

class PointerGate {
public:
    enum class Source { mouse, finger };

    // A press outside the canvas (on a bar) is not the game's.
    void down(engine::Runtime& rt, Source source, std::int64_t id, engine::Vec2 at, bool on_canvas);
    void move(engine::Runtime& rt, Source source, std::int64_t id, engine::Vec2 at);
    void up(engine::Runtime& rt, Source source, std::int64_t id, engine::Vec2 at);
    // The game goes to the background: a held pointer is let go where it was.
    void cancel(engine::Runtime& rt);
    // Hands the last merged move to the runtime; call before each frame.
    void flush(engine::Runtime& rt);
    bool held() const { return held_; }

private:
    bool owns(Source source, std::int64_t id) const { return held_ && source == source_ && id == id_; }

    bool held_ = false;
    Source source_ = Source::mouse;
    std::int64_t id_ = 0;
    engine::Vec2 last_{};
    bool move_pending_ = false;
};

}  // namespace platform
