// The minimal program's sprite list and drawing.
#include "minimal_sprites.hpp"

#include <SDL_image.h>

#include <fstream>
#include <map>
#include <sstream>

namespace bench {

// Writes a line per sprite: the file, a tab, then 16 numbers parted by spaces, in the order
// read_sprites takes them. Colours go through int because a stream writes a Uint8 as a character.
bool write_sprites(const std::string& file, const std::vector<Sprite>& sprites) {
    std::ofstream out(file);
    for (const Sprite& s : sprites)
        out << s.file << '\t' << s.src.x << ' ' << s.src.y << ' ' << s.src.w << ' ' << s.src.h << ' ' << s.dst.x << ' '
            << s.dst.y << ' ' << s.dst.w << ' ' << s.dst.h << ' ' << s.centre.x << ' ' << s.centre.y << ' ' << s.angle
            << ' ' << s.flip << ' ' << int(s.r) << ' ' << int(s.g) << ' ' << int(s.b) << ' ' << int(s.a) << '\n';
    return bool(out);
}

// A file that cannot be opened gives an empty list.
std::vector<Sprite> read_sprites(const std::string& file) {
    std::vector<Sprite> sprites;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        auto tab = line.find('\t');
        if (tab == std::string::npos) continue;
        Sprite s;
        s.file = line.substr(0, tab);
        std::istringstream rest(line.substr(tab + 1));
        // Read as int, since >> into a Uint8 takes one character: "255" would give '2', which is
        // 50.
        int r, g, b, a;
        rest >> s.src.x >> s.src.y >> s.src.w >> s.src.h >> s.dst.x >> s.dst.y >> s.dst.w >> s.dst.h >> s.centre.x >>
            s.centre.y >> s.angle >> s.flip >> r >> g >> b >> a;
        s.r = Uint8(r), s.g = Uint8(g), s.b = Uint8(b), s.a = Uint8(a);
        // A line with a missing or malformed number leaves rest failed, and its sprite is dropped.
        if (rest) sprites.push_back(s);
    }
    return sprites;
}

MinimalDrawer::MinimalDrawer(SDL_Renderer* renderer, const std::vector<Sprite>& sprites)
    : renderer_(renderer), sprites_(sprites) {
    // Sprites naming the same file share a texture: 150 copies of one picture load it once. A
    // failed load is remembered as null, so it is not tried again and textures_ keeps the same
    // indices as sprites_.
    std::map<std::string, SDL_Texture*> by_file;
    for (const Sprite& s : sprites_) {
        auto it = by_file.find(s.file);
        if (it == by_file.end()) {
            SDL_Texture* t = nullptr;
            if (SDL_Surface* surface = IMG_Load(s.file.c_str())) {
                t = SDL_CreateTextureFromSurface(renderer_, surface);
                SDL_FreeSurface(surface);
                SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
                owned_.push_back(t);
            }
            it = by_file.emplace(s.file, t).first;
        }
        textures_.push_back(it->second);
    }
}

// Must run before the renderer is destroyed, because SDL frees a renderer's textures with it.
MinimalDrawer::~MinimalDrawer() {
    for (SDL_Texture* t : owned_) SDL_DestroyTexture(t);
}

void MinimalDrawer::frame() {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    for (std::size_t i = 0; i < sprites_.size(); ++i) {
        const Sprite& s = sprites_[i];
        // Colour and alpha stay on a texture between draws, so a shared one needs them set again
        // for each sprite.
        SDL_SetTextureColorMod(textures_[i], s.r, s.g, s.b);
        SDL_SetTextureAlphaMod(textures_[i], s.a);
        if (s.angle == 0 && s.flip == 0) SDL_RenderCopyF(renderer_, textures_[i], &s.src, &s.dst);
        else SDL_RenderCopyExF(renderer_, textures_[i], &s.src, &s.dst, s.angle, &s.centre, SDL_RendererFlip(s.flip));
    }
    SDL_RenderPresent(renderer_);
}

}  // namespace bench
