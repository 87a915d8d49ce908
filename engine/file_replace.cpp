// Crash-safe replacement of a file. Each write has a temporary name of its own
// ("<file>.tmp-<process>-<count>"), so two games writing the same file never share one.
#include "engine/file_replace.hpp"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {

namespace fs = std::filesystem;

// replace_file runs the helpers in a fixed order: open a new temporary, write, flush, close,
// rename, flush the folder. The rename comes after the flush so that the file's name never points
// to text that has not reached the disk. Until the rename succeeds the old file is untouched, and
// a failure after the temporary was opened removes it. remove_abandoned_temporaries finds
// leftovers by the names open_temporary gives, so the two must change together.
std::string why() { return std::strerror(errno); }

// Opens a new temporary file beside `file` that no other write uses.
int open_temporary(const fs::path& file, fs::path& tmp) {
    // Shared by the whole process and atomic, so writes on different threads get different
    // numbers.
    static std::atomic<unsigned> count{0};
    for (int tries = 0; tries < 100; ++tries) {
        tmp = file;
        tmp += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(count++);
        int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        // O_EXCL makes the open fail with EEXIST when the name is taken, for instance by a
        // leftover of an earlier process with the same number. Only that is worth another try with
        // the next count.
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    errno = EEXIST;
    return -1;
}

// A write may take fewer bytes than it was given, so the loop goes on from `done`. Empty text
// succeeds without a write.
bool write_all(int fd, std::string_view text) {
    std::size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += std::size_t(n);
    }
    return true;
}

// Some file systems cannot flush a folder (EINVAL); their renames are kept by other means.
bool sync_folder(const fs::path& folder) {
    // A bare file name has an empty parent path, which stands for the current folder.
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0 || errno == EINVAL;
    ::close(fd);
    return ok;
}

}  // namespace

bool replace_file(const fs::path& file, std::string_view text, std::string& error) {
    struct stat st {};
    // A path that does not exist fails stat() and passes, since a first write has nothing to
    // replace.
    if (::stat(file.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        error = "cannot replace " + file.string() + ": it is not a regular file";
        return false;
    }
    std::error_code ec;
    const fs::path folder = file.parent_path();
    // The error code is not looked at: if the folder could not be made, opening the temporary
    // fails and reports it.
    if (!folder.empty()) fs::create_directories(folder, ec);
    fs::path tmp;
    int fd = open_temporary(file, tmp);
    if (fd < 0) {
        error = "cannot write " + tmp.string() + ": " + why();
        return false;
    }
    const char* failed = nullptr;
    std::string reason;
    if (!write_all(fd, text)) failed = "cannot write ";
    else if (::fsync(fd) != 0) failed = "cannot flush ";
    // Kept before close(), which may overwrite errno.
    if (failed) reason = why();
    // Closed even after a failure, so the descriptor does not leak. An error here counts as a
    // failed write because some file systems report one only at close; an earlier failure keeps
    // its own message.
    if (::close(fd) != 0 && !failed) {
        failed = "cannot write ";
        reason = why();
    }
    if (failed) {
        ::unlink(tmp.c_str());
        error = failed + tmp.string() + ": " + reason;
        return false;
    }
    if (::rename(tmp.c_str(), file.c_str()) != 0) {
        error = "cannot replace " + file.string() + ": " + why();
        ::unlink(tmp.c_str());
        return false;
    }
    if (!sync_folder(folder)) {
        error = "cannot flush the folder of " + file.string() + ": " + why();
        return false;
    }
    return true;
}

void remove_abandoned_temporaries(const fs::path& file) {
    const std::string prefix = file.filename().string() + ".tmp";
    const fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
    // Taken from the file system's own clock so that it can be compared with last_write_time().
    const auto old = fs::file_time_type::clock::now() - std::chrono::minutes(1);
    std::error_code ec;
    // A folder that cannot be opened, or an error while stepping on, ends the loop quietly.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.compare(0, prefix.size(), prefix) != 0) continue;
        // For "save.json" this accepts "save.json.tmp" and "save.json.tmp-12-0", but not
        // "save.json.tmpl".
        if (name.size() != prefix.size() && name[prefix.size()] != '-') continue;
        std::error_code e;
        if (!it->is_regular_file(e) || e) continue;
        auto when = fs::last_write_time(it->path(), e);
        if (!e && when < old) fs::remove(it->path(), e);
    }
}

}  // namespace engine
