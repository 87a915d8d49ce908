// The pointer from the mouse and the fingers.
#include "platform/pointer_gate.hpp"

namespace platform {

void PointerGate::down(engine::Runtime& rt, Source source, std::int64_t id, engine::Vec2 at, bool on_canvas) {
    if (held_ || !on_canvas) return;
    flush(rt);
    held_ = true;
    source_ = source;
    id_ = id;
    last_ = at;
    rt.pointer_down(at);
}

void PointerGate::move(engine::Runtime&, Source source, std::int64_t id, engine::Vec2 at) {
    // A mouse that hovers moves the pointer too; a finger only while it holds it.
    if (held_ ? !owns(source, id) : source != Source::mouse) return;
    last_ = at;
    move_pending_ = true;
}

void PointerGate::up(engine::Runtime& rt, Source source, std::int64_t id, engine::Vec2 at) {
    if (!owns(source, id)) return;
    last_ = at;
    move_pending_ = true;
    flush(rt);
    held_ = false;
    rt.pointer_up(at);
}

void PointerGate::cancel(engine::Runtime& rt) {
    if (!held_) return;
    flush(rt);
    held_ = false;
    rt.pointer_up(last_);
}

void PointerGate::flush(engine::Runtime& rt) {
    if (!move_pending_) return;
    move_pending_ = false;
    rt.pointer_move(last_);
}

}  // namespace platform
