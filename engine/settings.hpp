// Persistent integer settings under text keys; a missing key reads 0.
//
// The file is replaced whole on every write (engine/file_replace.hpp), so a crash, a kill or a
// power loss in the middle of a write leaves the old file. A write re-reads the file under a lock
// and changes only the keys this game stored, so two games sharing the file never undo each
// other's settings. A corrupt or truncated file reads as
// no keys, is reported once in the log, and is repaired by the next write. Something that is not
// a file at the path (a folder, a pipe) is reported and left alone: the settings live in memory.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace engine {

class Settings {
public:
    using Reporter = std::function<void(const std::string& message)>;

    // An empty path keeps the settings in memory only.
    explicit Settings(std::filesystem::path file = {}, Reporter report = {});

    int get_int(std::string_view key) const;
    // Stores at once: the file as it is on the disk now, with this key (and any this game could
    // not store before) changed. Returns false (and reports) when the file cannot be written; the
    // value is still kept for this run and stored with the next write that succeeds. An empty key
    // is refused.
    bool set_int(std::string_view key, int value);
    bool has_key(std::string_view key) const;
    const std::filesystem::path& file() const { return file_; }

    // The text form of the file, and its reading; exposed for tests.
    static std::string serialize(const std::map<std::string, int, std::less<>>& values);
    // Lines with an empty key are left out and counted in `unnamed`.
    static bool parse(std::string_view text, std::map<std::string, int, std::less<>>& out, int* unnamed = nullptr);

private:
    using Values = std::map<std::string, int, std::less<>>;
    void load();
    // What the file holds now: false when it is missing, damaged or cannot be read.
    bool read_current(Values& values) const;
    bool save(std::string& error);

    std::filesystem::path file_;
    Reporter report_;
    Values values_;
    Values unsaved_;  // stored in this run but not yet on the disk
    std::string unusable_;  // what is wrong with the path, when it is not a file
};

}  // namespace engine
