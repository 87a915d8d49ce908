// Timed sequences written as C++20 coroutines:
//
//     engine::Routine glu_drag::glue_snd() {
//         co_await wait(4.5f);
//         glu->stop();
//     }
//
// A routine is started by Behaviour::start(); it runs at once up to its first wait, and the
// runtime resumes it on the first frame whose time has reached the end of the wait (never in the
// frame in which it began waiting). It belongs to its script's object: deactivating the object or
// leaving the scene ends it.
#pragma once

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <utility>

namespace engine {

struct FrameClock;

class Routine {
public:
    struct promise_type {
        const FrameClock* clock = nullptr;  // the runtime's, set when the routine starts
        double wake_at = 0;
        std::int64_t suspended_frame = -1;

        Routine get_return_object() { return Routine{handle::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }

        // Coroutine frames come from a free list, so that starting sequences in steady play
        // does not go to the system allocator.
        static void* operator new(std::size_t size);
        static void operator delete(void* p, std::size_t size);
    };
    using handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            reset();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    // Hands the coroutine over to the runtime.
    handle release() { return std::exchange(h_, {}); }

private:
    explicit Routine(handle h) : h_(h) {}
    void reset() {
        if (h_) h_.destroy();
        h_ = {};
    }
    handle h_;
};

// co_await wait(seconds): resume on the first later frame at or after now + seconds of game time.
struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::handle h) const noexcept;
    void await_resume() const noexcept {}
};

inline WaitSeconds wait(float seconds) { return WaitSeconds{seconds}; }
// co_await next_frame(): resume in the next frame.
inline WaitSeconds next_frame() { return WaitSeconds{0}; }

// Names one started routine, to stop it.
struct RoutineHandle {
    std::uint32_t id = 0;
    explicit operator bool() const { return id != 0; }
};

}  // namespace engine
