// What the game needs of a mobile advertising platform: banner views in two sizes,
// interstitials, rewarded videos and app-open adverts, each with its events. Our simulated
// platform stands behind this on the desktop; a binding of a phone's advertising SDK stands
// behind it on a phone (docs/ads.md).
//
// Threads: every operation is called on the game's main thread. A platform raises its events on
// a thread of its own, as the phones' do, so a handler must not touch the engine: it sets atomic
// flags or hands its work to the main thread (posted work).
//
// Lifetimes: an advert handle belongs to the game. Dropping it (a new request replacing it)
// releases the advert: from then on its events reach nothing, and a handler running at that
// moment finishes before the handle is gone. A handler therefore never drops its own advert.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace ads {

// What every request says of the audience it is for. A children's game asks for child-directed
// treatment, content rated for general audiences, and no use of the advertising id.
struct AdRequest {
    bool child_directed = true;
    std::string max_content_rating = "G";
    bool advertising_id = false;
};

struct AdError {
    std::string message;
};

enum class BannerSize { standard, medium_rectangle };
enum class AdPosition { top, bottom, top_left, top_right, bottom_left, bottom_right, center };
enum class ScreenOrientation { portrait, landscape };

class InterstitialAd {
public:
    struct Events {
        std::function<void()> closed = {};
        std::function<void(const AdError&)> failed_to_load = {};
    };
    virtual ~InterstitialAd() = default;
    // Replaces the handlers subscribed before.
    virtual void subscribe(Events events) = 0;
    virtual void load(const AdRequest& request) = 0;
    // Set once loading has succeeded, cleared when the advert is shown.
    virtual bool is_loaded() const = 0;
    virtual void show() = 0;
};

class RewardedAd {
public:
    struct Events {
        std::function<void(const AdError&)> failed_to_load = {};
        std::function<void()> closed = {};
        std::function<void()> user_earned_reward = {};
    };
    virtual ~RewardedAd() = default;
    virtual void subscribe(Events events) = 0;
    // May be called again on the same advert after it was shown or failed.
    virtual void load(const AdRequest& request) = 0;
    virtual bool is_loaded() const = 0;
    virtual void show() = 0;
};

class BannerView {
public:
    struct Events {
        std::function<void()> loaded = {};
        std::function<void(const AdError&)> failed_to_load = {};
        std::function<void()> closed = {};
    };
    virtual ~BannerView() = default;
    virtual void subscribe(Events events) = 0;
    // A loaded view appears by itself unless it has been hidden.
    virtual void load(const AdRequest& request) = 0;
    virtual void show() = 0;
    virtual void hide() = 0;
    // The view leaves the screen for good; its handle does nothing more.
    virtual void destroy() = 0;
};

class AppOpenAd {
public:
    struct Events {
        std::function<void()> dismissed = {};
        std::function<void(const AdError&)> failed_to_present = {};
        std::function<void()> presented = {};
        std::function<void()> impression_recorded = {};
        std::function<void(const std::string& currency, std::int64_t value)> paid = {};
    };
    virtual ~AppOpenAd() = default;
    virtual void subscribe(Events events) = 0;
    virtual void show() = 0;
};

class AdPlatform {
public:
    // Called once, on the platform's thread: the advert, or why there is none.
    using AppOpenLoaded = std::function<void(std::shared_ptr<AppOpenAd> advert, std::optional<AdError> error)>;

    virtual ~AdPlatform() = default;
    virtual std::unique_ptr<InterstitialAd> create_interstitial(const std::string& unit_id) = 0;
    virtual std::unique_ptr<RewardedAd> create_rewarded(const std::string& unit_id) = 0;
    virtual std::unique_ptr<BannerView> create_banner(const std::string& unit_id, BannerSize size, AdPosition position) = 0;
    virtual void load_app_open(const std::string& unit_id, ScreenOrientation orientation, const AdRequest& request,
                               AppOpenLoaded done) = 0;
};

}  // namespace ads
