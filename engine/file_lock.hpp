// An advisory lock between games that share a file (two games on one machine writing one
// settings file): held on a small lock file beside it for the moment of a read-and-write, so that
// one game's write never undoes another's.
#pragma once

#include <chrono>
#include <filesystem>
#include <optional>

namespace engine {

class FileLock {
public:
    // Waits up to `patience` for the lock on `lock_file` (made when missing); nothing when it
    // cannot be had: another game has held it all that time, or the file cannot be made or locked.
    static std::optional<FileLock> take(const std::filesystem::path& lock_file, std::chrono::milliseconds patience);
    FileLock(FileLock&& other) noexcept;
    FileLock& operator=(FileLock&&) = delete;
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    ~FileLock();

private:
    explicit FileLock(int fd) : fd_(fd) {}
    int fd_ = -1;
};

}  // namespace engine
