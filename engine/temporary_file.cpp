// Temporary files made new, held with flock() while this game has them, and put in place by a
// rename only once every byte is on the disk.
#include "engine/temporary_file.hpp"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <random>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {

namespace fs = std::filesystem;

std::string reason() { return std::strerror(errno); }

// A name no other write is likely to have: the process and 64 random bits. Exclusive creation
// makes sure of it, so a name someone guessed and planted is simply passed over.
std::string own_name(std::string_view prefix, std::string_view suffix) {
    std::random_device random;
    unsigned long long bits = (static_cast<unsigned long long>(random()) << 32) ^ random();
    char middle[48];
    std::snprintf(middle, sizeof middle, "%d-%016llx", int(::getpid()), bits);
    return std::string(prefix) + middle + std::string(suffix);
}

bool same_file(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Whether `fd` is still the file named `path` (a clean-up may have removed the name between the
// file's making and its locking).
bool still_named(int fd, const fs::path& path) {
    struct stat open_file {}, named {};
    return ::fstat(fd, &open_file) == 0 && open_file.st_nlink > 0 && ::lstat(path.c_str(), &named) == 0 &&
           same_file(open_file, named);
}

}  // namespace

std::optional<TemporaryFile> TemporaryFile::create(const fs::path& folder, std::string_view prefix, std::string_view suffix,
                                                   std::string& error) {
    for (int tries = 0; tries < 32; ++tries) {
        fs::path path = (folder.empty() ? fs::path(".") : folder) / own_name(prefix, suffix);
        // O_EXCL with O_CREAT never opens an existing file nor follows a link in the last part.
        int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            error = "cannot write " + path.string() + ": " + reason();
            return std::nullopt;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
            // Another game is clearing it away as a leftover; that game removes it.
            ::close(fd);
            continue;
        }
        // (A disk that cannot lock files leaves it unlocked: clean-ups there go by age.)
        if (!still_named(fd, path)) {
            ::close(fd);
            continue;
        }
        return TemporaryFile(fd, std::move(path));
    }
    error = "cannot make a temporary file in " + folder.string() + ": every name tried was taken";
    return std::nullopt;
}

TemporaryFile::TemporaryFile(TemporaryFile&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), path_(std::move(other.path_)), written_(other.written_) {}

TemporaryFile& TemporaryFile::operator=(TemporaryFile&& other) noexcept {
    if (this != &other) {
        discard();
        fd_ = std::exchange(other.fd_, -1);
        path_ = std::move(other.path_);
        written_ = other.written_;
    }
    return *this;
}

TemporaryFile::~TemporaryFile() { discard(); }

void TemporaryFile::discard() {
    if (fd_ < 0) return;
    if (still_named(fd_, path_)) ::unlink(path_.c_str());
    ::close(fd_);
    fd_ = -1;
}

bool TemporaryFile::write_all(std::span<const unsigned char> bytes, std::string& error) {
    written_ = false;
    if (fd_ < 0) {
        error = "the temporary file is already closed";
        return false;
    }
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = ENOSPC;
            error = "cannot write " + path_.string() + ": " + reason();
            return false;
        }
        done += std::size_t(n);
    }
    if (::fsync(fd_) != 0) {
        error = "cannot flush " + path_.string() + ": " + reason();
        return false;
    }
    written_ = true;
    return true;
}

bool TemporaryFile::write_all(std::string_view text, std::string& error) {
    return write_all(std::span(reinterpret_cast<const unsigned char*>(text.data()), text.size()), error);
}

bool TemporaryFile::put_in_place(const fs::path& target, std::string& error) {
    if (fd_ < 0 || !written_) {
        error = "cannot replace " + target.string() + ": the new file was not written whole";
        return false;
    }
    // Still locked while it is renamed, so no clean-up takes it for a leftover meanwhile.
    if (::rename(path_.c_str(), target.c_str()) != 0) {
        error = "cannot replace " + target.string() + ": " + reason();
        return false;
    }
    return placed(target, error);
}

bool TemporaryFile::put_in_place_as_new(const fs::path& target, bool& taken, std::string& error) {
    taken = false;
    if (fd_ < 0 || !written_) {
        error = "cannot make " + target.string() + ": the new file was not written whole";
        return false;
    }
    int moved = ::renameat2(AT_FDCWD, path_.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE);
    if (moved != 0 && (errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP)) {
        // A file system that cannot rename without replacing: a second name made (which never
        // replaces either), then the temporary one taken away.
        moved = ::link(path_.c_str(), target.c_str());
        if (moved == 0) ::unlink(path_.c_str());
    }
    if (moved != 0) {
        taken = errno == EEXIST;
        error = "cannot make " + target.string() + ": " + reason();
        return false;
    }
    return placed(target, error);
}

bool TemporaryFile::placed(const fs::path& target, std::string& error) {
    ::close(fd_);
    fd_ = -1;
    error.clear();
    if (!flush_folder(target.parent_path())) error = "cannot flush the folder of " + target.string() + ": " + reason();
    return true;
}

bool flush_folder(const fs::path& folder) {
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0 || errno == EINVAL;
    ::close(fd);
    return ok;
}

void remove_abandoned_temporaries(const fs::path& folder, const std::function<bool(std::string_view name)>& is_temporary) {
    const auto old = fs::file_time_type::clock::now() - std::chrono::minutes(1);
    std::error_code ec;
    for (fs::directory_iterator it(folder.empty() ? fs::path(".") : folder, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path path = it->path();
        if (!is_temporary(path.filename().native())) continue;
        std::error_code e;
        if (!it->is_regular_file(e) || e || it->is_symlink(e)) continue;
        // Opening never waits (O_NONBLOCK) and never follows a link planted under the name.
        int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        bool abandoned = false;
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            abandoned = true;  // no running game holds it
        } else if (errno != EWOULDBLOCK) {
            auto when = fs::last_write_time(path, e);
            abandoned = !e && when < old;  // no locks on this disk: a write takes milliseconds
        }
        // Removed while locked, so a game that makes a file of that name meanwhile sees it gone.
        if (abandoned && still_named(fd, path)) ::unlink(path.c_str());
        ::close(fd);
    }
}

}  // namespace engine
