// The platform: everything the game needs of the machine it runs on, behind this one contract.
// Two machines stand behind it: platform/sdl/ (a window, a mouse or a finger, a loudspeaker; the
// desktop now and Android later) and headless (no display and no sound, only pictures drawn
// offscreen by the SDL code's offscreen shooter, for the headless runner and the tests). app/ calls these functions and nothing
// else of the platform; the game's scripts never see any of it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/runtime.hpp"
#include "engine/asset_catalog.hpp"
#include "engine/scene_library.hpp"
#include "platform/photo_folder.hpp"

namespace platform {

namespace sdl {
class OffscreenShooter;
class PhotoCamera;
}
class Overlay;

// ------------------------------------------------------------------ assets

// One picture of the built art: a PNG file, or a region of one (a sheet of name labels).
struct Picture {
    std::string name;
    std::string file;  // its path; a plain string, as the libraries that read it take it
    int x = 0, y = 0;            // the region's top-left corner in the file, in pixels
    int width = 0, height = 0;   // its size as drawn, in picture pixels (ppu to a world unit)
    // The region's size in the file: the same, unless the picture keeps fewer pixels than it is
    // drawn with (one pixel of a plain colour, a large soft picture at half the pixels).
    int region_width = 0, region_height = 0;
    float pivot_x = 0.5f, pivot_y = 0.5f;  // the anchor, as fractions from the bottom-left corner
    // The file has no alpha channel: drawn at full alpha, it hides whatever lies beneath it.
    bool opaque = false;
};

// One sound of the built sound set.
struct Sound {
    std::string name;
    std::string file;  // its path
    float seconds = 0;  // one pass
    bool loopable = false;
};

// What the build made: the pictures (with the gallery's name labels) and the sounds.
struct Assets {
    float ppu = 120;  // picture pixels per world unit
    std::vector<Picture> pictures;
    std::vector<Sound> sounds;
    std::unordered_map<std::string, int> picture_index;
    std::unordered_map<std::string, int> sound_index;
    // The font of the system's notices drawn over the game (a toast); empty when the build has none.
    std::filesystem::path notice_font;

    // The picture or sound of that name, or nullptr.
    const Picture* find_picture(const std::string& name) const;
    const Sound* find_sound(const std::string& name) const;
    // Index in `pictures`, or -1.
    int picture_id(const std::string& name) const;
    // The names the scene loader checks scenes against (pictures, labels and sound lengths).
    bool art_read = false;  // the art's manifest was there and read
    // What the scene reader checks scenes against: every picture name and sound length.
    engine::AssetCatalog catalog() const;
};

// How a manifest is read: quickly when it is as plain as the build writes it, else by the JSON
// library, which tells what is wrong (platform/quick_manifest.hpp); or always by the JSON library,
// which the tests compare the quick reading with.
enum class ManifestReading { quick_when_plain, full };

// Reads <asset_dir>/art/manifest.json, <asset_dir>/sound/manifest.json and, when the build made
// them, the gallery's labels in <asset_dir>/labels/manifest.json and the notices' font
// <asset_dir>/fonts/notice.ttf. What cannot be read is named in
// `errors`; the rest is kept, so that a missing sound set still leaves the pictures.
Assets load_assets(const std::filesystem::path& asset_dir, std::vector<std::string>& errors,
                   ManifestReading reading = ManifestReading::quick_when_plain);

// ------------------------------------------------------------------ files

// Where the settings are kept between runs: $XDG_DATA_HOME/<game>/settings.txt, else
// ~/.local/share/<game>/settings.txt (the app's own storage on Android). Nothing is created
// here: the settings store makes the folder when it first writes.
std::filesystem::path settings_file(std::string_view game);
// Where the child's photos are kept: the "photos" folder beside the settings.
std::filesystem::path photos_folder(std::string_view game);
// The folder the running program is installed in, where its modules and its built assets are:
// the one the kernel names for the program (/proc/self/exe), else the one the build put it in
// (compiled in), when the program is there. Never the current folder, which anyone may have
// filled: empty, with the reason in `why`, when neither can be had.
std::filesystem::path program_folder(std::string& why);
// The same from a given link to the program and folder of the build (tests).
std::filesystem::path program_folder(const std::filesystem::path& self_link, const std::filesystem::path& built_in,
                                     std::string& why);

// ------------------------------------------------------------------ the child's photos

// Takes the photos that a scene asks of its album (engine::PhotoAlbum::take), each once the
// frame that asked is made: the scene's pictures in that part of the canvas, without the user
// interface, drawn by SDL's software renderer 720 pixels wide whatever the screen, and kept in
// the photo folder as a PNG. The same photo in the window and headless. Call develop() after each
// frame; it costs nothing when no photo was asked for. A picture is read when a photo first
// draws it, so a scene that takes no photo holds none of the camera's pictures.
class PhotoCamera {
public:
    static constexpr int kPhotoWidth = 720;
    using Reporter = std::function<void(const std::string& message)>;
    // When a photo is safe on the device: `at_once`, before develop() returns (headless: every
    // run the same); `behind`, written on a thread of its own and kept by a later develop() (the
    // window: the game goes on while the PNG is written). A photo still being written when the
    // camera goes is waited for.
    enum class Pace { at_once, behind };
    PhotoCamera(engine::Runtime& rt, const Assets& assets, PhotoFolder& folder, Pace pace, Reporter report = {});
    ~PhotoCamera();
    PhotoCamera(const PhotoCamera&) = delete;
    PhotoCamera& operator=(const PhotoCamera&) = delete;
    // The drawing code is loaded when a scene first asks for a photo or says it will take some;
    // when it cannot be, that photo is not taken and the reason is reported.
    void develop();

private:
    engine::Runtime& rt_;
    const Assets& assets_;
    PhotoFolder& folder_;
    Pace pace_;
    Reporter report_;
    sdl::PhotoCamera* camera_ = nullptr;
};

// ------------------------------------------------------------------ screenshots (no display)

// A screenshot at a game time: the frame whose time is the first at or after `time`.
struct Shot {
    double time = 0;
    std::string file;
};

// Draws frames offscreen at the canvas size (1080 x 1920) with SDL's software renderer and writes
// them as PNG files; needs no display and no video driver. Only the frames asked for are drawn.
// A shooter belongs to one runtime: from its making on, the runtime's frames keep the clocks of
// the particle effects, so that a shot shows the effects exactly as the window would.
class HeadlessShooter {
public:
    using Reporter = std::function<void(const std::string& message)>;
    // `report` hears of pictures that a scene names and the assets lack, once each.
    HeadlessShooter(engine::Runtime& rt, const Assets& assets, Reporter report = {});
    ~HeadlessShooter();
    HeadlessShooter(const HeadlessShooter&) = delete;
    HeadlessShooter& operator=(const HeadlessShooter&) = delete;

    // Draws what the runtime shows now (and the overlay over it) and writes it to `file`. False,
    // with the reason, when the file cannot be written.
    bool write(const std::string& file, std::string& error);
    void set_overlay(Overlay* overlay);

private:
    sdl::OffscreenShooter* shooter_ = nullptr;  // nullptr when the drawing code cannot be loaded
    std::string unavailable_;
};

// ------------------------------------------------------------------ the window

struct WindowOptions {
    std::string title = "Slime Maker";
    std::string icon = "app_icon";  // the picture the desktop shows for the window; empty: the system's
    // Initial size of the window in screen points; 0 fits a portrait window into the display.
    int width = 0, height = 0;
    bool fullscreen = false;
    std::vector<Shot> shots;    // read back from the window as it shows them
    std::int64_t frames = 0;    // close after this many frames (tests, sanitizer runs); 0 = never
    // Draw as fast as possible instead of following the display (measurements only).
    bool uncapped = false;
    // Where the photos a scene takes are kept; none are taken without it.
    PhotoFolder* photos = nullptr;
    // What the system shows over the game (the advertising platform's adverts, toasts); it takes
    // the presses and the back key that land on it and holds the game while it covers it.
    Overlay* overlay = nullptr;
    // Called before each frame, also while an advert holds the game, with the seconds since the
    // window opened (a pointer-command script played into the window). False ends the window: with
    // `error` set, as a failure.
    std::function<bool(double seconds, std::string& error)> before_frame;
};

// Opens the window and plays the runtime's current scene in it until the player closes it (or
// `frames` have run). Returns 0 when the game ended normally. Returns 1 with `error` set when
// there is no display to open a window on (the message suggests --headless) or a shot could not
// be written. A missing sound device is not an error: the game runs silent and logs that once.
int run_window(engine::Runtime& rt, const Assets& assets, const WindowOptions& options, std::string& error);

// Opens an address in the system browser (SDL's URL opening); a failure is told to `report`.
void open_in_browser(const std::string& url, const std::function<void(const std::string&)>& report);

}  // namespace platform
