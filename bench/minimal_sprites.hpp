// The minimal SDL2 program we measure the game's drawing against: a list of sprites (picture
// file, region, rectangle, turn, flip, colour), each drawn with SDL_RenderCopyF, or
// SDL_RenderCopyExF when it is turned or mirrored, and of meshes (a picture file, corners in
// window pixels with their places in the texture and colours, triangles), each drawn with
// SDL_RenderGeometry; nothing else.
#pragma once

#include <string>
#include <vector>

#include <SDL.h>

namespace bench {

struct Sprite {
    std::string file;
    SDL_Rect src;
    SDL_FRect dst;
    SDL_FPoint centre;
    double angle;
    int flip;
    Uint8 r, g, b, a;
    // A mesh instead, when it has corners: `file` is its picture (empty for colours alone).
    std::vector<SDL_Vertex> corners;
    std::vector<int> triangles;
};

bool write_sprites(const std::string& file, const std::vector<Sprite>& sprites);
std::vector<Sprite> read_sprites(const std::string& file);

// Textures loaded once, then the sprites drawn in order.
class MinimalDrawer {
public:
    MinimalDrawer(SDL_Renderer* renderer, const std::vector<Sprite>& sprites);
    ~MinimalDrawer();
    MinimalDrawer(const MinimalDrawer&) = delete;
    MinimalDrawer& operator=(const MinimalDrawer&) = delete;
    // Clears, draws every sprite and presents.
    void frame();

private:
    SDL_Renderer* renderer_;
    std::vector<Sprite> sprites_;
    std::vector<SDL_Texture*> textures_;  // one per sprite, shared by file
    std::vector<SDL_Texture*> owned_;
};

}  // namespace bench
