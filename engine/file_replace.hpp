// Replacing a small file whole so that neither a crash, a kill nor a power loss leaves it half
// written: the new text goes to a temporary file of its own beside it (engine/temporary_file.hpp),
// is flushed to the disk, renamed over the file, and the folder is flushed so that the rename
// itself is kept.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// False with `error` saying what failed; the old file is then left as it was. A folder, pipe
// or device at `file` is never replaced.
bool replace_file(const std::filesystem::path& file, std::string_view text, std::string& error);

// Removes the temporary files that killed writes left beside `file` ("<file>.tmp-..."): every one
// that no running game holds.
void remove_abandoned_replacements(const std::filesystem::path& file);

}  // namespace engine
