// Where the simulated adverts sit on the game's portrait canvas (1080 x 1920 pixels, origin
// bottom-left, 360 density-independent pixels across, so 3 pixels to a dp): a standard banner of
// 320 x 50 dp and a medium rectangle of 300 x 250 dp at their anchors, the full-screen adverts
// over the whole canvas. The strip a scene keeps free of controls for the banner is the full
// width of the canvas and the banner's height at its edge, since a phone's banner may be as wide
// as the screen.
#pragma once

#include "ads/platform/simulated_platform.hpp"

namespace ads {

struct CanvasRect {
    float x = 0, y = 0, w = 0, h = 0;  // bottom-left corner and size, canvas pixels
    bool contains(float px, float py) const { return px >= x && px <= x + w && py >= y && py <= y + h; }
};

inline constexpr float kCanvasPixelsPerDp = 3;

CanvasRect advert_rect(AdUnit unit, AdPosition position, float canvas_w, float canvas_h);
CanvasRect banner_strip(AdPosition position, float canvas_w, float canvas_h);

}  // namespace ads
