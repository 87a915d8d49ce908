// The window's icon: one of the game's own pictures, shown by the desktop in the window's title
// bar, its task bar and its window switcher.
#pragma once

#include <functional>
#include <string>

#include <SDL.h>

#include "platform/platform.hpp"

namespace platform::sdl {

// Gives the window the picture `name` of the built art as its icon. A picture that is missing or
// cannot be read leaves the system's icon and is told to `report`.
void set_window_icon(SDL_Window* window, const Assets& assets, const std::string& name,
                     const std::function<void(const std::string&)>& report);

}  // namespace platform::sdl
