// The notices' text as the canvas sees it, and the table by which the canvas gets it. On the
// desktop SDL_ttf and the libraries behind it (FreeType, HarfBuzz, GLib, graphite2: a few
// megabytes) live in a module of their own, libslime_text.so beside the program, loaded only
// when the first line of text is drawn; a window that shows no notice never loads them. Tests and
// builds without the modules link it in.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/overlay.hpp"

// Declared only: the program, which loads the module, is built without SDL.
struct SDL_Renderer;

namespace platform::sdl {

struct Layout;

class NoticeText {
public:
    virtual ~NoticeText() = default;
    virtual void draw(const std::vector<OverlayText>& texts, const Layout& layout) = 0;
    // The renderer lost its textures.
    virtual void forget_textures() = 0;
};

struct TextModule {
    // Lines drawn with `font`; without a font nothing is drawn, which `report` hears once.
    NoticeText* (*open)(SDL_Renderer* renderer, const std::filesystem::path& font,
                        std::function<void(const std::string&)> report);
};

// The text table of this program: the linked code's, or the module's, loaded on the first call.
// nullptr, with the reason in `error`, when the module cannot be loaded.
const TextModule* text_module(std::string& error);

// The linked text code's own table (platform/sdl/text_table.cpp).
const TextModule& text_code_table();

}  // namespace platform::sdl

// The text module's one entry, found by name when it is loaded.
extern "C" const platform::sdl::TextModule* slime_text_module();
