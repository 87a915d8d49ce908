// The platform thread's loop and the lockstep hand-over.
#include "ads/platform/event_thread.hpp"

#include <algorithm>

namespace ads {

// std::push_heap keeps the largest on top; the earliest job must be.
bool EventThread::later(const Job& a, const Job& b) { return a.due != b.due ? a.due > b.due : a.order > b.order; }

EventThread::EventThread(Clock clock) : clock_(clock) {}

void EventThread::stop() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable()) thread_.join();
}

EventThread::~EventThread() { stop(); }

double EventThread::now_locked() const {
    if (clock_ == Clock::lockstep) return handed_;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - began_).count();
}

double EventThread::now() const {
    std::lock_guard lock(mutex_);
    return now_locked();
}

void EventThread::schedule_at(double due, std::function<void()> job) {
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back({due, next_order_++, std::move(job)});
        std::push_heap(jobs_.begin(), jobs_.end(), later);
        // The thread starts with the first job: a run that asks nothing of the platform (a short
        // headless run, most tests) starts no thread. It takes the lock before it looks at
        // anything, so it sees itself in thread_. Once stopped, it never starts.
        if (!thread_.joinable() && !stopping_) thread_ = std::thread([this] { loop(); });
    }
    wake_.notify_all();
}

bool EventThread::due_job_locked() const {
    if (jobs_.empty()) return false;
    if (clock_ == Clock::lockstep && !open_) return false;
    return jobs_.front().due <= now_locked();
}

void EventThread::advance_to(double t) {
    std::unique_lock lock(mutex_);
    if (clock_ != Clock::lockstep) return;
    handed_ = std::max(handed_, t);
    open_ = true;
    wake_.notify_all();
    idle_.wait(lock, [this] { return !busy_ && !due_job_locked(); });
    open_ = false;
}

void EventThread::loop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        if (stopping_) return;
        if (due_job_locked()) {
            std::pop_heap(jobs_.begin(), jobs_.end(), later);
            Job job = std::move(jobs_.back());
            jobs_.pop_back();
            busy_ = true;
            lock.unlock();
            job.run();
            job.run = nullptr;  // what the job holds goes here, off the lock
            lock.lock();
            busy_ = false;
            continue;
        }
        if (clock_ == Clock::lockstep) {
            idle_.notify_all();
            wake_.wait(lock);
        } else if (jobs_.empty()) {
            wake_.wait(lock);
        } else {
            auto at = began_ + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                   std::chrono::duration<double>(jobs_.front().due));
            wake_.wait_until(lock, at);
        }
    }
}

}  // namespace ads
