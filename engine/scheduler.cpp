// Timed sequences and delayed calls.
#include "engine/scheduler.hpp"

#include <algorithm>

#include "engine/game_object.hpp"
#include "engine/behaviour.hpp"

namespace engine {

void WaitSeconds::await_suspend(Routine::handle h) const noexcept {
    auto& p = h.promise();
    // Waits come in single precision, and 0.3f is a hair over 0.3 s: a microsecond of slack keeps a
    // wait that ends on a frame from waking one frame late, and chained waits from adding up frames.
    p.wake_at = p.clock->time + double(seconds) - 1e-6;
    p.suspended_frame = p.clock->frame;
}

Scheduler::~Scheduler() { end_all(); }

void Scheduler::end_all() {
    for (auto& s : sequences_)
        if (s.h) s.h.destroy();
    sequences_.clear();
    delayed_.clear();
}

RoutineHandle Scheduler::start(Behaviour& owner, Routine routine) {
    Routine::handle h = routine.release();
    if (!h) return {};
    h.promise().clock = &clock_;
    std::uint32_t id = next_id_++;
    sequences_.push_back({h, &owner.game_object(), id, false, false});
    resume(sequences_.size() - 1);
    return {id};
}

void Scheduler::resume(std::size_t index) {
    sequences_[index].running = true;
    Routine::handle h = sequences_[index].h;
    h.resume();
    Sequence& s = sequences_[index];  // the vector may have grown meanwhile
    s.running = false;
    // A routine that was not started in a frame counts as suspended in the frame before the next.
    if (!clock_.in_frame && !h.done()) h.promise().suspended_frame = clock_.next_frame - 1;
    if (h.done() || s.cancelled) {
        h.destroy();
        s.h = {};
    }
}

void Scheduler::resume_due_sequences() {
    const std::size_t n = sequences_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Sequence& s = sequences_[i];
        if (!s.h || s.cancelled) continue;
        auto& p = s.h.promise();
        if (p.suspended_frame < clock_.frame && clock_.time >= p.wake_at) resume(i);
    }
    sequences_.erase(std::remove_if(sequences_.begin(), sequences_.end(), [](const Sequence& s) { return !s.h; }),
                     sequences_.end());
}

void Scheduler::end(Sequence& s) {
    if (!s.h) return;
    // A sequence that ends itself (deactivating its object) finishes the step it is in.
    if (s.running) {
        s.cancelled = true;
    } else {
        s.h.destroy();
        s.h = {};
    }
}

void Scheduler::end_sequences_of(const GameObject& obj) {
    for (auto& s : sequences_)
        if (s.object == &obj) end(s);
}

void Scheduler::forget(const GameObject& obj) {
    end_sequences_of(obj);
    for (auto& d : delayed_)
        if (&d.target->game_object() == &obj) d.done = true;
}

void Scheduler::stop(RoutineHandle handle) {
    for (auto& s : sequences_)
        if (s.id == handle.id) end(s);
}

std::size_t Scheduler::running() const {
    return std::size_t(std::count_if(sequences_.begin(), sequences_.end(), [](const Sequence& s) { return s.h && !s.cancelled; }));
}

void Scheduler::call_later(Behaviour& target, int operation, float delay) {
    delayed_.push_back({&target, operation, clock_.time + double(delay), clock_.now_frame(), false});
}

void Scheduler::make_due_calls() {
    const std::size_t n = delayed_.size();
    for (std::size_t i = 0; i < n; ++i) {
        DelayedCall d = delayed_[i];
        if (d.done || d.frame >= clock_.frame || clock_.time < d.due) continue;
        delayed_[i].done = true;
        d.target->call_operation(d.operation);
    }
    delayed_.erase(std::remove_if(delayed_.begin(), delayed_.end(), [](const DelayedCall& d) { return d.done; }),
                   delayed_.end());
}

}  // namespace engine
