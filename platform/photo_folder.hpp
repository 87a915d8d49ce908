// The child's photos as PNG files in a folder of the device, named by the moment they were taken
// ("slime-20250101-093000-125.png", UTC), so that the newest is first when the names are sorted
// backwards. A photo is written to a temporary file of its own beside them (made new, held locked
// while it is written), flushed to the disk and renamed into place only once every byte is there,
// so a crash or a full disk leaves the photo whole or not at all. At most 30 are kept: the oldest
// go first. The album is listed from the files' names and their first and last bytes: a file that
// is not a photo the game could have made is left out and logged once; files in the folder that
// are not the game's photos are never touched.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/photo_album.hpp"
#include "engine/temporary_file.hpp"

namespace platform {

// The camera makes photos 720 pixels wide and at most twice as tall: a picture with a longer side
// is not one of the game's photos, and neither is a file larger than such a picture can be.
inline constexpr int kLargestPhotoSide = 1440;
inline constexpr std::uintmax_t kLargestPhotoBytes = 4ull * kLargestPhotoSide * kLargestPhotoSide + (1u << 20);

class PhotoFolder final : public engine::PhotoAlbum {
public:
    using Reporter = std::function<void(const std::string& message)>;
    using Clock = std::function<std::chrono::system_clock::time_point()>;
    // Makes the PNG of a photo (its bytes in `png`); false with the reason when it cannot.
    using Encoder = std::function<bool(std::vector<unsigned char>& png, std::string& error)>;

    // Makes the folder where photos go, the first time a photo is kept; answers it, or an empty
    // path with the reason (a run's own temporary folder, made only when a photo is taken).
    using FolderMaker = std::function<std::filesystem::path(std::string& why)>;

    // The folder is made when the first photo is kept. `now` tells the time (the system's clock
    // when not given).
    PhotoFolder(std::filesystem::path folder, Reporter report, Clock now = {});
    PhotoFolder(FolderMaker make_folder, Reporter report, Clock now = {});

    void take(engine::CanvasRect part) override;
    std::vector<std::string> photos() override;
    bool remove(const std::string& photo) override;
    int kept() const override { return kept_; }


    // ---- for the camera that takes the photos
    // The part of the canvas asked for since the last call, if a photo was asked for.
    std::optional<engine::CanvasRect> take_request();
    // Whether a photo is asked for and not yet taken (asking takes nothing).
    bool asked() const { return request_.has_value(); }
    // A photo on its way: its name, and the temporary file beside the photos it is written to.
    struct Pending {
        std::string name;
        engine::TemporaryFile file;
    };
    // Gives a new photo its name (never one given before) and its temporary file; nothing (and
    // logged) when there is no folder to keep it in or the file cannot be made.
    std::optional<Pending> begin_photo();
    // Writes the photo's PNG into its temporary file, every byte, and flushes it to the disk;
    // false, with the reason, when the bytes are not a whole PNG or cannot all be written. It
    // touches nothing but the photo's own file, so any thread may call it.
    static bool write_photo(Pending& photo, std::span<const unsigned char> png, std::string& why);
    // The photo is written: renamed into place (under a newer name if another game took its
    // name meanwhile), and the oldest beyond 30 thrown away. False, and logged, when it cannot be
    // kept.
    bool finish_photo(Pending photo);
    // The photo could not be written (`why`): its temporary file goes, and it is logged once.
    void abandon_photo(Pending photo, const std::string& why);
    // All of it at once: a new photo made by `encode`; false, and logged once, when it cannot be
    // kept.
    bool keep(const Encoder& encode);
    const std::filesystem::path& folder() const { return folder_; }

private:
    struct Entry {
        std::string name;
        bool whole;
    };
    std::string next_name(const std::vector<std::string>& names);
    // The files of the folder named as photos, newest first, and whether each looks whole.
    std::vector<Entry> list();
    std::vector<std::string> taken_names();
    void trim(const std::vector<Entry>& entries);
    void report(const std::string& message);
    void use_folder(std::filesystem::path folder);

    std::filesystem::path folder_;  // empty until a folder maker has made it
    FolderMaker make_folder_;
    Reporter report_;
    Clock now_;
    std::optional<engine::CanvasRect> request_;
    std::set<std::string> reported_;
    int kept_ = 0;
    std::int64_t last_given_ = -1;  // the moment of the last name given, in milliseconds
};

// ---- the names of photos: one rule for the namer and for the album
// The first and the last moment a photo's name can tell, in milliseconds since 1970 (UTC).
inline constexpr std::int64_t kFirstPhotoMoment = 0;
inline constexpr std::int64_t kLastPhotoMoment = 253402300799999;  // 9999-12-31 23:59:59.999
// "slime-YYYYMMDD-HHMMSS-mmm.png" of a moment, which is first brought within those two.
std::string photo_name(std::int64_t moment);
// The moment a name tells, when it is a photo's name: exactly what photo_name() gives for it.
std::optional<std::int64_t> photo_moment(std::string_view name);
// Whether a file name is one the photo folder gives its photos.
bool is_photo_name(std::string_view name);
// Whether a file name is one of a photo's temporary files ("." + its name + ... + ".part").
bool is_photo_temporary(std::string_view name);

// ---- what a photo file holds
// Whether the bytes are a whole PNG picture: its signature, then chunks whose checksums hold, from
// the header (a photo's size, 1 to kLargestPhotoSide pixels a side) to the end chunk with nothing
// after it. `why` says what is wrong.
bool whole_png(std::span<const unsigned char> bytes, std::string& why);
// The same for a file (a regular file of at most kLargestPhotoBytes, read whole).
bool whole_png(const std::filesystem::path& file, std::string& why);
// Whether a file looks like one of the game's photos from its first and last bytes only: a
// regular file no larger than a photo can be, the signature and a header whose checksum holds and
// whose size is a photo's, and the end chunk as its last bytes. It reads 45 bytes whatever the
// file holds, and never waits on a pipe or follows a link.
bool looks_like_photo(const std::filesystem::path& file, std::string& why);

}  // namespace platform
