// The photo folder: naming, listing, checking, keeping and throwing away the child's photos.
#include "platform/photo_folder.hpp"

#include <fcntl.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <fstream>

namespace platform {

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kLargestPhoto = 32u << 20;  // bytes; anything bigger is not one of ours
constexpr int kLargestSide = 8192;
constexpr std::array<unsigned char, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

std::uint32_t big_endian(const unsigned char* p) {
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | std::uint32_t(p[3]);
}

// Flushes a file (or a folder's entries) to the disk.
bool flush_to_disk(const fs::path& path) {
    int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// "slime-YYYYMMDD-HHMMSS-mmm.png" of a moment, in UTC.
std::string name_of(std::chrono::system_clock::time_point t) {
    using namespace std::chrono;
    auto ms = duration_cast<milliseconds>(t.time_since_epoch()).count();
    if (ms < 0) ms = 0;
    std::time_t secs = std::time_t(ms / 1000);
    std::tm utc{};
    gmtime_r(&secs, &utc);
    char buf[96];  // room for any year the clock could give
    std::snprintf(buf, sizeof buf, "slime-%04d%02d%02d-%02d%02d%02d-%03d.png", utc.tm_year + 1900, utc.tm_mon + 1,
                  utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, int(ms % 1000));
    return buf;
}

// The moment a photo's name gives, in milliseconds since 1970.
std::int64_t moment_of(const std::string& name) {
    std::tm utc{};
    int ms = 0;
    if (std::sscanf(name.c_str(), "slime-%4d%2d%2d-%2d%2d%2d-%3d.png", &utc.tm_year, &utc.tm_mon, &utc.tm_mday,
                    &utc.tm_hour, &utc.tm_min, &utc.tm_sec, &ms) != 7)
        return 0;
    utc.tm_year -= 1900;
    utc.tm_mon -= 1;
    return std::int64_t(timegm(&utc)) * 1000 + ms;
}

}  // namespace

bool is_photo_name(const std::string& name) {
    static constexpr char kShape[] = "slime-00000000-000000-000.png";
    if (name.size() != sizeof kShape - 1) return false;
    for (std::size_t i = 0; i < name.size(); ++i) {
        bool digit = kShape[i] == '0';
        if (digit ? !(name[i] >= '0' && name[i] <= '9') : name[i] != kShape[i]) return false;
    }
    return true;
}

bool whole_png(const fs::path& file, std::string& why) {
    std::error_code ec;
    auto size = fs::file_size(file, ec);
    if (ec) return why = "it cannot be read (" + ec.message() + ")", false;
    if (size > kLargestPhoto) return why = "it is far too large for a photo", false;
    std::ifstream in(file, std::ios::binary);
    std::vector<unsigned char> bytes(size);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(size)))
        return why = "it cannot be read", false;
    if (size < kSignature.size() || !std::equal(kSignature.begin(), kSignature.end(), bytes.begin()))
        return why = "it is not a PNG picture", false;
    std::size_t at = kSignature.size();
    bool first = true;
    while (at + 12 <= size) {
        std::uint32_t length = big_endian(&bytes[at]);
        if (length > size - at - 12) return why = "it is cut short", false;
        const unsigned char* type = &bytes[at + 4];
        std::uint32_t crc = std::uint32_t(crc32(0L, type, uInt(4 + length)));
        if (crc != big_endian(type + 4 + length)) return why = "it is damaged (a checksum does not hold)", false;
        std::string name(reinterpret_cast<const char*>(type), 4);
        if (first) {
            if (name != "IHDR" || length != 13) return why = "it has no picture header", false;
            std::uint32_t w = big_endian(type + 4), h = big_endian(type + 8);
            if (w < 1 || h < 1 || w > kLargestSide || h > kLargestSide) return why = "its size is not a photo's", false;
            first = false;
        }
        at += 12 + length;
        if (name == "IEND") {
            if (at != size) return why = "it goes on after its end", false;
            return true;
        }
    }
    return why = "it is cut short", false;
}

PhotoFolder::PhotoFolder(fs::path folder, Reporter report, Clock now) : report_(std::move(report)), now_(std::move(now)) {
    use_folder(std::move(folder));
    if (!now_) now_ = [] { return std::chrono::system_clock::now(); };
}

PhotoFolder::PhotoFolder(FolderMaker make_folder, Reporter report, Clock now)
    : make_folder_(std::move(make_folder)), report_(std::move(report)), now_(std::move(now)) {
    if (!now_) now_ = [] { return std::chrono::system_clock::now(); };
}

void PhotoFolder::use_folder(fs::path folder) {
    folder_ = folder.lexically_normal();
    // "photos/" and "photos" are the same folder: photos' paths are compared with it.
    if (!folder_.has_filename() && folder_.has_parent_path()) folder_ = folder_.parent_path();
}

void PhotoFolder::report(const std::string& message) {
    if (report_) report_(message);
}

void PhotoFolder::take(engine::CanvasRect part) {
    if (!(part.width >= 1 && part.height >= 1)) {
        report("a photo of nothing was asked for; none is taken");
        return;
    }
    request_ = part;
}

std::optional<engine::CanvasRect> PhotoFolder::take_request() {
    std::optional<engine::CanvasRect> r = request_;
    request_.reset();
    return r;
}

// The whole photos in the folder, newest first; what is not whole is left out and logged once,
// and a temporary file left by a photo that was never finished is cleared away (not one still
// being written).
std::vector<std::string> PhotoFolder::photo_names() {
    std::vector<std::string> names;
    if (folder_.empty()) return names;  // not made yet: no photos
    std::error_code ec;
    fs::directory_iterator it(folder_, ec), end;
    if (ec) return names;  // no folder yet: no photos
    for (; it != end; it.increment(ec)) {
        if (ec) break;
        std::string name = it->path().filename().string();
        if (name.size() > 5 && name.front() == '.' && name.ends_with(".part") && is_photo_name(name.substr(1, name.size() - 6))) {
            if (!writing_.count(name.substr(1, name.size() - 6))) fs::remove(it->path(), ec);
            continue;
        }
        if (!is_photo_name(name)) continue;
        std::string why;
        if (!whole_png(it->path(), why)) {
            if (reported_.insert(name).second) report("the photo " + it->path().string() + " is left out: " + why);
            continue;
        }
        names.push_back(name);
    }
    std::sort(names.begin(), names.end(), std::greater<>());
    return names;
}

std::vector<std::string> PhotoFolder::photos() {
    std::vector<std::string> files;
    for (const std::string& name : photo_names()) files.push_back((folder_ / name).string());
    return files;
}

bool PhotoFolder::remove(const std::string& photo) {
    fs::path p(photo);
    if (folder_.empty()) {
        report("\"" + photo + "\" is not one of the photos; it is left alone");
        return false;
    }
    // Only the game's own photos in its own folder are ever thrown away.
    if (p.parent_path() != folder_ || !is_photo_name(p.filename().string())) {
        report("\"" + photo + "\" is not one of the photos; it is left alone");
        return false;
    }
    std::error_code ec;
    if (!fs::remove(p, ec)) {
        report("the photo " + photo + " cannot be thrown away" + (ec ? " (" + ec.message() + ")" : std::string(" (it is not there)")));
        return false;
    }
    flush_to_disk(folder_);
    return true;
}

std::string PhotoFolder::next_name(const std::vector<std::string>& names) {
    // Never older than the newest photo there nor than one still being written, so that a clock
    // set back keeps the order and no two photos share a name.
    using namespace std::chrono;
    std::int64_t t = duration_cast<milliseconds>(now_().time_since_epoch()).count();
    std::int64_t newest = last_given_;
    for (const std::string& n : names) newest = std::max(newest, moment_of(n));
    if (newest > 0 && t <= newest) t = newest + 1;
    last_given_ = t;
    return name_of(system_clock::time_point(milliseconds(t)));
}

std::optional<PhotoFolder::Pending> PhotoFolder::begin_photo() {
    if (folder_.empty() && make_folder_) {
        std::string why;
        fs::path made = make_folder_(why);
        make_folder_ = nullptr;
        if (made.empty()) {
            report("the photo cannot be kept: " + why);
            return std::nullopt;
        }
        use_folder(made);
    }
    if (folder_.empty()) return std::nullopt;  // the maker failed before, and said so
    std::error_code ec;
    fs::create_directories(folder_, ec);
    if (ec) {
        report("the photo cannot be kept: the folder " + folder_.string() + " cannot be made (" + ec.message() + ")");
        return std::nullopt;
    }
    // Every name there counts, whole or not, so that a new photo never takes an old one's name.
    std::vector<std::string> taken;
    for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec))
        if (is_photo_name(it->path().filename().string())) taken.push_back(it->path().filename().string());
    std::string name = next_name(taken);
    writing_.insert(name);
    return Pending{name, folder_ / ("." + name + ".part")};
}

void PhotoFolder::abandon_photo(const Pending& photo, const std::string& why) {
    writing_.erase(photo.name);
    std::error_code ec;
    fs::remove(photo.part, ec);
    report("the photo cannot be kept: " + why);
}

bool PhotoFolder::finish_photo(const Pending& photo) {
    writing_.erase(photo.name);
    std::error_code ec;
    if (!flush_to_disk(photo.part)) {
        abandon_photo(photo, photo.part.string() + " cannot be flushed to the disk");
        return false;
    }
    fs::path final_path = folder_ / photo.name;
    fs::rename(photo.part, final_path, ec);
    if (ec) {
        abandon_photo(photo, final_path.string() + " cannot be made (" + ec.message() + ")");
        return false;
    }
    flush_to_disk(folder_);
    ++kept_;
    std::vector<std::string> names = photo_names();
    for (std::size_t i = std::size_t(kMostPhotos); i < names.size(); ++i) fs::remove(folder_ / names[i], ec);
    return true;
}

bool PhotoFolder::keep(const Writer& write) {
    std::optional<Pending> photo = begin_photo();
    if (!photo) return false;
    std::string why;
    if (!write(photo->part, why)) {
        abandon_photo(*photo, why);
        return false;
    }
    return finish_photo(*photo);
}

}  // namespace platform
