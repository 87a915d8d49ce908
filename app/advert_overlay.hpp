// What the simulated phone shows over the game: the test adverts of the simulated advertising
// platform (the banner at its anchor, the medium rectangle, the full-screen interstitial with its
// countdown and close button, the rewarded video with its progress bar, the app-open card), each
// marked as a test advert, and the system's toasts, one after another, 2 s each. The same overlay
// is drawn by the window and by the headless screenshots.
#pragma once

#include <deque>
#include <string>

#include "ads/platform/simulated_platform.hpp"
#include "platform/overlay.hpp"

namespace app {

class AdvertOverlay final : public platform::Overlay {
public:
    // How long a toast shows, as a phone's short toast.
    static constexpr double kToastSeconds = 2.0;

    explicit AdvertOverlay(ads::SimulatedAdPlatform& adverts) : adverts_(adverts) {}

    void show_toast(const std::string& text);

    bool holds_game() const override { return adverts_.covers_game(); }
    void draw(const platform::Assets& assets, std::vector<platform::DrawCommand>& pictures,
              std::vector<platform::OverlayText>& texts) override;
    bool press(engine::Vec2 at) override;
    bool back() override;

private:
    struct Toast {
        std::string text;
        double since = -1;  // when it began to show, on the platform's clock
    };
    void draw_toast(const platform::Assets& assets, std::vector<platform::DrawCommand>& pictures,
                    std::vector<platform::OverlayText>& texts);

    ads::SimulatedAdPlatform& adverts_;
    std::vector<ads::ShownAdvert> shown_;  // kept between frames: drawing allocates nothing
    // Whether the last frame drawn showed a way out of the full-screen advert (its close button, the
    // app-open card's button): a press or back key queued behind a slow frame, made while the
    // countdown still showed, closes nothing.
    bool way_out_drawn_ = false;
    std::deque<Toast> toasts_;
};

}  // namespace app
