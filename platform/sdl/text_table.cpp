// The text code's table, and the entry by which the loaded text module gives it.
#include "platform/sdl/text_module.hpp"
#include "platform/sdl/text_painter.hpp"

namespace platform::sdl {

const TextModule& text_code_table() {
    static const TextModule table{
        [](SDL_Renderer* renderer, const std::filesystem::path& font,
           std::function<void(const std::string&)> report) -> NoticeText* {
            return new TextPainter(renderer, font, std::move(report));
        },
    };
    return table;
}

}  // namespace platform::sdl

extern "C" const platform::sdl::TextModule* slime_text_module() { return &platform::sdl::text_code_table(); }
