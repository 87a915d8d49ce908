// The scheduler: the timed sequences that scripts start and the delayed calls they ask for, each
// resumed or made on the first frame whose time has reached it, never in the frame it was begun in.
// A timed sequence ends with its object's activity (deactivation or the object going); a delayed
// call goes on while its object is inactive and ends with the object.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/frame_clock.hpp"
#include "engine/routine.hpp"

namespace engine {

class Behaviour;
class GameObject;

class Scheduler {
public:
    explicit Scheduler(const FrameClock& clock) : clock_(clock) {}
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;
    ~Scheduler();

    // Runs the routine up to its first wait. The owner's object must be active.
    RoutineHandle start(Behaviour& owner, Routine routine);
    void stop(RoutineHandle handle);
    // The object is deactivated: its timed sequences end (one that is running finishes its step).
    void end_sequences_of(const GameObject& obj);
    // The object goes: its timed sequences and delayed calls end.
    void forget(const GameObject& obj);
    std::size_t running() const;
    // The runtime ends: every sequence and call goes, before the objects do.
    void end_all();

    // Calls the operation (an index in the target's table) `delay` seconds from now.
    void call_later(Behaviour& target, int operation, float delay);

    // The frame's phases.
    void resume_due_sequences();
    void make_due_calls();

private:
    struct Sequence {
        Routine::handle h;
        GameObject* object;
        std::uint32_t id;
        bool running;
        bool cancelled;
    };
    struct DelayedCall {
        Behaviour* target;
        int operation;
        double due;
        std::int64_t frame;
        bool done;
    };
    void resume(std::size_t index);
    void end(Sequence& s);

    const FrameClock& clock_;
    std::vector<Sequence> sequences_;
    std::uint32_t next_id_ = 1;
    std::vector<DelayedCall> delayed_;
};

}  // namespace engine
