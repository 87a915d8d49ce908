// The photo folder: naming, listing, checking, keeping and throwing away the child's photos.
#include "platform/photo_folder.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace platform {

namespace {

namespace fs = std::filesystem;

constexpr std::array<unsigned char, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
// The end chunk, as the last 12 bytes of every PNG: no data, and its checksum.
constexpr std::array<unsigned char, 12> kEndChunk{0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xae, 0x42, 0x60, 0x82};
constexpr std::size_t kHeaderBytes = 8 + 25;  // the signature and the header chunk
constexpr std::int64_t kMsPerDay = 86'400'000;
constexpr std::string_view kShape = "slime-00000000-000000-000.png";

std::uint32_t big_endian(const unsigned char* p) {
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | std::uint32_t(p[3]);
}

std::uint32_t checksum(const unsigned char* type, std::uint32_t data_length) {
    return std::uint32_t(crc32(0L, type, uInt(4 + data_length)));
}

// The signature and the header chunk: its checksum, and a photo's size.
bool header_fits(const unsigned char* bytes, std::size_t size, std::string& why) {
    if (size < kSignature.size() || !std::equal(kSignature.begin(), kSignature.end(), bytes))
        return why = "it is not a PNG picture", false;
    if (size < kHeaderBytes) return why = "it is cut short", false;
    const unsigned char* chunk = bytes + kSignature.size();
    if (big_endian(chunk) != 13 || std::string_view(reinterpret_cast<const char*>(chunk + 4), 4) != "IHDR")
        return why = "it has no picture header", false;
    if (checksum(chunk + 4, 13) != big_endian(chunk + 21)) return why = "it is damaged (a checksum does not hold)", false;
    std::uint32_t w = big_endian(chunk + 8), h = big_endian(chunk + 12);
    if (w < 1 || h < 1 || w > std::uint32_t(kLargestPhotoSide) || h > std::uint32_t(kLargestPhotoSide))
        return why = "its size is not a photo's", false;
    return true;
}

// Reads up to `size` bytes at `offset`; false unless all of them came.
bool read_at(int fd, unsigned char* into, std::size_t size, off_t offset) {
    std::size_t done = 0;
    while (done < size) {
        ssize_t n = ::pread(fd, into + done, size - done, offset + off_t(done));
        if (n <= 0) return false;
        done += std::size_t(n);
    }
    return true;
}

// The file opened for reading if it is a regular file no larger than a photo can be: never a
// link, never a pipe waited on. -1 with the reason otherwise.
int open_photo_file(const fs::path& file, std::uintmax_t& size, std::string& why) {
    int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return why = std::string("it cannot be read (") + std::strerror(errno) + ")", -1;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return why = "it is not a file", -1;
    }
    if (std::uintmax_t(st.st_size) > kLargestPhotoBytes) {
        ::close(fd);
        return why = "it is far too large for a photo", -1;
    }
    size = std::uintmax_t(st.st_size);
    return fd;
}

bool digits(std::string_view s, std::size_t at, std::size_t count, int& value) {
    value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        value = value * 10 + (s[i] - '0');
    }
    return true;
}

}  // namespace

// ------------------------------------------------------------------ names

std::string photo_name(std::int64_t moment) {
    using namespace std::chrono;
    moment = std::clamp(moment, kFirstPhotoMoment, kLastPhotoMoment);
    year_month_day date{sys_days(days(moment / kMsPerDay))};
    std::int64_t in_day = moment % kMsPerDay;
    char buf[40];
    std::snprintf(buf, sizeof buf, "slime-%04d%02u%02u-%02d%02d%02d-%03d.png", int(date.year()), unsigned(date.month()),
                  unsigned(date.day()), int(in_day / 3'600'000), int(in_day / 60'000 % 60), int(in_day / 1000 % 60),
                  int(in_day % 1000));
    return buf;
}

std::optional<std::int64_t> photo_moment(std::string_view name) {
    using namespace std::chrono;
    if (name.size() != kShape.size()) return std::nullopt;
    for (std::size_t i = 0; i < name.size(); ++i)
        if (kShape[i] != '0' && name[i] != kShape[i]) return std::nullopt;
    int y, mo, d, h, mi, s, ms;
    if (!digits(name, 6, 4, y) || !digits(name, 10, 2, mo) || !digits(name, 12, 2, d) || !digits(name, 15, 2, h) ||
        !digits(name, 17, 2, mi) || !digits(name, 19, 2, s) || !digits(name, 22, 3, ms))
        return std::nullopt;
    year_month_day date{year(y), month(unsigned(mo)), day(unsigned(d))};
    if (!date.ok() || h > 23 || mi > 59 || s > 59) return std::nullopt;
    std::int64_t moment = std::int64_t(sys_days(date).time_since_epoch().count()) * kMsPerDay +
                          ((std::int64_t(h) * 60 + mi) * 60 + s) * 1000 + ms;
    if (moment < kFirstPhotoMoment || moment > kLastPhotoMoment) return std::nullopt;
    return moment;
}

bool is_photo_name(std::string_view name) {
    std::optional<std::int64_t> moment = photo_moment(name);
    return moment && photo_name(*moment) == name;
}

bool is_photo_temporary(std::string_view name) {
    // ".<photo's name>.part" as earlier versions named it, ".<photo's name>.<own name>.part" since.
    const std::size_t photo = kShape.size();
    if (name.size() < 1 + photo + 5 || name.front() != '.' || !name.ends_with(".part")) return false;
    if (!is_photo_name(name.substr(1, photo))) return false;
    return name.size() == 1 + photo + 5 || name[1 + photo] == '.';
}

// ------------------------------------------------------------------ what a photo file holds

bool whole_png(std::span<const unsigned char> bytes, std::string& why) {
    const std::size_t size = bytes.size();
    if (!header_fits(bytes.data(), size, why)) return false;
    std::size_t at = kSignature.size();
    while (at + 12 <= size) {
        std::uint32_t length = big_endian(&bytes[at]);
        if (length > size - at - 12) return why = "it is cut short", false;
        const unsigned char* type = &bytes[at + 4];
        if (checksum(type, length) != big_endian(type + 4 + length)) return why = "it is damaged (a checksum does not hold)", false;
        at += 12 + length;
        if (std::string_view(reinterpret_cast<const char*>(type), 4) == "IEND") {
            if (at != size) return why = "it goes on after its end", false;
            return true;
        }
    }
    return why = "it is cut short", false;
}

bool whole_png(const fs::path& file, std::string& why) {
    std::uintmax_t size = 0;
    int fd = open_photo_file(file, size, why);
    if (fd < 0) return false;
    std::vector<unsigned char> bytes(size);
    bool read = read_at(fd, bytes.data(), bytes.size(), 0);
    ::close(fd);
    if (!read) return why = "it cannot be read", false;
    return whole_png(bytes, why);
}

bool looks_like_photo(const fs::path& file, std::string& why) {
    std::uintmax_t size = 0;
    int fd = open_photo_file(file, size, why);
    if (fd < 0) return false;
    std::array<unsigned char, kHeaderBytes> head{};
    std::array<unsigned char, kEndChunk.size()> tail{};
    std::size_t got = std::size_t(std::min<std::uintmax_t>(size, head.size()));
    bool ok = read_at(fd, head.data(), got, 0) && header_fits(head.data(), got, why);
    if (ok && (size < kHeaderBytes + tail.size() || !read_at(fd, tail.data(), tail.size(), off_t(size - tail.size())) ||
               tail != kEndChunk)) {
        why = "it is cut short or goes on after its end";
        ok = false;
    }
    ::close(fd);
    return ok;
}

// ------------------------------------------------------------------ the folder

PhotoFolder::PhotoFolder(fs::path folder, Reporter report, Clock now) : report_(std::move(report)), now_(std::move(now)) {
    use_folder(std::move(folder));
    if (!now_) now_ = [] { return std::chrono::system_clock::now(); };
}

// With a maker the folder path stays empty until the first begin_photo, so listing before then
// finds no photos and makes nothing on the disk.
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
    // The negated form also turns down a size that is not a number. An earlier request stays in
    // place when this one is refused.
    if (!(part.width >= 1 && part.height >= 1)) {
        report("a photo of nothing was asked for; none is taken");
        return;
    }
    // A second request made before the first is collected replaces it.
    request_ = part;
}

std::optional<engine::CanvasRect> PhotoFolder::take_request() {
    std::optional<engine::CanvasRect> r = request_;
    request_.reset();
    return r;
}

// The files named as photos, newest first, each looked at by its first and last bytes only; one
// that does not look whole is logged once. Temporary files that no running game holds (a photo
// never finished: the game was killed) are cleared away; one still being written is held by its
// game and left alone.
std::vector<PhotoFolder::Entry> PhotoFolder::list() {
    std::vector<Entry> entries;
    if (folder_.empty()) return entries;  // not made yet: no photos
    engine::remove_abandoned_temporaries(folder_, is_photo_temporary);
    std::error_code ec;
    fs::directory_iterator it(folder_, ec), end;
    if (ec) return entries;  // no folder yet: no photos
    for (; it != end; it.increment(ec)) {
        if (ec) break;
        std::string name = it->path().filename().string();
        if (!is_photo_name(name)) continue;
        std::string why;
        bool whole = looks_like_photo(it->path(), why);
        if (!whole && reported_.insert(name).second) report("the photo " + it->path().string() + " is left out: " + why);
        entries.push_back({std::move(name), whole});
    }
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.name > b.name; });
    return entries;
}

std::vector<std::string> PhotoFolder::photos() {
    std::vector<std::string> files;
    for (const Entry& e : list())
        if (e.whole) files.push_back((folder_ / e.name).string());
    return files;
}

bool PhotoFolder::remove(const std::string& photo) {
    fs::path p(photo);
    // Only the game's own photos in its own folder are ever thrown away.
    if (folder_.empty() || p.parent_path() != folder_ || !is_photo_name(p.filename().string())) {
        report("\"" + photo + "\" is not one of the photos; it is left alone");
        return false;
    }
    std::error_code ec;
    if (!fs::remove(p, ec)) {
        report("the photo " + photo + " cannot be thrown away" + (ec ? " (" + ec.message() + ")" : std::string(" (it is not there)")));
        return false;
    }
    engine::flush_folder(folder_);
    return true;
}

// Every name in the folder counts, whole or not, so that a new photo never takes an old one's
// name (and the rename into place never replaces a file, should another game take it meanwhile).
std::vector<std::string> PhotoFolder::taken_names() {
    std::vector<std::string> taken;
    std::error_code ec;
    for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec))
        if (is_photo_name(it->path().filename().string())) taken.push_back(it->path().filename().string());
    return taken;
}

std::string PhotoFolder::next_name(const std::vector<std::string>& names) {
    // Never older than the newest photo there nor than the last one given, so that a clock set
    // back keeps the order; and always a name the album takes for a photo, whatever the clock
    // says or the folder holds (a name from the year 9999 leaves the new ones just before it).
    using namespace std::chrono;
    std::set<std::int64_t> taken;
    for (const std::string& n : names)
        if (std::optional<std::int64_t> m = photo_moment(n)) taken.insert(*m);
    std::int64_t newest = std::max(last_given_, taken.empty() ? -1 : *taken.rbegin());
    std::int64_t t = std::clamp<std::int64_t>(duration_cast<milliseconds>(now_().time_since_epoch()).count(),
                                              kFirstPhotoMoment, kLastPhotoMoment);
    if (t <= newest) t = newest < kLastPhotoMoment ? newest + 1 : kLastPhotoMoment;
    while (t > kFirstPhotoMoment && (taken.count(t) || t == last_given_)) --t;
    last_given_ = std::max(last_given_, t);
    return photo_name(t);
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
    std::string name = next_name(taken_names()), error;
    std::optional<engine::TemporaryFile> file = engine::TemporaryFile::create(folder_, "." + name + ".", ".part", error);
    if (!file) {
        report("the photo cannot be kept: " + error);
        return std::nullopt;
    }
    return Pending{std::move(name), std::move(*file)};
}

bool PhotoFolder::write_photo(Pending& photo, std::span<const unsigned char> png, std::string& why) {
    std::string fault;
    if (!whole_png(png, fault)) return why = "the picture was not made whole (" + fault + ")", false;
    return photo.file.write_all(png, why);
}

void PhotoFolder::abandon_photo([[maybe_unused]] Pending photo, const std::string& why) {
    report("the photo cannot be kept: " + why);
}  // the photo's temporary file goes with it

bool PhotoFolder::finish_photo(Pending photo) {
    std::string error;
    for (int tries = 0; tries < 8; ++tries) {
        bool taken = false;
        if (photo.file.put_in_place_as_new(folder_ / photo.name, taken, error)) {
            ++kept_;
            trim(list());
            return true;
        }
        if (!taken) break;
        // Another game kept a photo under this name a moment ago: this one is newer still.
        photo.name = next_name(taken_names());
    }
    abandon_photo(std::move(photo), error);
    return false;
}

// Beyond the 30 newest whole photos every older file named as a photo goes, whole or not, so a
// damaged one does not stay for ever.
void PhotoFolder::trim(const std::vector<Entry>& entries) {
    int whole = 0;
    std::error_code ec;
    for (const Entry& e : entries) {
        if (whole >= kMostPhotos) fs::remove(folder_ / e.name, ec);
        else whole += e.whole ? 1 : 0;
    }
}

bool PhotoFolder::keep(const Encoder& encode) {
    std::optional<Pending> photo = begin_photo();
    if (!photo) return false;
    std::vector<unsigned char> png;
    std::string why;
    if (!encode(png, why) || !write_photo(*photo, png, why)) {
        abandon_photo(std::move(*photo), why);
        return false;
    }
    return finish_photo(std::move(*photo));
}

}  // namespace platform
