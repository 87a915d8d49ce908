// The simulated advertising platform's own thread: jobs run there in the order of their due
// times (jobs due at the same time in the order they were scheduled).
//
// Two clocks: in real time (the window) a job runs when its moment has come; in lockstep (the
// headless runner and the tests) the main thread hands the thread the time at each frame and
// waits until every job due by then has run, jobs scheduled by those jobs included. In lockstep
// nothing runs while the main thread runs its frame, so a run gives the same trace every time,
// while every event still crosses a thread.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace ads {

class EventThread {
public:
    enum class Clock { real_time, lockstep };

    // The thread itself starts with the first job scheduled.
    explicit EventThread(Clock clock);
    // Stops the thread once the job it runs has finished; jobs not yet run are dropped.
    void stop();
    ~EventThread();
    EventThread(const EventThread&) = delete;
    EventThread& operator=(const EventThread&) = delete;

    Clock clock() const { return clock_; }
    // Seconds since the thread began (real time), or the last time handed over (lockstep).
    double now() const;
    // From any thread, jobs included.
    void schedule_at(double due, std::function<void()> job);
    // Lockstep: runs every job due by `t` on the thread and returns when they have run. Time
    // never goes back: an earlier `t` runs nothing.
    void advance_to(double t);
    // Whether the calling code runs on this thread.
    bool on_this_thread() const { return std::this_thread::get_id() == thread_.get_id(); }

private:
    struct Job {
        double due;
        std::uint64_t order;
        std::function<void()> run;
    };
    static bool later(const Job& a, const Job& b);
    void loop();
    bool due_job_locked() const;
    double now_locked() const;

    const Clock clock_;
    const std::chrono::steady_clock::time_point began_ = std::chrono::steady_clock::now();
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::vector<Job> jobs_;  // a heap, earliest first
    std::uint64_t next_order_ = 0;
    double handed_ = 0;      // lockstep: the time handed over last
    bool open_ = false;      // lockstep: the main thread waits, so jobs may run
    bool busy_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace ads
