// The child's photos as PNG files in a folder of the device, named by the moment they were taken
// ("slime-20250101-093000-125.png", UTC), so that the newest is first when the names are sorted
// backwards. A photo is written to a temporary file beside them, flushed to the disk and renamed
// into place, so a crash leaves the photo whole or not at all. At most 30 are kept: the oldest
// goes first. A file that is missing or not a whole PNG is left out of the album and logged once;
// files in the folder that are not the game's photos are never touched.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/photo_album.hpp"

namespace platform {

class PhotoFolder final : public engine::PhotoAlbum {
public:
    using Reporter = std::function<void(const std::string& message)>;
    using Clock = std::function<std::chrono::system_clock::time_point()>;
    // Writes the PNG of a photo into `file`; false with the reason when it cannot.
    using Writer = std::function<bool(const std::filesystem::path& file, std::string& error)>;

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
        std::filesystem::path part;
    };
    // Gives a new photo its name (never one given before) and its temporary file; nothing (and
    // logged) when there is no folder to keep it in.
    std::optional<Pending> begin_photo();
    // The photo's PNG is in its temporary file: flushed to the disk, renamed into place, and the
    // oldest beyond 30 thrown away. False, and logged, when it cannot be kept.
    bool finish_photo(const Pending& photo);
    // The photo could not be written (`why`): its temporary file goes, and it is logged.
    void abandon_photo(const Pending& photo, const std::string& why);
    // All three at once: a new photo written by `write`; false, and logged, when it cannot be kept.
    bool keep(const Writer& write);
    const std::filesystem::path& folder() const { return folder_; }

private:
    std::string next_name(const std::vector<std::string>& names);
    // The names of the game's photos in the folder, newest first, and whether each is whole.
    std::vector<std::string> photo_names();
    void report(const std::string& message);
    void use_folder(std::filesystem::path folder);

    std::filesystem::path folder_;  // empty until a folder maker has made it
    FolderMaker make_folder_;
    Reporter report_;
    Clock now_;
    std::optional<engine::CanvasRect> request_;
    std::set<std::string> reported_;
    int kept_ = 0;
    std::int64_t last_given_ = 0;  // the moment of the last name given, in milliseconds
    std::set<std::string> writing_;  // names given whose temporary files are being written
};

// Whether a file is a whole PNG picture: its signature, then chunks whose checksums hold, from
// the header (a size from 1 to 8192 pixels a side) to the end chunk. `why` says what is wrong.
bool whole_png(const std::filesystem::path& file, std::string& why);

// Whether a file name is one the photo folder gives its photos.
bool is_photo_name(const std::string& name);

}  // namespace platform
