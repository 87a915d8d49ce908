// The gallery: reading the album, laying out a page, the viewer, and throwing a photo away.
#include "play/photo_gallery.hpp"

#include <algorithm>
#include <charconv>
#include <cstdint>

#include "engine/game_object.hpp"
#include "engine/photo_album.hpp"
#include "engine/runtime.hpp"
#include "parents/parental_gate.hpp"

namespace {
constexpr float kSlideFrom = 1080;     // canvas pixels: a page comes in from beside the screen
// A full slide takes 1080 / 5400 = 0.2 seconds.
constexpr float kSlidePerSecond = 5400;
const engine::Color kDotShown{1.0f, 0.82f, 0.25f, 1};
const engine::Color kDotOther{1, 1, 1, 0.85f};
}  // namespace

void photo_gallery::bind(engine::Binder& b) {
    b.field("places", places);
    b.field("pictures", pictures);
    b.field("dots", dots);
    b.field("page", page);
    b.field("previous_page", previous_page);
    b.field("next_page", next_page);
    b.field("empty", empty);
    b.field("viewer", viewer);
    b.field("viewer_picture", viewer_picture);
    b.field("viewer_previous", viewer_previous);
    b.field("viewer_next", viewer_next);
    b.field("click", click);
    b.field("turn", turn);
    b.field("thrown_away", thrown_away);
    b.operation("next_page", [this] { show_next_page(); });
    b.operation("previous_page", [this] { show_previous_page(); });
    b.operation("open", [this](const std::string& place) { open(place); });
    b.operation("close", [this] { close(); });
    b.operation("next_photo", [this] { show_next_photo(); });
    b.operation("previous_photo", [this] { show_previous_photo(); });
    b.operation("throw_away", [this] { throw_away(); });
}

void photo_gallery::on_start() {
    read_album();
    lay_out_page();
}

// Replaces the whole list but leaves page_ and shown_ as they were, so callers must lay out the
// page or show a photo afterwards to bring them back in range.
void photo_gallery::read_album() {
    engine::PhotoAlbum* album = rt().services().photo_album;
    photos_ = album ? album->photos() : std::vector<std::string>{};
    if (!album) rt().report_missing("photo_gallery: there is no photo album in this run; the gallery is empty");
}

// Rounds up, and an empty album still has one page. With nine places a page, 10 photos give 18 / 9
// = 2.
int photo_gallery::pages() const { return std::max(1, int(photos_.size() + kPerPage - 1) / kPerPage); }

void photo_gallery::lay_out_page() {
    page_ = std::clamp(page_, 0, pages() - 1);
    for (std::size_t i = 0; i < places.size(); ++i) {
        std::size_t photo = std::size_t(page_ * kPerPage) + i;
        bool shown = photo < photos_.size();
        if (places[i]) places[i]->set_active(shown);
        if (shown && i < pictures.size() && pictures[i]) pictures[i]->image().file = photos_[photo];
    }
    if (empty) empty->set_active(photos_.empty());
    if (previous_page) previous_page->set_active(page_ > 0);
    if (next_page) next_page->set_active(page_ + 1 < pages());
    const int lit = lit_dot();
    for (std::size_t i = 0; i < dots.size(); ++i) {
        if (!dots[i]) continue;
        dots[i]->set_active(pages() > 1 && int(i) < pages());
        dots[i]->image().color = int(i) == lit ? kDotShown : kDotOther;
    }
}

// A dot a page while there are no more pages than dots; beyond that each dot stands for its share
// of the pages, so the first page lights the first dot, the last page the last, and the lit dot
// moves along as the child goes.
int photo_gallery::lit_dot() const {
    const int marks = int(dots.size());
    if (pages() <= marks) return page_;
    return int(std::int64_t(page_) * marks / pages());
}

// The new photos are put in at once; slide_ only sets the starting offset, which on_update() then
// brings to zero. Positive comes in from the right, negative from the left.
void photo_gallery::show_next_page() {
    if (page_ + 1 >= pages()) return;
    ++page_;
    engine::play(turn);
    slide_ = kSlideFrom;
    lay_out_page();
}

void photo_gallery::show_previous_page() {
    if (page_ <= 0) return;
    --page_;
    engine::play(turn);
    slide_ = -kSlideFrom;
    lay_out_page();
}

void photo_gallery::on_update() {
    // The back key closes the photo by putting the viewer away; the gallery follows.
    if (shown_ >= 0 && viewer && !viewer->active()) close();
    if (!page || slide_ == 0) return;
    float step = kSlidePerSecond * rt().delta_time();
    // Clamped at zero from either side so that the page cannot overshoot. The frame that reaches
    // zero still places the page there, and later frames return early. At 60 frames a second a
    // step is 90 pixels, so 12 frames.
    slide_ = slide_ > 0 ? std::max(0.0f, slide_ - step) : std::min(0.0f, slide_ + step);
    engine::Vec3 at = page->transform().local_position();
    page->transform().set_local_position({slide_, at.y, at.z});
}

// `place` is the place's number on the page as text, and all of it must be digits: "3x" is refused
// because parsing stops early. On page_ 1, "3" opens photo 9 + 3 = 12. A place past the last photo
// is ignored without a report.
void photo_gallery::open(const std::string& place) {
    int i = -1;
    auto [end, error] = std::from_chars(place.data(), place.data() + place.size(), i);
    if (error != std::errc() || end != place.data() + place.size() || i < 0 || i >= kPerPage) {
        rt().report_missing("photo_gallery: \"" + place + "\" is not a place of the page (0 to 8)");
        return;
    }
    int photo = page_ * kPerPage + i;
    if (photo >= int(photos_.size())) return;
    engine::play(click);
    show_photo(photo);
}

// Makes no sound of its own, since callers play theirs. page_ is left behind while the arrows
// move, and close() catches it up. An index outside the list closes the viewer.
void photo_gallery::show_photo(int index) {
    if (index < 0 || index >= int(photos_.size())) return close();
    shown_ = index;
    if (viewer) viewer->set_active(true);
    if (viewer_picture) viewer_picture->image().file = photos_[std::size_t(index)];
    if (viewer_previous) viewer_previous->set_active(index > 0);
    if (viewer_next) viewer_next->set_active(index + 1 < int(photos_.size()));
}

void photo_gallery::close() {
    // Must come before the viewer is put away: when the back key has already hidden it, no click
    // is played.
    if (viewer && viewer->active()) engine::play(click);
    // Back on the page of the photo last shown, wherever the arrows took the child.
    if (shown_ >= 0 && shown_ / kPerPage != page_) {
        page_ = shown_ / kPerPage;
        lay_out_page();
    }
    shown_ = -1;
    if (viewer) viewer->set_active(false);
}

void photo_gallery::show_next_photo() {
    if (shown_ < 0 || shown_ + 1 >= int(photos_.size())) return;
    engine::play(turn);
    show_photo(shown_ + 1);
}

void photo_gallery::show_previous_photo() {
    if (shown_ <= 0) return;
    engine::play(turn);
    show_photo(shown_ - 1);
}

void photo_gallery::throw_away() {
    if (shown_ < 0) return;
    std::string photo = photos_[std::size_t(shown_)];
    parents::ask_parent(rt(), [this, photo] {
        engine::PhotoAlbum* album = rt().services().photo_album;
        if (!album || !album->remove(photo)) return;
        engine::play(thrown_away);
        int was = shown_;
        read_album();
        // The photo after it takes its place; the last one gone, the page is shown again.
        if (photos_.empty()) close();
        else show_photo(std::min(was, int(photos_.size()) - 1));
        page_ = shown_ >= 0 ? shown_ / kPerPage : page_;
        lay_out_page();
    });
}
