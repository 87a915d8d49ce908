// The quick reading of the build's manifests: a single pass over text as plain as the build writes.
#include "platform/quick_manifest.hpp"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/platform.hpp"

namespace platform {

namespace {

// A JSON number as the full reading would keep it: whole (no fraction, no exponent) or not.
struct Number {
    double value = 0;
    bool whole = false;
};

// Walks JSON text. Every step returns false at anything the quick reading leaves to the full one.
class PlainJson {
public:
    explicit PlainJson(std::string_view text) : p_(text.data()), end_(text.data() + text.size()) {}

    bool at_end() {
        skip_space();
        return p_ == end_;
    }

    // An object; `member(key)` reads each member's value and says whether it could.
    template <class Member>
    bool object(Member&& member) {
        if (!take('{')) return false;
        if (take('}')) return true;
        do {
            std::string_view key;
            if (!string(key) || !take(':') || !member(key)) return false;
        } while (take(','));
        return take('}');
    }

    // Strings of printable ASCII without escapes: the full reading checks the rest (UTF-8, escapes).
    bool string(std::string_view& out) {
        if (!take('"')) return false;
        const char* start = p_;
        while (p_ != end_ && *p_ != '"') {
            const auto c = static_cast<unsigned char>(*p_);
            if (c < 0x20 || c > 0x7e || c == '\\') return false;
            ++p_;
        }
        if (p_ == end_) return false;
        out = std::string_view(start, std::size_t(p_ - start));
        ++p_;
        return true;
    }

    // JSON's number grammar. Whole numbers of at most nine digits are kept exactly; longer ones,
    // which the full reading may keep as a float, are left to it.
    bool number(Number& out) {
        skip_space();
        const char* start = p_;
        if (p_ != end_ && *p_ == '-') ++p_;
        const char* digits = p_;
        if (p_ == end_ || !is_digit(*p_)) return false;
        if (*p_ == '0') ++p_;
        else
            while (p_ != end_ && is_digit(*p_)) ++p_;
        const std::ptrdiff_t whole_digits = p_ - digits;
        bool whole = true, exponent = false;
        const char* fraction = p_;
        if (p_ != end_ && *p_ == '.') {
            whole = false;
            fraction = p_ + 1;
            if (!digits_follow()) return false;
        }
        const std::ptrdiff_t fraction_digits = whole ? 0 : p_ - fraction;
        if (p_ != end_ && (*p_ == 'e' || *p_ == 'E')) {
            whole = false;
            exponent = true;
            if (p_ + 1 != end_ && (p_[1] == '+' || p_[1] == '-')) ++p_;
            if (!digits_follow()) return false;
        }
        out.whole = whole;
        if (whole) {
            if (whole_digits > 9) return false;
            long value = 0;
            for (const char* d = digits; d != p_; ++d) value = value * 10 + (*d - '0');
            out.value = double(*start == '-' ? -value : value);
            return true;
        }
        // A short decimal (a pivot's 0.5) is its digits over a power of ten, both exact in a double,
        // and one division rounds correctly, as the full reading's strtod does.
        if (!exponent && whole_digits + fraction_digits <= 15) {
            static constexpr double kTens[] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
            std::int64_t digits_value = 0;
            for (const char* d = digits; d != p_; ++d)
                if (*d != '.') digits_value = digits_value * 10 + (*d - '0');
            out.value = double(digits_value) / kTens[fraction_digits];
            if (*start == '-') out.value = -out.value;
            return true;
        }
        // Correctly rounded, as the full reading's strtod is; a number beyond a double is its to tell.
        auto [end, error] = std::from_chars(start, p_, out.value);
        return error == std::errc() && end == p_ && std::isfinite(out.value);
    }

    // An array of exactly `n` numbers.
    bool numbers(Number* out, int n) {
        if (!take('[')) return false;
        for (int i = 0; i < n; ++i)
            if ((i > 0 && !take(',')) || !number(out[i])) return false;
        return take(']');
    }

    bool boolean(bool& out) {
        skip_space();
        if (word("true")) out = true;
        else if (word("false")) out = false;
        else return false;
        return true;
    }

    // Any value, passed over; deeper than any manifest is left to the full reading.
    bool skip(int depth = 0) {
        if (depth > 16) return false;
        skip_space();
        if (p_ == end_) return false;
        std::string_view s;
        Number n;
        switch (*p_) {
            case '"': return string(s);
            case '{': return object([&](std::string_view) { return skip(depth + 1); });
            case '[':
                ++p_;
                if (take(']')) return true;
                do
                    if (!skip(depth + 1)) return false;
                while (take(','));
                return take(']');
            case 't': return word("true");
            case 'f': return word("false");
            case 'n': return word("null");
            default: return number(n);
        }
    }

private:
    static bool is_digit(char c) { return c >= '0' && c <= '9'; }
    // JSON's white space.
    void skip_space() {
        while (p_ != end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
    }
    bool take(char c) {
        skip_space();
        if (p_ == end_ || *p_ != c) return false;
        ++p_;
        return true;
    }
    bool digits_follow() {
        ++p_;
        if (p_ == end_ || !is_digit(*p_)) return false;
        while (p_ != end_ && is_digit(*p_)) ++p_;
        return true;
    }
    bool word(std::string_view w) {
        if (std::size_t(end_ - p_) < w.size() || std::string_view(p_, w.size()) != w) return false;
        p_ += w.size();
        return true;
    }

    const char* p_;
    const char* end_;
};

// A member seen twice is left to the full reading, which keeps one of them.
bool first_time(bool& seen) {
    if (seen) return false;
    seen = true;
    return true;
}

bool whole_int(const Number& n, int& out) {
    if (!n.whole) return false;
    out = int(n.value);
    return true;
}

// One picture's object: the same checks as the full reading, each failure left to it to tell.
bool read_picture(PlainJson& in, Picture& p, std::string_view& file_name) {
    bool file = false, width = false, height = false, rect = false, pixels = false, pivot = false, opaque = false;
    int rect_xywh[4] = {}, size[2] = {}, pixel_size[2] = {};
    bool ok = in.object([&](std::string_view key) {
        Number n[4];
        if (key == "file") return first_time(file) && in.string(file_name);
        if (key == "width") return first_time(width) && in.number(n[0]) && whole_int(n[0], size[0]);
        if (key == "height") return first_time(height) && in.number(n[0]) && whole_int(n[0], size[1]);
        if (key == "rect")
            return first_time(rect) && in.numbers(n, 4) && whole_int(n[0], rect_xywh[0]) && whole_int(n[1], rect_xywh[1]) &&
                   whole_int(n[2], rect_xywh[2]) && whole_int(n[3], rect_xywh[3]);
        if (key == "pixels")
            return first_time(pixels) && in.numbers(n, 2) && whole_int(n[0], pixel_size[0]) && whole_int(n[1], pixel_size[1]);
        if (key == "pivot") {
            if (!first_time(pivot) || !in.numbers(n, 2)) return false;
            p.pivot_x = float(n[0].value);
            p.pivot_y = float(n[1].value);
            return std::isfinite(p.pivot_x) && std::isfinite(p.pivot_y);
        }
        if (key == "opaque") return first_time(opaque) && in.boolean(p.opaque);
        return in.skip();
    });
    if (!ok || !file) return false;
    if (rect) {
        p.x = rect_xywh[0], p.y = rect_xywh[1], p.width = rect_xywh[2], p.height = rect_xywh[3];
    } else {
        if (!width || !height) return false;
        p.width = size[0], p.height = size[1];
    }
    p.region_width = pixels ? pixel_size[0] : p.width;
    p.region_height = pixels ? pixel_size[1] : p.height;
    return p.width > 0 && p.height > 0 && p.region_width > 0 && p.region_height > 0;
}

// A file in the manifest's folder, as `dir / name` makes it for a relative name (an absolute or
// empty name is left to the full reading); `folder` is the folder's path with its separator.
bool in_folder(const std::string& folder, std::string_view name, std::string& file) {
    if (name.empty() || name.front() == '/') return false;
    file.reserve(folder.size() + name.size());
    file.assign(folder).append(name);
    return true;
}

std::string with_separator(const std::filesystem::path& dir) {
    std::string folder = dir.native();
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder;
}

// Names as the full reading's object keeps them: in order, each once.
template <class Entry>
bool in_order(const std::vector<Entry>& found, std::string_view name) {
    return found.empty() || std::string_view(found.back().name) < name;
}

}  // namespace

bool read_pictures_quickly(std::string_view text, const std::filesystem::path& dir, bool sets_ppu, Assets& assets) {
    PlainJson in(text);
    const std::string folder = with_separator(dir);
    bool ppu_seen = false, pictures_seen = false;
    float ppu = 0;
    // Read straight into the list, and taken back if the manifest is not plain after all.
    std::vector<Picture>& pictures = assets.pictures;
    const std::size_t before = pictures.size();
    pictures.reserve(before + text.size() / 96);  // the build writes a picture a line of 100 to 120 bytes
    bool ok = in.object([&](std::string_view key) {
        if (key == "ppu") {
            if (!first_time(ppu_seen)) return false;
            if (!sets_ppu) return in.skip();
            Number n;
            if (!in.number(n)) return false;
            ppu = float(n.value);
            return std::isfinite(ppu) && ppu > 0;
        }
        if (key != "pictures") return in.skip();
        return first_time(pictures_seen) && in.object([&](std::string_view name) {
                   if (pictures.size() > before && !(std::string_view(pictures.back().name) < name)) return false;
                   Picture& p = pictures.emplace_back();
                   p.name = name;
                   std::string_view file_name;
                   return read_picture(in, p, file_name) && in_folder(folder, file_name, p.file);
               });
    });
    if (!ok || !pictures_seen || !in.at_end()) {
        pictures.resize(before);
        return false;
    }
    if (sets_ppu) {
        if (ppu_seen) assets.ppu = ppu;
        assets.art_read = true;
    }
    assets.picture_index.reserve(assets.picture_index.size() + pictures.size() - before);
    for (std::size_t i = before; i < pictures.size(); ++i) assets.picture_index[pictures[i].name] = int(i);
    return true;
}

bool read_sounds_quickly(std::string_view text, const std::filesystem::path& dir, Assets& assets) {
    PlainJson in(text);
    const std::string folder = with_separator(dir);
    bool sounds_seen = false;
    std::vector<Sound> found;
    bool ok = in.object([&](std::string_view key) {
        if (key != "sounds") return in.skip();
        return first_time(sounds_seen) && in.object([&](std::string_view name) {
                   if (!in_order(found, name)) return false;
                   Sound s;
                   s.name = std::string(name);
                   bool file = false, seconds = false, loopable = false;
                   std::string_view file_name;
                   bool read = in.object([&](std::string_view k) {
                       Number n;
                       if (k == "file") return first_time(file) && in.string(file_name);
                       if (k == "seconds") {
                           if (!first_time(seconds) || !in.number(n)) return false;
                           s.seconds = float(n.value);
                           return s.seconds > 0 && std::isfinite(s.seconds);
                       }
                       if (k == "loopable") return first_time(loopable) && in.boolean(s.loopable);
                       return in.skip();
                   });
                   if (!read || !file || !seconds || !in_folder(folder, file_name, s.file)) return false;
                   found.push_back(std::move(s));
                   return true;
               });
    });
    if (!ok || !sounds_seen || !in.at_end()) return false;
    assets.sounds.reserve(assets.sounds.size() + found.size());
    assets.sound_index.reserve(assets.sound_index.size() + found.size());
    for (Sound& s : found) {
        assets.sound_index[s.name] = int(assets.sounds.size());
        assets.sounds.push_back(std::move(s));
    }
    return true;
}

}  // namespace platform
