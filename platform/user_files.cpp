// Where the game keeps its files on this machine.
#include <cstdlib>

#ifdef __ANDROID__
#include <SDL.h>
#endif

#include "platform/platform.hpp"

namespace platform {

std::filesystem::path photos_folder(std::string_view game) { return settings_file(game).parent_path() / "photos"; }

std::filesystem::path settings_file(std::string_view game) {
#ifdef __ANDROID__
    // The app's private storage; the system removes it with the app.
    if (const char* dir = SDL_AndroidGetInternalStoragePath()) return std::filesystem::path(dir) / "settings.txt";
    return "settings.txt";
#else
    std::filesystem::path base;
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    // The base directory rules: only an absolute $XDG_DATA_HOME counts.
    if (xdg && xdg[0] == '/') base = xdg;
    else if (home && home[0]) base = std::filesystem::path(home) / ".local" / "share";
    else base = ".";
    return base / std::string(game) / "settings.txt";
#endif
}

}  // namespace platform
