// Reads picture files on worker threads, so that decoding the first frame's pictures overlaps
// the rest of the start-up (opening the window and its renderer). Textures are still made on the
// main thread, from the surfaces read here.
#pragma once

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/sdl/sdl_handles.hpp"

namespace platform::sdl {

class PictureReader {
public:
    // Starts reading the files, in order, on a few threads.
    explicit PictureReader(std::vector<std::string> files);
    ~PictureReader();
    PictureReader(const PictureReader&) = delete;
    PictureReader& operator=(const PictureReader&) = delete;

    // The picture read from `file`, waiting for it if it is still being read; nullptr when the
    // file is not one of those given, was taken already, or could not be read.
    SurfaceHandle take(const std::string& file);

private:
    void work();

    std::vector<std::string> files_;
    std::unordered_map<std::string, std::size_t> index_;
    std::vector<SurfaceHandle> read_;
    std::vector<bool> done_;
    std::size_t next_ = 0;
    bool stopping_ = false;
    std::mutex mutex_;
    std::condition_variable ready_;
    std::vector<std::thread> threads_;
};

}  // namespace platform::sdl
