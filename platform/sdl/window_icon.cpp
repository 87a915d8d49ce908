// Reading the icon's picture, out of the sheet it may share with others, and handing it to SDL.
#include "platform/sdl/window_icon.hpp"

#include <SDL_image.h>

#include "platform/sdl/sdl_handles.hpp"

namespace platform::sdl {

void set_window_icon(SDL_Window* window, const Assets& assets, const std::string& name,
                     const std::function<void(const std::string&)>& report) {
    if (name.empty()) return;
    const Picture* p = assets.find_picture(name);
    if (!p) {
        report("the window's icon \"" + name + "\" is not among the game's pictures");
        return;
    }
    SurfaceHandle file(IMG_Load(p->file.c_str()));
    if (!file) {
        report("the window's icon " + p->file + " cannot be read: " + SDL_GetError());
        return;
    }
    const int w = p->region_width > 0 ? p->region_width : file->w, h = p->region_height > 0 ? p->region_height : file->h;
    // The picture alone, with its own alpha, whatever else shares its file.
    SurfaceHandle icon(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
    SDL_Rect from{p->x, p->y, w, h};
    if (!icon || SDL_SetSurfaceBlendMode(file.get(), SDL_BLENDMODE_NONE) != 0 ||
        SDL_BlitSurface(file.get(), &from, icon.get(), nullptr) != 0) {
        report("the window's icon " + p->file + " cannot be made: " + SDL_GetError());
        return;
    }
    SDL_SetWindowIcon(window, icon.get());
}

}  // namespace platform::sdl
