// Work that a script hands to the main thread, from any thread: the advertising platform raises its
// events on a thread of its own, and the game may only touch the engine on the main thread.
//
//     engine::Poster to_main = poster();        // on the main thread, in the script
//     platform.on_event([to_main](Event e) {    // any thread
//         to_main.post([this, e] { handle(e); });
//     });
//
// Posted work runs on the main thread at the start of the next frame, in the order it was posted.
// It belongs to the script that posted it: work of a script whose object is destroyed (or whose
// scene is left) before it runs is dropped, never run on freed memory, and a Poster kept by another
// thread stays safe to use after the script, or the whole runtime, is gone; its work is then dropped.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace engine {

// Whether the script that posts still lives; shared by its Posters and its queued work.
struct PostOwner {
    std::atomic<bool> open{true};
};

class PostedWork;

// One piece of posted work and the script it belongs to.
struct PostedItem {
    std::shared_ptr<PostOwner> owner;
    std::function<void()> work;
};

// A thread-safe handle for posting one script's work; copyable, cheap to keep. An empty Poster
// (the default, or a stand-in script's) posts nothing.
class Poster {
public:
    Poster() = default;
    // Any thread. Answers whether the work was queued (false once its script or the runtime is gone).
    bool post(std::function<void()> work) const;
    explicit operator bool() const { return queue_ != nullptr; }

private:
    friend class PostedWork;
    struct Queue;
    Poster(std::shared_ptr<Queue> queue, std::shared_ptr<PostOwner> owner)
        : queue_(std::move(queue)), owner_(std::move(owner)) {}
    std::shared_ptr<Queue> queue_;
    std::shared_ptr<PostOwner> owner_;
};

// The runtime's side: hands out Posters, runs the work on the main thread, drops a script's work.
class PostedWork {
public:
    PostedWork();
    PostedWork(const PostedWork&) = delete;
    PostedWork& operator=(const PostedWork&) = delete;
    // Drops everything still queued; Posters kept elsewhere post nothing from then on.
    ~PostedWork();

    // A Poster for the script whose ownership record this is (made on first use). Any thread.
    Poster poster_for(std::shared_ptr<PostOwner>& owner);
    // The script is going: its queued work is dropped, and so is anything it posts from now on.
    // Main thread.
    void close(const std::shared_ptr<PostOwner>& owner);
    // Runs what was posted before this call, in order. Main thread.
    void run();
    std::size_t queued() const;

private:
    std::shared_ptr<Poster::Queue> queue_;
    std::vector<PostedItem> running_;
};

}  // namespace engine
