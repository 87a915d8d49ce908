// Lines of text drawn over the canvas with SDL_ttf (the system's notices: a phone's toast). Each
// line is made into a texture once, at each size it is drawn at, and kept while it is drawn.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <SDL.h>
#include <SDL_ttf.h>

#include "platform/overlay.hpp"
#include "platform/sdl/canvas.hpp"
#include "platform/sdl/sdl_handles.hpp"
#include "platform/sdl/text_module.hpp"

namespace platform::sdl {

class TextPainter : public NoticeText {
public:
    using Reporter = std::function<void(const std::string& message)>;
    // Without a font (or without SDL_ttf) nothing is drawn; that is reported once.
    TextPainter(SDL_Renderer* renderer, std::filesystem::path font, Reporter report = {});
    ~TextPainter() override;
    TextPainter(const TextPainter&) = delete;
    TextPainter& operator=(const TextPainter&) = delete;

    void draw(const std::vector<OverlayText>& texts, const Layout& layout) override;
    void forget_textures() override { lines_.clear(); }

private:
    struct FontDeleter {
        void operator()(TTF_Font* f) const { TTF_CloseFont(f); }
    };
    TTF_Font* font_at(int pixels);

    SDL_Renderer* renderer_;
    std::filesystem::path file_;
    Reporter report_;
    bool ttf_ = false;
    bool reported_ = false;
    std::map<int, std::unique_ptr<TTF_Font, FontDeleter>> fonts_;
    std::map<std::pair<std::string, int>, TextureHandle> lines_;
};

}  // namespace platform::sdl
