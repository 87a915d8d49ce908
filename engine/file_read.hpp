// Reading a whole file from outside the game (settings, input scripts, scene files) without
// letting it hang or swamp the game: only a regular file is read, and only up to a size limit.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace engine {

struct FileRead {
    // refused: something that is not a regular file is there, or the file cannot be read.
    enum class Outcome { read, missing, too_large, refused };
    Outcome outcome = Outcome::missing;
    std::string text;     // the whole file, when read
    std::string problem;  // when not read: what is wrong, to follow the file's name ("is a folder, not a file")
};

// A named pipe, a device or a folder at `file` is refused at once (opening never waits for a
// writer), and so is a file of more than `max_bytes`.
FileRead read_regular_file(const std::filesystem::path& file, std::size_t max_bytes);

// "64 KiB", "10 MiB", "300 bytes": a size limit as messages give it.
std::string size_in_words(std::size_t bytes);

}  // namespace engine
