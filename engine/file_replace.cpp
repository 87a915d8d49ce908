// Crash-safe replacement of a file. Each write has a temporary file of its own beside the file
// ("<file>.tmp-<process>-<random>"), so two games writing the same file never share one.
#include "engine/file_replace.hpp"

#include <sys/stat.h>

#include "engine/temporary_file.hpp"

namespace engine {

namespace {

namespace fs = std::filesystem;

std::string temporary_prefix(const fs::path& file) { return file.filename().string() + ".tmp-"; }

}  // namespace

bool replace_file(const fs::path& file, std::string_view text, std::string& error) {
    struct stat st {};
    if (::stat(file.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        error = "cannot replace " + file.string() + ": it is not a regular file";
        return false;
    }
    std::error_code ec;
    const fs::path folder = file.parent_path();
    if (!folder.empty()) fs::create_directories(folder, ec);
    std::optional<TemporaryFile> tmp = TemporaryFile::create(folder, temporary_prefix(file), "", error);
    if (!tmp || !tmp->write_all(text, error) || !tmp->put_in_place(file, error)) return false;
    // In place, but the folder could not be flushed: a power loss may bring the old file back.
    return error.empty();
}

void remove_abandoned_replacements(const fs::path& file) {
    const std::string prefix = file.filename().string() + ".tmp";
    remove_abandoned_temporaries(file.parent_path(), [&prefix](std::string_view name) {
        // "<file>.tmp" as the first versions named it, and "<file>.tmp-..." since.
        return name.starts_with(prefix) && (name.size() == prefix.size() || name[prefix.size()] == '-');
    });
}

}  // namespace engine
