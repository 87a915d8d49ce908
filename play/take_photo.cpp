// The camera button: asking for the photo, the flash, and the photo's little flight home.
#include "play/take_photo.hpp"

#include <algorithm>

#include "engine/game_object.hpp"
#include "engine/photo_album.hpp"
#include "engine/runtime.hpp"

namespace {
// A press within this time of the last photo is ignored. It is shorter than kShowSeconds, so a
// second photo can be kept while the first still shows; the preview then starts over with the new
// one.
constexpr double kBetweenPhotos = 0.8;   // seconds
constexpr double kFlashSeconds = 0.45;
constexpr double kShowSeconds = 1.1;     // the photo shown, then shrinking into the button
}  // namespace

void take_photo::bind(engine::Binder& b) {
    b.field("x", x);
    b.field("y", y);
    b.field("width", width);
    b.field("height", height);
    b.field("flash", flash);
    b.field("preview", preview);
    b.field("preview_photo", preview_photo);
    b.field("shutter", shutter);
    b.operation("snap", [this] { snap(); });
}

void take_photo::snap() {
    if (rt().time() < ready_at_) return;
    engine::PhotoAlbum* album = rt().services().photo_album;
    if (!album) {
        rt().report_missing("take_photo: there is no photo album in this run; no photo is kept");
        return;
    }
    ready_at_ = rt().time() + kBetweenPhotos;
    // One more than the count before the shot: with 3 photos kept, on_update waits for 4. It is
    // read before take(), so that the new photo cannot already be in the count.
    waiting_for_ = album->kept() + 1;
    album->take({x, y, width, height});
    engine::play(shutter);
    flash_from_ = rt().time();
}

void take_photo::on_update() {
    double now = rt().time();
    if (flash && flash_from_ >= 0) {
        // Runs from 0 to 1 over the flash. The sheet's alpha falls with the square of what is
        // left: 0.85 at the start, about 0.21 halfway.
        float t = float((now - flash_from_) / kFlashSeconds);
        flash->set_active(t < 1);
        if (t < 1) flash->image().color.a = 0.85f * (1 - t) * (1 - t);
        else flash_from_ = -1;
    }
    engine::PhotoAlbum* album = rt().services().photo_album;
    if (album && waiting_for_ >= 0 && album->kept() >= waiting_for_) {
        // Cleared first, so that each awaited photo starts the preview once, and the wait ends
        // even when no preview is bound.
        waiting_for_ = -1;
        std::vector<std::string> kept = album->photos();
        if (preview && preview_photo && !kept.empty()) {
            preview_photo->image().file = kept.front();
            shown_from_ = now;
        }
    }
    if (!preview || shown_from_ < 0) return;
    // Shown big over the mat, then off into the camera button.
    float t = float((now - shown_from_) / kShowSeconds);
    if (t >= 1) {
        preview->set_active(false);
        shown_from_ = -1;
        return;
    }
    preview->set_active(true);
    engine::Vec3 button = transform().position();
    engine::Vec3 middle{x + width / 2, y + height / 2, 0};
    // Stays 0 for the first 45% of the time, then reaches 1 at the end. Squaring it makes the
    // flight start slowly: at t = 0.725 it is 0.5, and the photo is a quarter of the way to the
    // button.
    float away = std::clamp((t - 0.45f) / 0.55f, 0.0f, 1.0f);
    away = away * away;
    preview->transform().set_position(middle + (button - middle) * away);
    float grow = t < 0.12f ? 0.8f + 0.2f * t / 0.12f : 1.0f;
    // Pops in from 0.8 to full size in the first 12% of the time, and ends at 0.12 of full size
    // over the button.
    float scale = grow * (1 - 0.88f * away);
    preview->transform().set_local_scale({scale, scale, 1});
}
