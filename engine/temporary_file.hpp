// A file written beside the file it will become, so that a crash, a kill, a full disk or a power
// loss never leaves half of it under the real name. It is made new (never an existing file,
// never through a link someone planted), held with an advisory lock for as long as this game has
// it open, so that another game's clean-up leaves it alone, and renamed into place only after
// every byte is written and flushed to the disk. One left by a killed game is held by no one:
// remove_abandoned_temporaries() clears it away.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace engine {

class TemporaryFile {
public:
    // A new file in `folder` named `<prefix><a name of its own><suffix>`; nothing, with the reason
    // in `error`, when it cannot be made.
    static std::optional<TemporaryFile> create(const std::filesystem::path& folder, std::string_view prefix,
                                               std::string_view suffix, std::string& error);
    TemporaryFile(TemporaryFile&& other) noexcept;
    TemporaryFile& operator=(TemporaryFile&& other) noexcept;
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    // Gone from the disk unless it was put in place.
    ~TemporaryFile();

    const std::filesystem::path& path() const { return path_; }

    // Writes every byte and flushes them to the disk; false, with the reason, when any of that
    // fails (a full disk, a file grown past the process's limit, an input-output error). It
    // touches nothing but this file, so any thread may call it.
    bool write_all(std::span<const unsigned char> bytes, std::string& error);
    bool write_all(std::string_view text, std::string& error);
    // Renames the written file over `target` and flushes the folder, so that the rename itself is
    // kept. Only a file whose bytes were all written and flushed is ever put in place.
    // True once renamed; `error` then says if the folder could not be flushed.
    bool put_in_place(const std::filesystem::path& target, std::string& error);
    // The same, but never over a file already there: false, with `taken` set, when `target` is.
    bool put_in_place_as_new(const std::filesystem::path& target, bool& taken, std::string& error);

private:
    TemporaryFile(int fd, std::filesystem::path path) : fd_(fd), path_(std::move(path)) {}
    void discard();
    bool placed(const std::filesystem::path& target, std::string& error);

    int fd_ = -1;
    std::filesystem::path path_;
    bool written_ = false;
};

// Removes the temporary files in `folder` whose names `is_temporary` accepts and that no running
// game holds: a game holds its temporary file locked from the moment it is made until it is put
// in place. Where the disk cannot lock files, only those older than a minute are removed.
void remove_abandoned_temporaries(const std::filesystem::path& folder,
                                  const std::function<bool(std::string_view name)>& is_temporary);

// Flushes a folder's entries to the disk; true where the file system cannot (its renames are kept
// by other means).
bool flush_folder(const std::filesystem::path& folder);

}  // namespace engine
