// Making and drawing the lines of text.
#include "platform/sdl/text_painter.hpp"

#include <cmath>

namespace platform::sdl {

TextPainter::TextPainter(SDL_Renderer* renderer, std::filesystem::path font, Reporter report)
    : renderer_(renderer), file_(std::move(font)), report_(std::move(report)) {
    ttf_ = !file_.empty() && TTF_Init() == 0;
}

TextPainter::~TextPainter() {
    lines_.clear();
    // Fonts must close before TTF_Quit, and the members' own destructors would run only after it.
    fonts_.clear();
    if (ttf_) TTF_Quit();
}

TTF_Font* TextPainter::font_at(int pixels) {
    auto it = fonts_.find(pixels);
    if (it != fonts_.end()) return it->second.get();
    TTF_Font* f = TTF_OpenFont(file_.string().c_str(), pixels);
    if (!f && report_ && !reported_) {
        reported_ = true;
        report_("the notices' font " + file_.string() + " cannot be opened: " + TTF_GetError());
    }
    // A font that failed to open is kept as null, so that size is not tried again.
    return fonts_.emplace(pixels, f).first->second.get();
}

void TextPainter::draw(const std::vector<OverlayText>& texts, const Layout& layout) {
    if (texts.empty()) return;
    if (!ttf_) {
        if (report_ && !reported_) report_("the notices cannot be drawn: there is no font for them");
        reported_ = true;
        return;
    }
    for (const OverlayText& t : texts) {
        if (t.text.empty()) continue;
        // A height of 20 at scale 1.5 gives 36 - 6 = 30 pixels; a tiny one that rounds to 0
        // becomes 1.
        int pixels = std::max(1, int(std::lround(t.height * layout.scale)));
        auto key = std::make_pair(t.text, pixels);
        auto it = lines_.find(key);
        if (it == lines_.end()) {
            TextureHandle tex;
            if (TTF_Font* f = font_at(pixels)) {
                // Rendered in white, so that the colour set at drawing can tint it and one texture
                // serves every colour.
                SurfaceHandle s(TTF_RenderUTF8_Blended(f, t.text.c_str(), SDL_Color{255, 255, 255, 255}));
                if (s) tex.reset(SDL_CreateTextureFromSurface(renderer_, s.get()));
            }
            // A failed line is stored as null too, and is then skipped until forget_textures
            // clears it.
            it = lines_.emplace(key, std::move(tex)).first;
        }
        SDL_Texture* tex = it->second.get();
        if (!tex) continue;
        int w = 0, h = 0;
        SDL_QueryTexture(tex, nullptr, nullptr, &w, &h);
        // The text is centred on its point, and canvas y runs upwards. With canvas height 10, y 9,
        // scale 100 and rect.y 0, the centre is at 100; a texture 40 high starts at 80.
        SDL_FRect dst{float(layout.rect.x) + t.x * layout.scale - float(w) / 2,
                      float(layout.rect.y) + (layout.canvas.y - t.y) * layout.scale - float(h) / 2, float(w), float(h)};
        // Set before each copy, because lines with the same text and size share this texture.
        SDL_SetTextureColorMod(tex, t.r, t.g, t.b);
        SDL_SetTextureAlphaMod(tex, t.a);
        SDL_RenderCopyF(renderer_, tex, nullptr, &dst);
    }
}

}  // namespace platform::sdl
