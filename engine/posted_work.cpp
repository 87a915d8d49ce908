// Posted work: a queue under a mutex, filled from any thread and emptied by the main thread.
#include "engine/posted_work.hpp"

#include <algorithm>

namespace engine {

struct Poster::Queue {
    mutable std::mutex mutex;
    bool open = true;
    std::vector<PostedItem> items;
};

bool Poster::post(std::function<void()> work) const {
    if (!queue_ || !work) return false;
    std::lock_guard lock(queue_->mutex);
    if (!queue_->open || !owner_->open.load()) return false;
    queue_->items.push_back({owner_, std::move(work)});
    return true;
}

PostedWork::PostedWork() : queue_(std::make_shared<Poster::Queue>()) {}

PostedWork::~PostedWork() {
    std::vector<PostedItem> dropped;
    {
        std::lock_guard lock(queue_->mutex);
        queue_->open = false;
        dropped.swap(queue_->items);
    }
    // The work's captures are destroyed outside the lock: a capture may hold a Poster of its own.
}

Poster PostedWork::poster_for(std::shared_ptr<PostOwner>& owner) {
    std::lock_guard lock(queue_->mutex);
    if (!owner) owner = std::make_shared<PostOwner>();
    return Poster(queue_, owner);
}

void PostedWork::close(const std::shared_ptr<PostOwner>& owner) {
    if (!owner) return;
    std::vector<PostedItem> dropped;
    {
        std::lock_guard lock(queue_->mutex);
        owner->open.store(false);
        auto& items = queue_->items;
        auto gone = std::stable_partition(items.begin(), items.end(), [&](const auto& i) { return i.owner != owner; });
        std::move(gone, items.end(), std::back_inserter(dropped));
        items.erase(gone, items.end());
    }
}

void PostedWork::run() {
    {
        std::lock_guard lock(queue_->mutex);
        if (queue_->items.empty()) return;
        running_.swap(queue_->items);
    }
    // Work may destroy the object of work queued after it in this batch, which then does not run.
    for (std::size_t i = 0; i < running_.size(); ++i)
        if (running_[i].owner->open.load()) running_[i].work();
    running_.clear();
}

std::size_t PostedWork::queued() const {
    std::lock_guard lock(queue_->mutex);
    return queue_->items.size();
}

}  // namespace engine
