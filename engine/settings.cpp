// The settings file: a header line, one "key=value" line per setting (keys percent-encoded),
// and an end line, so that a truncated file is told apart from a short one.
#include "engine/settings.hpp"

#include <charconv>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

namespace engine {

namespace {

constexpr std::string_view kHeader = "slime-settings 1";
constexpr std::string_view kEnd = "end";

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

// Writes the whole file beside the target, flushes it to the disk and renames it over the
// target, so that the target is always either the old file or the new one.
bool write_atomically(const std::filesystem::path& file, const std::string& text, std::string& error) {
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    std::filesystem::path tmp = file;
    tmp += ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = "cannot write " + tmp.string();
        return false;
    }
    std::size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n <= 0) {
            ::close(fd);
            error = "cannot write " + tmp.string();
            return false;
        }
        done += std::size_t(n);
    }
    bool synced = ::fsync(fd) == 0;
    ::close(fd);
    if (!synced) {
        error = "cannot flush " + tmp.string();
        return false;
    }
    std::filesystem::rename(tmp, file, ec);
    if (ec) {
        error = "cannot replace " + file.string() + ": " + ec.message();
        return false;
    }
    return true;
}

}  // namespace

Settings::Settings(std::filesystem::path file, Reporter report) : file_(std::move(file)), report_(std::move(report)) {
    if (!file_.empty()) load();
}

void Settings::load() {
    std::ifstream in(file_, std::ios::binary);
    if (!in) return;  // no file yet: every key reads 0
    std::stringstream buf;
    buf << in.rdbuf();
    std::map<std::string, int, std::less<>> values;
    if (parse(buf.str(), values)) {
        values_ = std::move(values);
    } else if (report_) {
        report_("The settings file " + file_.string() + " is damaged; starting from defaults");
    }
}

int Settings::get_int(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? 0 : it->second;
}

bool Settings::has_key(std::string_view key) const { return values_.find(key) != values_.end(); }

bool Settings::set_int(std::string_view key, int value) {
    values_[std::string(key)] = value;
    if (file_.empty()) return true;
    std::string error;
    if (write_atomically(file_, serialize(values_), error)) return true;
    if (report_) report_("Settings not saved: " + error);
    return false;
}

std::string Settings::serialize(const std::map<std::string, int, std::less<>>& values) {
    std::string out(kHeader);
    out += '\n';
    for (auto& [k, v] : values) out += encode_key(k) + "=" + std::to_string(v) + "\n";
    out += kEnd;
    out += '\n';
    return out;
}

bool Settings::parse(std::string_view text, std::map<std::string, int, std::less<>>& out) {
    out.clear();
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
        if (eq == std::string_view::npos || eq == 0) return false;
        if (!decode_key(line.substr(0, eq), key)) return false;
        std::string_view num = line.substr(eq + 1);
        int v = 0;
        auto [p, ec] = std::from_chars(num.data(), num.data() + num.size(), v);
        if (ec != std::errc() || p != num.data() + num.size()) return false;
        out[key] = v;
    }
    if (!ended) {
        out.clear();
        return false;
    }
    return true;
}

}  // namespace engine
