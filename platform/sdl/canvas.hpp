// Draws a frame's pictures with an SDL renderer: the window's, or a software one on a surface
// for offscreen shots. Each picture's texture is loaded once, when a scene that can show it
// starts, so that no frame waits on a file and drawing a frame allocates nothing.
#pragma once

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include <SDL.h>

#include "engine/runtime.hpp"
#include "platform/draw_list.hpp"
#include "platform/platform.hpp"
#include "platform/sdl/sdl_handles.hpp"

namespace platform::sdl {

// Where the canvas lies in the renderer's output: the largest rectangle of the canvas's aspect
// in the middle, with bars on two sides.
struct Layout {
    float scale = 1;       // output pixels per canvas pixel
    SDL_Rect rect{};       // the canvas in output pixels
    engine::Vec2 canvas{1080, 1920};

    static Layout fit(int out_w, int out_h, engine::Vec2 canvas);
    // An output pixel position as a canvas position (y up); `inside` tells whether it is on the
    // canvas. Positions off the canvas are clamped to its edge.
    engine::Vec2 to_canvas(float out_x, float out_y, bool* inside = nullptr) const;
};

class Canvas {
public:
    using Reporter = std::function<void(const std::string& message)>;
    Canvas(SDL_Renderer* renderer, const Assets& assets, Reporter report = {});
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    // Loads the textures of every picture the current scene can show: sprites, animation frames,
    // particle effects and user-interface images.
    void preload(const engine::Runtime& rt);
    // Clears the output (the bars are black) and draws the commands into the canvas.
    void draw(const std::vector<DrawCommand>& commands, const Layout& layout);
    // The texture of a picture, loaded now if it was not; nullptr when it cannot be.
    SDL_Texture* texture(int picture);

private:
    SDL_Renderer* renderer_;
    const Assets* assets_;
    Reporter report_;
    std::unordered_map<std::string, TextureHandle> by_file_;
    std::vector<SDL_Texture*> by_picture_;
    std::vector<bool> tried_;
};

}  // namespace platform::sdl
