// What the machine shows over the game without the game knowing of it, as a phone's system shows
// its adverts and notices over an app: pictures and texts drawn over the game's frame, the presses
// that land on them kept from the game, and the game held (paused) while it is covered.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math.hpp"
#include "platform/draw_list.hpp"

namespace platform {

// A line of text, drawn with the notices' font.
struct OverlayText {
    std::string text;
    float x = 0, y = 0;   // the middle of the line, canvas pixels (y up)
    float height = 48;    // the letters' size, canvas pixels
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
};

class Overlay {
public:
    virtual ~Overlay() = default;
    // Whether the game waits under it, paused as an app under a full-screen advert.
    virtual bool holds_game() const = 0;
    // What it shows now, drawn after the game's frame: its pictures, then its texts.
    virtual void draw(const Assets& assets, std::vector<DrawCommand>& pictures, std::vector<OverlayText>& texts) = 0;
    // A press at a canvas point; true when it lands on the overlay, and the game does not get it.
    virtual bool press(engine::Vec2 at) = 0;
    // The back key; true when the overlay takes it.
    virtual bool back() = 0;
};

}  // namespace platform
