// Reading pictures ahead of time.
#include "platform/sdl/picture_reader.hpp"

#include <SDL_image.h>

#include <algorithm>

#include "platform/sdl/processor_features.hpp"

namespace platform::sdl {

PictureReader::PictureReader(std::vector<std::string> files) : files_(std::move(files)) {
    // A name listed twice keeps its first index, since emplace ignores the second.
    for (std::size_t i = 0; i < files_.size(); ++i) index_.emplace(files_[i], i);
    // Both lists get their full size before a thread starts; workers only fill slots.
    read_.resize(files_.size());
    done_.assign(files_.size(), false);
    // SDL_image sets up its PNG reader on first use, and SDL what the processor can do; neither
    // may happen on two threads at once.
    IMG_Init(IMG_INIT_PNG);
    settle_processor_features();
    // hardware_concurrency may return 0, hence the floor of one; with 8 cores and 3 files, 4
    // becomes 3.
    unsigned n = std::min<unsigned>(4, std::max(1u, std::thread::hardware_concurrency()));
    n = std::min<unsigned>(n, unsigned(files_.size()));
    for (unsigned i = 0; i < n; ++i) threads_.emplace_back([this] { work(); });
}

PictureReader::~PictureReader() {
    {
        std::lock_guard lock(mutex_);
        // Each worker finishes the picture in hand and leaves the rest unread.
        stopping_ = true;
    }
    for (auto& t : threads_) t.join();
}

void PictureReader::work() {
    for (;;) {
        std::size_t i;
        {
            std::lock_guard lock(mutex_);
            if (stopping_ || next_ >= files_.size()) return;
            i = next_++;
        }
        // Decoded outside the lock, so that the threads overlap.
        SurfaceHandle s(IMG_Load(files_[i].c_str()));
        {
            std::lock_guard lock(mutex_);
            read_[i] = std::move(s);
            // Set even when the load failed, or take() would wait forever.
            done_[i] = true;
        }
        ready_.notify_all();
    }
}

SurfaceHandle PictureReader::take(const std::string& file) {
    auto it = index_.find(file);
    if (it == index_.end()) return nullptr;
    std::size_t i = it->second;
    std::unique_lock lock(mutex_);
    ready_.wait(lock, [&] { return done_[i]; });
    // Moving empties the slot while done_ stays true, so a second take returns null at once.
    return std::move(read_[i]);
}

}  // namespace platform::sdl
