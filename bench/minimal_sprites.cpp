// The minimal program's sprite list and drawing.
#include "minimal_sprites.hpp"

#include <SDL_image.h>

#include <fstream>
#include <map>
#include <sstream>

namespace bench {

// Writes one line per sprite, in list order. A tab ends the file name, so names may hold spaces
// but neither tabs nor line breaks. read_sprites takes the fields by position, so the order here
// and there must change together.
bool write_sprites(const std::string& file, const std::vector<Sprite>& sprites) {
    std::ofstream out(file);
    for (const Sprite& s : sprites) {
        if (!s.corners.empty()) {
            // A square of four corners gives "mesh", the file, 4, then 32 numbers (eight a
            // corner), then 6 and its six corner indices.
            out << "mesh\t" << s.file << '\t' << s.corners.size();
            // Uint8 is a character type: without int() a red of 65 would be written as the letter
            // A.
            for (const SDL_Vertex& v : s.corners)
                out << ' ' << v.position.x << ' ' << v.position.y << ' ' << v.tex_coord.x << ' ' << v.tex_coord.y << ' '
                    << int(v.color.r) << ' ' << int(v.color.g) << ' ' << int(v.color.b) << ' ' << int(v.color.a);
            out << ' ' << s.triangles.size();
            for (int i : s.triangles) out << ' ' << i;
            out << '\n';
            continue;
        }
        out << s.file << '\t' << s.src.x << ' ' << s.src.y << ' ' << s.src.w << ' ' << s.src.h << ' ' << s.dst.x << ' '
            << s.dst.y << ' ' << s.dst.w << ' ' << s.dst.h << ' ' << s.centre.x << ' ' << s.centre.y << ' ' << s.angle
            << ' ' << s.flip << ' ' << int(s.r) << ' ' << int(s.g) << ' ' << int(s.b) << ' ' << int(s.a) << '\n';
    }
    return bool(out);
}

// A file that cannot be opened gives an empty list, just as an empty file does.
std::vector<Sprite> read_sprites(const std::string& file) {
    std::vector<Sprite> sprites;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        auto tab = line.find('\t');
        if (tab == std::string::npos) continue;
        Sprite s;
        // The whole text before the tab must match, so a picture called "mesh.png" still counts as
        // a picture.
        if (line.compare(0, tab, "mesh") == 0) {
            auto second = line.find('\t', tab + 1);
            if (second == std::string::npos) continue;
            s.file = line.substr(tab + 1, second - tab - 1);
            std::istringstream rest(line.substr(second + 1));
            std::size_t n = 0;
            rest >> n;
            // The count comes from the file, so the stream is tested too: if it says 4 and the
            // numbers end after two corners, the third read fails and the loop stops.
            for (std::size_t i = 0; i < n && rest; ++i) {
                SDL_Vertex v;
                int r, g, b, a;
                rest >> v.position.x >> v.position.y >> v.tex_coord.x >> v.tex_coord.y >> r >> g >> b >> a;
                v.color = {Uint8(r), Uint8(g), Uint8(b), Uint8(a)};
                s.corners.push_back(v);
            }
            rest >> n;
            for (std::size_t i = 0; i < n && rest; ++i) {
                int k;
                rest >> k;
                s.triangles.push_back(k);
            }
            // A failed read sticks to the stream, so this one test drops a line cut short
            // anywhere. A mesh without corners is dropped as well, since frame() would take it for
            // a picture.
            if (rest && !s.corners.empty()) sprites.push_back(s);
            continue;
        }
        s.file = line.substr(0, tab);
        std::istringstream rest(line.substr(tab + 1));
        // Read as ints because >> into a Uint8 would take just the first character of "255".
        int r, g, b, a;
        rest >> s.src.x >> s.src.y >> s.src.w >> s.src.h >> s.dst.x >> s.dst.y >> s.dst.w >> s.dst.h >> s.centre.x >>
            s.centre.y >> s.angle >> s.flip >> r >> g >> b >> a;
        s.r = Uint8(r), s.g = Uint8(g), s.b = Uint8(b), s.a = Uint8(a);
        if (rest) sprites.push_back(s);
    }
    return sprites;
}

// Fills textures_ in step with sprites_, so one index serves both. A picture that fails to load is
// remembered as null and not tried again for later sprites.
MinimalDrawer::MinimalDrawer(SDL_Renderer* renderer, const std::vector<Sprite>& sprites)
    : renderer_(renderer), sprites_(sprites) {
    std::map<std::string, SDL_Texture*> by_file;
    for (const Sprite& s : sprites_) {
        auto it = by_file.find(s.file);
        // A mesh of colours alone has no picture: null, with no attempt to load.
        if (it == by_file.end() && s.file.empty()) it = by_file.emplace(s.file, nullptr).first;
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

// Goes through owned_, as textures_ repeats shared ones. The renderer must still exist here, so
// the drawer has to go first.
MinimalDrawer::~MinimalDrawer() {
    for (SDL_Texture* t : owned_) SDL_DestroyTexture(t);
}

void MinimalDrawer::frame() {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    for (std::size_t i = 0; i < sprites_.size(); ++i) {
        const Sprite& s = sprites_[i];
        if (!s.corners.empty()) {
            // Sprites of one file share a texture, which keeps the last tint set on it; a mesh
            // takes its colours from its corners, so the tint is cleared.
            if (textures_[i]) {
                SDL_SetTextureColorMod(textures_[i], 255, 255, 255);
                SDL_SetTextureAlphaMod(textures_[i], 255);
                SDL_SetTextureBlendMode(textures_[i], SDL_BLENDMODE_BLEND);
            }
            SDL_RenderGeometry(renderer_, textures_[i], s.corners.data(), int(s.corners.size()), s.triangles.data(),
                               int(s.triangles.size()));
            continue;
        }
        SDL_SetTextureColorMod(textures_[i], s.r, s.g, s.b);
        SDL_SetTextureAlphaMod(textures_[i], s.a);
        if (s.angle == 0 && s.flip == 0) SDL_RenderCopyF(renderer_, textures_[i], &s.src, &s.dst);
        else SDL_RenderCopyExF(renderer_, textures_[i], &s.src, &s.dst, s.angle, &s.centre, SDL_RendererFlip(s.flip));
    }
    SDL_RenderPresent(renderer_);
}

}  // namespace bench
