// Advert sizes and anchors on the canvas.
#include "ads/platform/ad_layout.hpp"

namespace ads {

namespace {

// Places adverts on the canvas: advert_rect turns a size in dp into pixels, this function anchors
// it, and banner_strip stretches the banner's rectangle to the full width.
CanvasRect anchored(float w, float h, AdPosition p, float cw, float ch) {
    // For a 960 x 150 banner on a 1080 x 1920 canvas, centre is 60, right is 120 and top is 1770.
    float left = 0, centre = (cw - w) / 2, right = cw - w;
    float bottom = 0, middle = (ch - h) / 2, top = ch - h;
    switch (p) {
    case AdPosition::top: return {centre, top, w, h};
    case AdPosition::bottom: return {centre, bottom, w, h};
    case AdPosition::top_left: return {left, top, w, h};
    case AdPosition::top_right: return {right, top, w, h};
    case AdPosition::bottom_left: return {left, bottom, w, h};
    case AdPosition::bottom_right: return {right, bottom, w, h};
    case AdPosition::center: return {centre, middle, w, h};
    }
    return {centre, middle, w, h};
}

}  // namespace

CanvasRect advert_rect(AdUnit unit, AdPosition position, float cw, float ch) {
    switch (unit) {
    case AdUnit::banner: return anchored(320 * kCanvasPixelsPerDp, 50 * kCanvasPixelsPerDp, position, cw, ch);
    case AdUnit::bigbanner: return anchored(300 * kCanvasPixelsPerDp, 250 * kCanvasPixelsPerDp, position, cw, ch);
    // The remaining units cover the whole canvas, so position has no effect on them.
    default: return {0, 0, cw, ch};
    }
}

CanvasRect banner_strip(AdPosition position, float cw, float ch) {
    CanvasRect r = advert_rect(AdUnit::banner, position, cw, ch);
    // Only x and w change; a bottom banner gives {0, 0, 1080, 150} on that canvas.
    r.x = 0;
    r.w = cw;
    return r;
}

}  // namespace ads
