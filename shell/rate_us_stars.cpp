// Filling the rate-us stars up to the one tapped.
#include "shell/rate_us_stars.hpp"

#include "engine/game_object.hpp"
#include "engine/runtime.hpp"

namespace shell {

void rate_us_stars::bind(engine::Binder& b) {
    b.field("stars", stars);
    b.field("empty", empty);
    b.field("full", full);
    b.field("sparkle", sparkle);
    b.operation("tap", [this](const std::string& place) { tap(place); });
}

void rate_us_stars::on_enable() {
    filled_ = 0;
    show();
}

void rate_us_stars::tap(const std::string& place) {
    // Takes one digit from 1 up to the number of stars; with five stars "0", "6" and "12" change
    // nothing. The index filled_ - 1 below relies on this check.
    if (place.size() != 1 || place[0] < '1' || place[0] - '0' > int(stars.size())) return;
    filled_ = place[0] - '0';
    show();
    engine::play(sparkle);
    start(pop(stars[std::size_t(filled_ - 1)]));
}

// Redraws every star from filled_: after a tap on "3", indexes 0 to 2 are full and the rest empty.
// Null entries and stars without an image are passed over.
void rate_us_stars::show() {
    for (std::size_t i = 0; i < stars.size(); ++i)
        if (stars[i] && stars[i]->find_image()) stars[i]->image().sprite = int(i) < filled_ ? full.image : empty.image;
}

// Both scales are absolute, so quick taps on one star cannot add up, and it settles at 1.
engine::Routine rate_us_stars::pop(engine::GameObject* star) {
    if (!star) co_return;
    star->transform().set_local_scale({1.2f, 1.2f, 1});
    co_await engine::wait(0.12f);
    star->transform().set_local_scale({1, 1, 1});
}

}  // namespace shell
