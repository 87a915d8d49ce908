// The system browser, through SDL's URL opening: the only way the game leaves itself, and only
// once a grown-up has passed the parental gate.
#include <SDL.h>

#include "platform/sdl/window.hpp"

namespace platform::sdl {

void open_in_browser(const std::string& url, const std::function<void(const std::string&)>& report) {
    if (SDL_OpenURL(url.c_str()) != 0 && report) report("The browser could not open " + url + ": " + SDL_GetError());
}

}  // namespace platform::sdl
