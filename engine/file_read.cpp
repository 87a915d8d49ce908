// Bounded reading of regular files.
#include "engine/file_read.hpp"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {

// Opens a path without waiting, asks the open descriptor what it is, and reads it in chunks if it
// is a regular file within the limit. Type and size are taken from the descriptor and not from the
// path, so the file examined is the one read even if the path is replaced meanwhile. The helpers
// here turn each failure into a FileRead with its outcome and a problem text.
const char* kind_of(mode_t mode) {
    if (S_ISDIR(mode)) return "is a folder, not a file";
    if (S_ISFIFO(mode)) return "is a named pipe, not a file";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "is a device, not a file";
    if (S_ISSOCK(mode)) return "is a socket, not a file";
    return "is not a regular file";
}

FileRead refused(std::string problem) {
    FileRead r;
    r.outcome = FileRead::Outcome::refused;
    r.problem = std::move(problem);
    return r;
}

FileRead too_large(std::size_t max_bytes) {
    FileRead r;
    r.outcome = FileRead::Outcome::too_large;
    r.problem = "is larger than " + size_in_words(max_bytes);
    return r;
}

// Words errno as it stands, so call it directly after the system call that failed.
FileRead unreadable() { return refused(std::string("cannot be read: ") + std::strerror(errno)); }

}  // namespace

// Uses a larger unit only when it divides evenly: 2048 gives "2 KiB", but 1536 stays "1536 bytes".
std::string size_in_words(std::size_t bytes) {
    if (bytes >= (1u << 20) && bytes % (1u << 20) == 0) return std::to_string(bytes >> 20) + " MiB";
    if (bytes >= (1u << 10) && bytes % (1u << 10) == 0) return std::to_string(bytes >> 10) + " KiB";
    return std::to_string(bytes) + " bytes";
}

FileRead read_regular_file(const std::filesystem::path& file, std::size_t max_bytes) {
    // O_NONBLOCK: opening a named pipe for reading would otherwise wait for a writer forever.
    int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    // Only a path that does not exist counts as missing, which is FileRead's default outcome.
    if (fd < 0) return errno == ENOENT ? FileRead{} : unreadable();
    // Closes the descriptor on every return below, after the result has been built, so closing
    // cannot disturb the errno that unreadable() reads.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0) return unreadable();
    if (!S_ISREG(st.st_mode)) return refused(kind_of(st.st_mode));
    // A file of exactly `max_bytes` is still accepted.
    if (std::size_t(st.st_size) > max_bytes) return too_large(max_bytes);

    FileRead r;
    r.outcome = FileRead::Outcome::read;
    r.text.reserve(std::size_t(st.st_size));
    char chunk[16384];
    for (;;) {
        ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return unreadable();
        if (n == 0) break;
        // The file may have grown since it was measured.
        if (r.text.size() + std::size_t(n) > max_bytes) return too_large(max_bytes);
        r.text.append(chunk, std::size_t(n));
    }
    return r;
}

}  // namespace engine
