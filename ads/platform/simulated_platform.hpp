// Our simulated advertising platform: it behaves as a phone's does, without a network. Each load
// is answered after a latency, filled or failed as configured (with an error message, as a real
// platform gives) or never; every event is raised on the platform's own thread. Banners appear
// at their anchors once loaded; a full-screen advert (interstitial, rewarded video, app-open
// card) covers the game until it is closed, and a rewarded video rewards once it has played to
// its end. What shows is read by the window, which draws it as test adverts.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/platform/ad_platform.hpp"
#include "ads/platform/event_thread.hpp"

namespace ads {

enum class AdFill { fill, fail, silent };
enum class AdUnit { banner, bigbanner, interstitial, rewarded, appopen };
const char* unit_name(AdUnit unit);

struct SimulationSettings {
    AdFill fill = AdFill::fill;
    double latency = 1;       // seconds from a load to its answer
    // How long a full-screen advert shows: the countdown before the close button and the length
    // of a rewarded video; with `closes_itself` it then closes by itself (headless).
    double show_seconds = 5;
    bool closes_itself = false;
    bool network = true;      // without it every load fails with a network error
};

// What the platform did, for the trace: op is request, loaded, failed, show, closed, reward,
// hide or destroy. Reported on the thread where it happened: requests, shows, hides and
// destroys on the caller's, the rest on the platform's.
struct AdActivity {
    const char* op;
    AdUnit unit;
    std::optional<AdRequest> request;  // a request's: what it says of its audience
};

// One advert on the screen, as the window draws it.
struct ShownAdvert {
    AdUnit unit;
    AdPosition position = AdPosition::center;
    double shown_for = 0;       // seconds since it appeared (full-screen adverts)
    bool can_close = false;     // its close button shows
};

class SimulatedAdPlatform final : public AdPlatform {
public:
    using Reporter = std::function<void(const AdActivity&)>;

    SimulatedAdPlatform(SimulationSettings settings, EventThread::Clock clock, Reporter report = {});
    // Stops the thread; events not yet raised are dropped. Handles still held do nothing more.
    ~SimulatedAdPlatform() override;
    SimulatedAdPlatform(const SimulatedAdPlatform&) = delete;
    SimulatedAdPlatform& operator=(const SimulatedAdPlatform&) = delete;

    std::unique_ptr<InterstitialAd> create_interstitial(const std::string& unit_id) override;
    std::unique_ptr<RewardedAd> create_rewarded(const std::string& unit_id) override;
    std::unique_ptr<BannerView> create_banner(const std::string& unit_id, BannerSize size, AdPosition position) override;
    void load_app_open(const std::string& unit_id, ScreenOrientation orientation, const AdRequest& request,
                       AppOpenLoaded done) override;

    // Lockstep: raises everything due by time t (seconds of the platform's clock).
    void advance_to(double t);
    double now() const;
    const SimulationSettings& settings() const;

    // What shows now: banners first, then the full-screen advert, if any. The second form fills
    // the caller's list, so that a frame that draws it allocates nothing.
    std::vector<ShownAdvert> screen() const;
    void screen(std::vector<ShownAdvert>& shown) const;
    // True while a full-screen advert covers the game.
    bool covers_game() const;
    // Closes the full-screen advert as its close button does (a rewarded video closed before its
    // end gives no reward). False when none shows.
    bool close_full_screen();
    // The phone's back key. Under a full-screen advert the advert takes it, and closes when its
    // close button shows; true when an advert took the key (the game does not see it).
    bool back();

    struct Advert;
    struct Core;

private:
    std::shared_ptr<Core> core_;
};

}  // namespace ads
