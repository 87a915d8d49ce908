// The advertising service's rules: its start, the requests, the show operations, the event
// handlers with their log lines, the reward turned into a message, and the app-open advert
// shown when the game comes back.
#include "ads/ads_master.hpp"

#include "ads/ads_master_ids.hpp"
#include "ads/advertising.hpp"
#include "ads/interstitial_caller.hpp"
#include "engine/game_object.hpp"
#include "engine/runtime.hpp"

namespace ads {

namespace {

// Requests, holds and shows the run's adverts, driven by timers, platform events and the app's
// pauses. on_start schedules the first requests and registers the service; the Request methods
// subscribe handlers before loading, and the Show methods act only on an advert that is already
// there. Platform events come in through those handlers, which post work to the main thread, where
// a closing or a failure can lead to a new request. The advert objects live in Advertising, apart
// from the app-open one, which this service holds itself.
constexpr double kAppOpenFreshHours = 4;

}  // namespace

void AdsMaster::bind(engine::Binder& b) {
    b.operation("ShowInterstitial", [this] { ShowInterstitial(); });
    b.operation("ShowAppOpenAdIfAvailable", [this] { ShowAppOpenAdIfAvailable(); });
    b.operation("ShowRewardedVideoAd", [this] { ShowRewardedVideoAd(); });
    b.operation("ShowBanner", [this] { ShowBanner(); });
    b.operation("HideBanner", [this] { HideBanner(); });
    b.operation("ShowBannerHigh", [this] { ShowBannerHigh(); });
    b.operation("HideBannerHigh", [this] { HideBannerHigh(); });
    b.operation("DestoryBannerHigh", [this] { DestoryBannerHigh(); });
    b.operation("RequestInterstitialHigh", [this] { RequestInterstitialHigh(); });
    b.operation("RequestRewardedHigh", [this] { RequestRewardedHigh(); });
    b.operation("RequestBannerHigh", [this] { RequestBannerHigh(); });
    b.operation("LoadOpenApp", [this] { LoadOpenApp(); });
}

Advertising& AdsMaster::run() const { return advertising(rt()); }

ads::AdPlatform* AdsMaster::platform() { return run().platform; }

const ads::AdRequest& AdsMaster::request() { return run().config.request; }

// The unit ids are the registered ids holder's; before it has started, none.
std::string AdsMaster::id(std::string AdsMasterIds::*field) {
    // The member pointer picks the field, so one null check serves all four unit ids:
    // id(&AdsMasterIds::AppOpenID) reads ids->AppOpenID.
    const AdsMasterIds* ids = run().ids;
    return ids ? ids->*field : std::string();
}

// ---- start and frame

void AdsMaster::on_start() {
    // A value other than 0, such as the 1 that AdsMasterIds sets on a device with little memory,
    // skips these first requests; the service still registers below. The app-open load waits 0.5
    // seconds and the banner 2, while the other two are requested at once.
    if (rt().get_setting("AdsStop") == 0) {
        invoke("LoadOpenApp", 0.5f);
        invoke("RequestBannerHigh", 2.0f);
        RequestInterstitialHigh();
        RequestRewardedHigh();
    }
    run().service = this;
    run().pacing.every_seconds = run().config.full_screen_every_seconds;
    run().pacing.away_seconds = run().config.app_open_after_away_seconds;
    // The loading screen at a recipe's end says so through the engine's services: the break after
    // it may have the interstitial, by its one guarded way.
    engine::Runtime& r = rt();
    // Captures the runtime and not this service, since the callback is kept in the engine's
    // services. The recipe is counted before callads runs, so the pacing already includes it by
    // then.
    r.services().recipe_finished = [&r] {
        advertising(r).pacing.recipe_finished();
        AdsMasterInterstitialCaller::callads(r);
    };
}

void AdsMaster::on_update() {
    // exchange reads and clears in one step, so a reward set meanwhile by the platform's thread is
    // not lost. Two rewards between frames give one message, and a reward with no callBackObject
    // is used up without any.
    if (!isreward.exchange(false)) return;
    if (engine::GameObject* asking = run().callBackObject) rt().send_message(*asking, "VideoWatches");
}

// Coming back from under a full-screen advert asks as ever, and is swallowed; coming back from
// the background asks for the app-open card only when the pacing allows it (long enough away,
// after a first recipe, rested), never after a moment's switch.
void AdsMaster::on_application_pause(bool paused) {
    FullScreenPacing& pacing = run().pacing;
    if (paused) return pacing.went_away(rt().services().utc_now());
    // Called before the test below rather than inside it, because || would skip the call when
    // isPausedDuetoAd is set, and the pacing would miss the return.
    const bool welcome_back = pacing.came_back(rt().services().utc_now(), rt().time());
    if (isPausedDuetoAd || welcome_back) ShowAppOpenAdIfAvailable();
}

// ---- requests

void AdsMaster::RequestInterstitialHigh() {
    auto& InterstitialHigh = run().InterstitialHigh;
    // A loaded interstitial is kept. Otherwise, given a platform, the old object is destroyed with
    // its handlers and a new one takes its place.
    if (InterstitialHigh && InterstitialHigh->is_loaded()) return;
    ads::AdPlatform* p = platform();
    if (!p) return;
    InterstitialHigh = p->create_interstitial(id(&AdsMasterIds::AdmobInterstitialHigh));
    engine::Poster on_main = poster();
    InterstitialHigh->subscribe({
        .closed = [this, on_main] {
            // Posting matters for lifetime too: RequestInterstitialHigh may replace the advert,
            // which must not happen while that advert is still running this handler.
            on_main.post([this] {
                RequestInterstitialHigh();
                rt().log("HandleAdClosed event received");
            });
        },
        .failed_to_load = [this, on_main](const ads::AdError& e) {
            // The message is copied into the posted work because e is only a reference and may be
            // gone by the time the main thread runs it.
            on_main.post([this, message = e.message] {
                invoke("RequestInterstitialHigh", 5.0f);
                rt().log("HandleFailedToReceiveAd event received with message: " + message);
            });
        },
    });
    // Loading comes after subscribing, so that even an early failure finds its handler.
    InterstitialHigh->load(request());
}

void AdsMaster::RequestRewardedHigh() {
    auto& RewardedHigh = run().RewardedHigh;
    ads::AdPlatform* p = platform();
    if (!p) return;
    // Unlike the interstitial, the rewarded advert is created and subscribed once; later requests
    // only call load on it again, so the handlers are not added twice.
    if (!RewardedHigh) {
        RewardedHigh = p->create_rewarded(id(&AdsMasterIds::AdmobRewardedHigh));
        engine::Poster on_main = poster();
        RewardedHigh->subscribe({
            .failed_to_load = [this, on_main](const ads::AdError& e) {
                on_main.post([this, message = e.message] {
                    invoke("RequestRewardedHigh", 7.0f);
                    rt().log("HandleRewardedAdFailedToLoad event received with message: " + message);
                });
            },
            .closed = [this, on_main] {
                on_main.post([this] {
                    invoke("RequestRewardedHigh", 1.0f);
                    rt().log("HandleRewardedAdClosed event received");
                });
            },
            .user_earned_reward = [this, on_main] {
                // Set at once on the platform's thread and read by on_update, so the message does
                // not depend on whether the closing or the reward event comes first.
                isreward = true;
                on_main.post([this] { rt().log("HandleRewardBasedVideoRewarded event received for "); });
            },
        });
    }
    RewardedHigh->load(request());
}

void AdsMaster::RequestBannerHigh() {
    auto& BannerHigh = run().BannerHigh;
    ads::AdPlatform* p = platform();
    if (!p) return;
    const AdsMasterIds* ids = run().ids;
    const ads::AdPosition position = ids ? ids->adsPosition : run().config.banner_position;
    BannerHigh = p->create_banner(id(&AdsMasterIds::AdmobBannerHigh), ads::BannerSize::standard, position);
    engine::Poster on_main = poster();
    BannerHigh->subscribe({
        .loaded = [this, on_main] {
            // ShowBanner and HideBanner test this flag, while ShowBannerHigh and HideBannerHigh
            // need only a view, loaded or not.
            IsBannerHigh = true;
            on_main.post([this] { rt().log("HandleAdLoaded event received"); });
        },
        .failed_to_load = [this, on_main](const ads::AdError& e) {
            IsBannerHigh = false;
            on_main.post([this, message = e.message] {
                invoke("RequestBannerHigh", 5.0f);
                rt().log("HandleFailedToReceiveAd event received with message: " + message);
            });
        },
        .closed = [this, on_main] {
            IsBannerHigh = false;
            on_main.post([this] { rt().log("HandleAdClosed event received"); });
        },
    });
    BannerHigh->load(request());
}

void AdsMaster::LoadOpenApp() {
    ads::AdPlatform* p = platform();
    if (!p) return;
    const AdsMasterIds* ids = run().ids;
    const ads::ScreenOrientation orientation = ids ? ids->screenOrientation : run().config.screen_orientation;
    engine::Poster on_main = poster();
    p->load_app_open(id(&AdsMasterIds::AppOpenID), orientation, request(),
                     [this, on_main](std::shared_ptr<ads::AppOpenAd> advert, std::optional<ads::AdError> error) {
                         on_main.post([this, advert = std::move(advert), error] {
                             // A failed load only logs: an advert held from before keeps its place
                             // and its loadTime.
                             if (error) {
                                 rt().log("Failed to load the ad. (reason: " + error->message + ")");
                                 return;
                             }
                             // The advert and its time change together on the main thread, so the
                             // age is always that of the advert held.
                             ad = advert;
                             loadTime = rt().services().utc_now();
                         });
                     });
}

// ---- showing

bool AdsMaster::IsAppOpenAdTimedOut() const {
    if (!ad) return false;
    // The ratio 3600 makes the count fractional hours. An advert that arrived at 10:00 gives true
    // at 13:59 (about 3.98) and false at 14:00, so true means still fresh, whatever the name
    // suggests.
    std::chrono::duration<double, std::ratio<3600>> age = rt().services().utc_now() - loadTime;
    return age.count() < kAppOpenFreshHours;
}

void AdsMaster::ShowAppOpenAdIfAvailable() {
    if (isPausedDuetoAd) {
        // The flag is spent on one call, so the next return to the game can show the card again.
        isPausedDuetoAd = false;
        return;
    }
    if (!ad || isShowingAd || !IsAppOpenAdTimedOut()) return;
    engine::Poster on_main = poster();
    ad->subscribe({
        .dismissed = [this, on_main] {
            on_main.post([this] {
                rt().log("Closed app open ad");
                // Dropped before the new load, so that the advert just seen is not offered again
                // while the next one is on its way.
                ad.reset();
                isShowingAd = false;
                LoadOpenApp();
            });
        },
        .failed_to_present = [this, on_main](const ads::AdError& e) {
            on_main.post([this, message = e.message] {
                rt().log("Failed to present the ad (reason: " + message + ")");
                ad.reset();
                LoadOpenApp();
            });
        },
        .presented = [this, on_main] {
            isShowingAd = true;
            on_main.post([this] { rt().log("Displayed app open ad"); });
        },
        .impression_recorded = [this, on_main] { on_main.post([this] { rt().log("Recorded ad impression"); }); },
        .paid = [this, on_main](const std::string& currency, std::int64_t value) {
            on_main.post([this, currency, value] {
                rt().log("Received paid event. (currency: " + currency + ", value: " + std::to_string(value));
            });
        },
    });
    // Recorded before the show, so a card that then fails to present counts as well. Asking the
    // pacing for leave is not done here but in on_application_pause.
    run().pacing.shown(rt().time());
    ad->show();
}

void AdsMaster::ShowInterstitial() {
    auto& InterstitialHigh = run().InterstitialHigh;
    if (!InterstitialHigh || !InterstitialHigh->is_loaded()) return;
    // Set before show(), so that the return from under the advert already finds it.
    isPausedDuetoAd = true;
    run().pacing.shown(rt().time());
    InterstitialHigh->show();
    rt().log("Interstitial High");
}

bool AdsMaster::HasAdmobInterstitialLoaded() const {
    auto& InterstitialHigh = run().InterstitialHigh;
    return InterstitialHigh && InterstitialHigh->is_loaded();
}

void AdsMaster::ShowRewardedVideoAd() {
    auto& RewardedHigh = run().RewardedHigh;
    if (!RewardedHigh || !RewardedHigh->is_loaded()) return;
    // The flag works as for the interstitial, but pacing.shown is not called, so a rewarded video
    // is not recorded there as a full-screen advert.
    isPausedDuetoAd = true;
    RewardedHigh->show();
    rt().log("Rewarded High");
}

bool AdsMaster::HaseRewardedVideoAdLoaded() const {
    auto& RewardedHigh = run().RewardedHigh;
    return RewardedHigh && RewardedHigh->is_loaded();
}

void AdsMaster::ShowBanner() {
    auto& BannerHigh = run().BannerHigh;
    if (!BannerHigh || !IsBannerHigh) return;
    BannerHigh->show();
    rt().log("Banner High");
}

void AdsMaster::HideBanner() {
    auto& BannerHigh = run().BannerHigh;
    if (BannerHigh && IsBannerHigh) BannerHigh->hide();
}

void AdsMaster::ShowBannerHigh() {
    auto& BannerHigh = run().BannerHigh;
    if (BannerHigh) BannerHigh->show();
}

void AdsMaster::HideBannerHigh() {
    auto& BannerHigh = run().BannerHigh;
    if (BannerHigh) BannerHigh->hide();
}

void AdsMaster::DestoryBannerHigh() {
    auto& BannerHigh = run().BannerHigh;
    if (BannerHigh) BannerHigh->destroy();
}

}  // namespace ads
