// The settings file: a header line, one "key=value" line per setting (keys percent-encoded),
// and an end line, so that a truncated file is told apart from a short one.
#include "engine/settings.hpp"

#include <charconv>
#include <chrono>
#include <cstdio>

#include "engine/file_lock.hpp"
#include "engine/file_read.hpp"
#include "engine/file_replace.hpp"

namespace engine {

namespace {

constexpr std::string_view kHeader = "slime-settings 1";
constexpr std::string_view kEnd = "end";
// A few dozen settings take a few hundred bytes; anything near this is not a settings file.
constexpr std::size_t kMaxFileBytes = 64 * 1024;
// A write holds the lock for a few milliseconds; a game that holds it longer is stuck, and this
// one writes without it rather than wait on it.
constexpr std::chrono::milliseconds kLockPatience{1000};

std::string encode_key(std::string_view key) {
    std::string out;
    for (unsigned char c : key) {
        if (c == '%' || c == '=' || c < 0x20 || c == 0x7f) {
            char buf[4];
            std::snprintf(buf, sizeof buf, "%%%02X", c);
            out += buf;
        } else {
            out += char(c);
        }
    }
    return out;
}

bool decode_key(std::string_view text, std::string& out) {
    out.clear();
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        if (i + 2 >= text.size()) return false;
        unsigned v = 0;
        auto [p, ec] = std::from_chars(text.data() + i + 1, text.data() + i + 3, v, 16);
        if (ec != std::errc() || p != text.data() + i + 3) return false;
        out += char(v);
        i += 2;
    }
    return true;
}

}  // namespace

Settings::Settings(std::filesystem::path file, Reporter report) : file_(std::move(file)), report_(std::move(report)) {
    if (!file_.empty()) load();
}

void Settings::load() {
    remove_abandoned_replacements(file_);
    FileRead file = read_regular_file(file_, kMaxFileBytes);
    if (file.outcome == FileRead::Outcome::missing) return;  // no file yet: every key reads 0
    auto say = [&](const std::string& what) {
        if (report_) report_("The settings file " + file_.string() + " " + what);
    };
    if (file.outcome == FileRead::Outcome::refused) {
        // Left alone: what cannot be read here may be someone's file all the same.
        unusable_ = file.problem;
        say(file.problem + "; starting from defaults");
        return;
    }
    if (file.outcome == FileRead::Outcome::too_large) {
        say(file.problem + ", so it is damaged; starting from defaults");
        return;
    }
    Values values;
    int unnamed = 0;
    if (!parse(file.text, values, &unnamed)) {
        say("is damaged; starting from defaults");
        return;
    }
    values_ = std::move(values);
    if (unnamed > 0) say("holds a setting without a name; it is left out");
}

int Settings::get_int(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? 0 : it->second;
}

bool Settings::has_key(std::string_view key) const { return values_.find(key) != values_.end(); }

bool Settings::set_int(std::string_view key, int value) {
    // An empty key would be written as "=1", which no reader can take for a setting.
    if (key.empty()) {
        if (report_) report_("Settings not saved: a setting needs a name");
        return false;
    }
    values_[std::string(key)] = value;
    if (file_.empty()) return true;
    unsaved_[std::string(key)] = value;
    std::string error;
    if (!unusable_.empty()) error = file_.string() + " " + unusable_;
    else if (save(error)) return true;
    if (report_) report_("Settings not saved: " + error);
    return false;
}

bool Settings::read_current(Values& values) const {
    FileRead file = read_regular_file(file_, kMaxFileBytes);
    return file.outcome == FileRead::Outcome::read && parse(file.text, values);
}

// Another game may have stored keys since this one read the file: they are read again under the
// lock, and only this game's own changes go over them.
bool Settings::save(std::string& error) {
    std::error_code ec;
    if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);
    std::filesystem::path lock_file = file_;
    lock_file += ".lock";
    std::optional<FileLock> lock = FileLock::take(lock_file, kLockPatience);
    Values merged;
    // A missing or damaged file is written afresh from what this game knows.
    if (!read_current(merged)) merged = values_;
    for (auto& [k, v] : unsaved_) merged[k] = v;
    if (!replace_file(file_, serialize(merged), error)) return false;
    values_ = std::move(merged);
    unsaved_.clear();
    return true;
}

std::string Settings::serialize(const std::map<std::string, int, std::less<>>& values) {
    std::string out(kHeader);
    out += '\n';
    for (auto& [k, v] : values) out += encode_key(k) + "=" + std::to_string(v) + "\n";
    out += kEnd;
    out += '\n';
    return out;
}

bool Settings::parse(std::string_view text, std::map<std::string, int, std::less<>>& out, int* unnamed) {
    out.clear();
    if (unnamed) *unnamed = 0;
    std::size_t pos = 0;
    bool header = false, ended = false;
    std::string key;
    while (pos < text.size()) {
        std::size_t nl = text.find('\n', pos);
        if (nl == std::string_view::npos) return false;  // a line cut short
        std::string_view line = text.substr(pos, nl - pos);
        pos = nl + 1;
        if (ended) return false;  // nothing may follow the end line
        if (!header) {
            if (line != kHeader) return false;
            header = true;
            continue;
        }
        if (line == kEnd) {
            ended = true;
            continue;
        }
        std::size_t eq = line.rfind('=');
        if (eq == std::string_view::npos) return false;
        if (!decode_key(line.substr(0, eq), key)) return false;
        std::string_view num = line.substr(eq + 1);
        int v = 0;
        auto [p, ec] = std::from_chars(num.data(), num.data() + num.size(), v);
        if (ec != std::errc() || p != num.data() + num.size()) return false;
        // Earlier versions wrote a value stored under an empty key as "=1"; the rest of such a file is sound.
        if (key.empty()) {
            if (unnamed) ++*unnamed;
            continue;
        }
        out[key] = v;
    }
    if (!ended) {
        out.clear();
        return false;
    }
    return true;
}

}  // namespace engine
