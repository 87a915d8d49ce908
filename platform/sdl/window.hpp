// The game in a window (window.cpp), and the system browser (browser.cpp), on SDL.
#pragma once

#include <functional>
#include <string>

#include "platform/platform.hpp"

namespace platform::sdl {

// What platform::run_window and platform::open_in_browser promise.
int run_window(engine::Runtime& rt, const Assets& assets, const WindowOptions& options, std::string& error);
void open_in_browser(const std::string& url, const std::function<void(const std::string&)>& report);

}  // namespace platform::sdl
