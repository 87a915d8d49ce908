// The test adverts and the toasts, laid out on the canvas.
#include "app/advert_overlay.hpp"

#include <algorithm>
#include <cmath>

#include "ads/platform/ad_layout.hpp"

namespace app {

namespace {

using platform::DrawCommand;
using platform::OverlayText;

constexpr float kCanvasW = 1080, kCanvasH = 1920;
// The close button (and, before it, the countdown) sits in the top right corner.
constexpr engine::Vec2 kCorner{984, 1824};
constexpr float kCornerSize = 120;
// The app-open card's "continue to the game" button, drawn in its picture.
constexpr ads::CanvasRect kContinue{180, 210, 720, 180};
// The rewarded video's progress bar.
constexpr engine::Vec2 kProgressLeft{90, 250};
constexpr float kProgressW = 900, kProgressH = 36;

// A picture of the overlay: `name` at (x, y) with its anchor at (px, py), the size given.
void add(std::vector<DrawCommand>& out, const platform::Assets& assets, const char* name, float x, float y, float w,
         float h, float px = 0.5f, float py = 0.5f, std::uint8_t alpha = 255) {
    int id = assets.picture_id(name);
    if (id < 0) return;
    DrawCommand c;
    c.picture = id;
    c.x = x;
    c.y = y;
    c.width = w;
    c.height = h;
    c.pivot_x = px;
    c.pivot_y = py;
    c.a = alpha;
    out.push_back(c);
}

const char* picture_of(ads::AdUnit unit) {
    switch (unit) {
    case ads::AdUnit::banner: return "ad_banner";
    case ads::AdUnit::bigbanner: return "ad_medium_rectangle";
    case ads::AdUnit::interstitial: return "ad_interstitial";
    case ads::AdUnit::rewarded: return "ad_rewarded";
    case ads::AdUnit::appopen: return "ad_app_open";
    }
    return "";
}

std::string whole_seconds(double s) { return std::to_string(std::max(1, int(std::ceil(s - 1e-9)))); }

bool in_corner(engine::Vec2 p) {
    return std::abs(p.x - kCorner.x) <= kCornerSize * 0.75f && std::abs(p.y - kCorner.y) <= kCornerSize * 0.75f;
}

}  // namespace

void AdvertOverlay::show_toast(const std::string& text) { toasts_.push_back({text, -1}); }

void AdvertOverlay::draw(const platform::Assets& assets, std::vector<DrawCommand>& pictures, std::vector<OverlayText>& texts) {
    const double length = adverts_.settings().show_seconds;
    adverts_.screen(shown_);
    way_out_drawn_ = false;
    for (const ads::ShownAdvert& a : shown_) {
        ads::CanvasRect r = ads::advert_rect(a.unit, a.position, kCanvasW, kCanvasH);
        add(pictures, assets, picture_of(a.unit), r.x + r.w / 2, r.y + r.h / 2, r.w, r.h);
        if (a.unit == ads::AdUnit::banner || a.unit == ads::AdUnit::bigbanner) continue;
        way_out_drawn_ = a.can_close;
        if (a.unit == ads::AdUnit::rewarded) {
            float done = length > 0 ? float(std::clamp(a.shown_for / length, 0.0, 1.0)) : 1.0f;
            add(pictures, assets, "ad_progress_track", kProgressLeft.x, kProgressLeft.y, kProgressW, kProgressH, 0, 0.5f);
            add(pictures, assets, "ad_progress_fill", kProgressLeft.x, kProgressLeft.y, kProgressW * done, kProgressH, 0, 0.5f);
            texts.push_back({a.can_close ? "Reward earned" : "Reward in " + whole_seconds(length - a.shown_for) + " s",
                             kCanvasW / 2, kProgressLeft.y + 70, 44});
        }
        if (a.unit == ads::AdUnit::appopen) continue;  // its button is in its picture
        if (a.can_close) {
            add(pictures, assets, "ad_close", kCorner.x, kCorner.y, kCornerSize, kCornerSize);
        } else {
            add(pictures, assets, "ad_countdown", kCorner.x, kCorner.y, kCornerSize, kCornerSize);
            texts.push_back({whole_seconds(length - a.shown_for), kCorner.x, kCorner.y, 56});
        }
    }
    draw_toast(assets, pictures, texts);
}

void AdvertOverlay::draw_toast(const platform::Assets& assets, std::vector<DrawCommand>& pictures, std::vector<OverlayText>& texts) {
    double now = adverts_.now();
    while (!toasts_.empty() && toasts_.front().since >= 0 && now - toasts_.front().since >= kToastSeconds) toasts_.pop_front();
    if (toasts_.empty()) return;
    Toast& t = toasts_.front();
    if (t.since < 0) t.since = now;
    // Fades in and out over a fifth of a second, above the banner's strip.
    double age = now - t.since;
    double fade = std::clamp(std::min(age, kToastSeconds - age) / 0.2, 0.0, 1.0);
    auto alpha = std::uint8_t(std::lround(255 * fade));
    add(pictures, assets, "toast_pill", kCanvasW / 2, 330, 960, 120, 0.5f, 0.5f, alpha);
    texts.push_back({t.text, kCanvasW / 2, 330, 40, 255, 255, 255, alpha});
}

bool AdvertOverlay::press(engine::Vec2 at) {
    adverts_.screen(shown_);
    for (auto it = shown_.rbegin(); it != shown_.rend(); ++it) {  // the topmost first
        const ads::ShownAdvert& a = *it;
        if (!ads::advert_rect(a.unit, a.position, kCanvasW, kCanvasH).contains(at.x, at.y)) continue;
        bool closes = a.can_close && way_out_drawn_ && (a.unit == ads::AdUnit::appopen ? kContinue.contains(at.x, at.y) : in_corner(at));
        if (closes && adverts_.close_full_screen()) way_out_drawn_ = false;
        return true;  // an advert takes every press on it; a banner opens nothing
    }
    return false;
}

bool AdvertOverlay::back() {
    if (!adverts_.covers_game()) return false;
    if (way_out_drawn_ && adverts_.back()) way_out_drawn_ = false;
    return true;
}

}  // namespace app
