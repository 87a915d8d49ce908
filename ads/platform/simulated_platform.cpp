// The simulated platform: loads answered on its thread after the latency, the screen of
// banners and the one full-screen advert, and the handles the game holds.
#include "ads/platform/simulated_platform.hpp"

#include <mutex>
#include <variant>

namespace ads {

// Turns each load or show made through a handle into a change of the shared Core and a job on the
// event thread, which answers by raising the game's handlers. Handles and the platform share one
// Core, whose mutex guards the banner list, the full-screen slot and the hidden and destroyed
// marks; an Advert's own lock guards its handlers. Handlers and reports run with the Core's mutex
// released, because a handler may call back into a handle. An interstitial or rewarded video shows
// only after a successful load, and an app-open handle exists only after one.
const char* unit_name(AdUnit unit) {
    switch (unit) {
    case AdUnit::banner: return "banner";
    case AdUnit::bigbanner: return "bigbanner";
    case AdUnit::interstitial: return "interstitial";
    case AdUnit::rewarded: return "rewarded";
    case AdUnit::appopen: return "appopen";
    }
    return "?";
}

namespace {

// What a simulated app-open advert earns, as a phone's platform reports it (micros of the currency).
constexpr const char* kPaidCurrency = "USD";
// In micros, 1500 is 1500 / 1,000,000 = 0.0015 of the currency.
constexpr std::int64_t kPaidValue = 1500;

}  // namespace

struct SimulatedAdPlatform::Advert {
    Advert(AdUnit u, std::string id, AdPosition p) : unit(u), unit_id(std::move(id)), position(p) {}
    const AdUnit unit;
    const std::string unit_id;
    const AdPosition position;
    // Atomic because the event thread writes it when a load is answered while the game's thread
    // reads it through is_loaded, without a lock.
    std::atomic<bool> loaded{false};

    // The game's handlers. Raising an event holds this lock, so a handle is released only between
    // two events; it is recursive so that a handler may use its own advert.
    std::recursive_mutex raising;
    std::atomic<bool> released{false};
    // Until the game subscribes this holds the first alternative with empty handlers, whatever the
    // unit, so an early event finds nothing to call.
    std::variant<InterstitialAd::Events, RewardedAd::Events, BannerView::Events, AppOpenAd::Events> events;

    // On the screen; under the core's mutex.
    bool hidden = false;
    bool destroyed = false;

    // Calls only when the subscribed set is of type E. Callers can therefore raise the same event
    // for several types in a row: for a banner, the interstitial and rewarded attempts do nothing
    // and the BannerView one runs.
    template <class E, class F>
    void raise(F call) {
        std::lock_guard lock(raising);
        if (released) return;
        if (auto* e = std::get_if<E>(&events)) call(*e);
    }
    template <class E>
    void subscribe(E e) {
        std::lock_guard lock(raising);
        if (!released) events = std::move(e);
    }
    // Waits for a handler running on another thread, then drops the handlers with whatever they
    // captured. The mark is never cleared, so a later subscribe has no effect.
    void release() {
        std::lock_guard lock(raising);
        released = true;
        events = {};
    }
};

// Lock order: a handler runs with its advert's `raising` held and may then take `mutex`, so
// `raising` must never be taken while `mutex` is held, or the two threads could deadlock.
struct SimulatedAdPlatform::Core {
    SimulationSettings settings;
    Reporter report;
    std::unique_ptr<EventThread> thread;

    mutable std::mutex mutex;
    bool closed = false;
    std::vector<std::shared_ptr<Advert>> banners;  // the views the game holds, oldest first
    // Shares ownership, so an advert on the screen stays there even if the game drops its handle
    // meanwhile.
    std::shared_ptr<Advert> full;                   // the full-screen advert showing
    double full_since = 0;
    // Tells a late timer that its showing is over. If showing 1 closes early and showing 2 begins,
    // the timer of showing 1 finds 2 here and leaves the new advert alone.
    std::uint64_t shows = 0;                        // numbers each full-screen showing
    bool played_to_end = false;                     // the rewarded video showing has ended

    void note(const char* op, AdUnit unit, std::optional<AdRequest> request = {}) {
        if (report) report({op, unit, std::move(request)});
    }
    double now() const { return thread->now(); }
    bool open() const {
        std::lock_guard lock(mutex);
        return !closed;
    }
    // The first matching reason wins: with no network and an empty unit id the answer is the
    // network error. An empty result means the load succeeds.
    std::optional<AdError> answer_for(const std::string& unit_id) const {
        if (!settings.network) return AdError{"Network error"};
        if (unit_id.empty()) return AdError{"Invalid ad unit id"};
        if (settings.fill == AdFill::fail) return AdError{"No fill"};
        return std::nullopt;
    }

    // A load of a banner, interstitial or rewarded video, answered on the thread.
    void load(const std::shared_ptr<Advert>& a, const AdRequest& request) {
        if (!open()) return;
        {
            std::lock_guard lock(mutex);
            if (a->destroyed) return;
        }
        note("request", a->unit, request);
        // The request has been reported but no job is scheduled, so neither loaded nor failed ever
        // follows.
        if (settings.fill == AdFill::silent) return;
        std::optional<AdError> error = answer_for(a->unit_id);
        // A weak reference, so a pending answer does not keep alive an advert whose handle is
        // gone. The plain `this` holds because the platform stops the thread before it lets go of
        // the core.
        std::weak_ptr<Advert> weak = a;
        thread->schedule_at(now() + settings.latency, [this, weak, error] {
            std::shared_ptr<Advert> a = weak.lock();
            if (!a || a->released) return;
            // Set before the handlers run, so one that asks is_loaded gets the new answer; a
            // failed reload also clears an earlier success.
            a->loaded = !error;
            note(error ? "failed" : "loaded", a->unit);
            if (error) {
                a->raise<InterstitialAd::Events>([&](auto& e) { if (e.failed_to_load) e.failed_to_load(*error); });
                a->raise<RewardedAd::Events>([&](auto& e) { if (e.failed_to_load) e.failed_to_load(*error); });
                a->raise<BannerView::Events>([&](auto& e) { if (e.failed_to_load) e.failed_to_load(*error); });
            } else {
                // Only banners have a loaded event; the game learns of a loaded interstitial or
                // rewarded video by asking is_loaded.
                a->raise<BannerView::Events>([](auto& e) { if (e.loaded) e.loaded(); });
            }
        });
    }

    // The full-screen advert leaves the screen; its closing event follows on the thread.
    void close_locked(std::unique_lock<std::mutex>& lock) {
        // Expects the lock held and an advert in `full`, and returns with the lock released. The
        // slot is emptied before the closing event, so a closed handler can already show the next
        // advert.
        std::shared_ptr<Advert> a = std::move(full);
        full.reset();
        lock.unlock();
        auto raise_closed = [this, a] {
            note("closed", a->unit);
            a->raise<InterstitialAd::Events>([](auto& e) { if (e.closed) e.closed(); });
            a->raise<RewardedAd::Events>([](auto& e) { if (e.closed) e.closed(); });
            a->raise<AppOpenAd::Events>([](auto& e) { if (e.dismissed) e.dismissed(); });
        };
        // Handlers must run on the platform's thread. A close from there raises the event at once;
        // a close from the game's thread queues it, and in lockstep it waits for the next
        // advance_to.
        if (thread->on_this_thread()) raise_closed();
        else thread->schedule_at(now(), raise_closed);
    }

    // After its time a full-screen advert ends: a rewarded video rewards, and headless it closes.
    void end_of_showing(std::uint64_t showing) {
        std::unique_lock lock(mutex);
        // The advert may have been closed, or another shown, since this timer was set; then there
        // is nothing to end.
        if (closed || !full || shows != showing) return;
        std::shared_ptr<Advert> a = full;
        if (a->unit == AdUnit::rewarded && !played_to_end) {
            // Marked before the lock is released, so a showing rewards at most once; from here on
            // the video's close button shows too.
            played_to_end = true;
            lock.unlock();
            note("reward", a->unit);
            a->raise<RewardedAd::Events>([](auto& e) { if (e.user_earned_reward) e.user_earned_reward(); });
            lock.lock();
            // The lock was free while the reward handler ran, so the advert may have been closed
            // or replaced meanwhile; closing now could take down a different one.
            if (closed || full != a || shows != showing) return;
        }
        if (settings.closes_itself) close_locked(lock);
    }

    void show_full_screen(const std::shared_ptr<Advert>& a) {
        std::unique_lock lock(mutex);
        if (closed) return;
        if (full) {
            // Another full-screen advert shows: an app-open advert says it cannot; the others
            // stay loaded for a later show.
            if (a->unit != AdUnit::appopen) return;
            lock.unlock();
            thread->schedule_at(now(), [a] {
                a->raise<AppOpenAd::Events>([](auto& e) {
                    if (e.failed_to_present) e.failed_to_present(AdError{"Another full-screen advert is showing"});
                });
            });
            return;
        }
        // Takes the loaded mark in one step, so one load pays for one show and a second show does
        // nothing. It comes after the check of `full`, so a show refused there keeps its load.
        // App-open adverts never set the mark.
        if (a->unit != AdUnit::appopen && !a->loaded.exchange(false)) return;
        full = a;
        full_since = now();
        played_to_end = false;
        std::uint64_t showing = ++shows;
        lock.unlock();
        note("show", a->unit);
        if (a->unit == AdUnit::appopen)
            thread->schedule_at(now(), [a] {
                a->raise<AppOpenAd::Events>([](auto& e) {
                    if (e.presented) e.presented();
                    if (e.impression_recorded) e.impression_recorded();
                    if (e.paid) e.paid(kPaidCurrency, kPaidValue);
                });
            });
        // With show_seconds at 5, an advert shown at 10 s gets its end at 15 s; the number lets
        // that job recognise its own showing.
        thread->schedule_at(now() + settings.show_seconds, [this, showing] { end_of_showing(showing); });
    }

    void forget(const std::shared_ptr<Advert>& a) {
        // Must come before the lock below: it waits for a running handler, and that handler may
        // itself need the core's mutex to finish.
        a->release();
        std::lock_guard lock(mutex);
        std::erase(banners, a);
    }
};

namespace {

using Advert = SimulatedAdPlatform::Advert;
using Core = SimulatedAdPlatform::Core;

// What every handle holds: its advert, and the platform's core, which outlives the platform
// object so that a handle kept after it does nothing harmful.
struct Handle {
    Handle(std::shared_ptr<Core> c, std::shared_ptr<Advert> a) : core(std::move(c)), advert(std::move(a)) {}
    // Dropping a handle may block until a handler running on the platform's thread returns.
    ~Handle() { core->forget(advert); }
    // A copy would release the shared advert when destroyed and silence the handle still in use.
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    std::shared_ptr<Core> core;
    std::shared_ptr<Advert> advert;
};

// An interstitial or a rewarded video: loaded, then shown over the game.
template <class Interface>
class SimulatedFullScreen final : public Interface, Handle {
public:
    using Handle::Handle;
    void subscribe(typename Interface::Events e) override { advert->subscribe(std::move(e)); }
    void load(const AdRequest& r) override { core->load(advert, r); }
    bool is_loaded() const override { return advert->loaded; }
    void show() override { core->show_full_screen(advert); }
};

class SimulatedBanner final : public BannerView, Handle {
public:
    using Handle::Handle;
    void subscribe(Events e) override { advert->subscribe(std::move(e)); }
    void load(const AdRequest& r) override { core->load(advert, r); }
    void show() override { set("show", [](Advert& a) { a.hidden = false; }); }
    // The mark can be set before the load is answered; the banner then loads without appearing
    // until show clears it.
    void hide() override { set("hide", [](Advert& a) { a.hidden = true; }); }
    void destroy() override {
        set("destroy", [](Advert& a) { a.destroyed = true; });
        // Done outside `set`, once the core's mutex is free. The advert stays in the banner list
        // until its handle goes, but the screen skips it.
        advert->release();
    }

private:
    // Makes the change under the core's mutex and reports it after. Once the view is destroyed or
    // the platform closed it does neither, so a second destroy is not reported.
    template <class F>
    void set(const char* op, F change) {
        {
            std::lock_guard lock(core->mutex);
            if (core->closed || advert->destroyed) return;
            change(*advert);
        }
        core->note(op, advert->unit);
    }
};

class SimulatedAppOpen final : public AppOpenAd, Handle {
public:
    using Handle::Handle;
    void subscribe(Events e) override { advert->subscribe(std::move(e)); }
    void show() override { core->show_full_screen(advert); }
};

}  // namespace

SimulatedAdPlatform::SimulatedAdPlatform(SimulationSettings settings, EventThread::Clock clock, Reporter report)
    : core_(std::make_shared<Core>()) {
    core_->settings = settings;
    core_->report = std::move(report);
    core_->thread = std::make_unique<EventThread>(clock);
}

SimulatedAdPlatform::~SimulatedAdPlatform() {
    {
        std::lock_guard lock(core_->mutex);
        // Set before the thread stops, so handles still held start no new work.
        core_->closed = true;
    }
    // Joins the thread with the mutex released, since the job it is finishing may need that mutex.
    core_->thread->stop();  // no event is raised from here on
    std::lock_guard lock(core_->mutex);
    core_->full.reset();
}

std::unique_ptr<InterstitialAd> SimulatedAdPlatform::create_interstitial(const std::string& unit_id) {
    return std::make_unique<SimulatedFullScreen<InterstitialAd>>(core_, std::make_shared<Advert>(AdUnit::interstitial, unit_id, AdPosition::center));
}

std::unique_ptr<RewardedAd> SimulatedAdPlatform::create_rewarded(const std::string& unit_id) {
    return std::make_unique<SimulatedFullScreen<RewardedAd>>(core_, std::make_shared<Advert>(AdUnit::rewarded, unit_id, AdPosition::center));
}

std::unique_ptr<BannerView> SimulatedAdPlatform::create_banner(const std::string& unit_id, BannerSize size,
                                                               AdPosition position) {
    auto a = std::make_shared<Advert>(size == BannerSize::standard ? AdUnit::banner : AdUnit::bigbanner, unit_id, position);
    {
        std::lock_guard lock(core_->mutex);
        // Listed before it has loaded; the screen leaves it out until then.
        core_->banners.push_back(a);
    }
    return std::make_unique<SimulatedBanner>(core_, a);
}

void SimulatedAdPlatform::load_app_open(const std::string& unit_id, ScreenOrientation, const AdRequest& request,
                                        AppOpenLoaded done) {
    if (!core_->open()) return;
    core_->note("request", AdUnit::appopen, request);
    if (core_->settings.fill == AdFill::silent) return;
    std::optional<AdError> error = core_->answer_for(unit_id);
    Core* core = core_.get();
    // The core owns the thread and so its queued jobs; a strong reference in a job would form a
    // cycle and keep the core alive if the job never ran.
    std::weak_ptr<Core> weak = core_;
    core->thread->schedule_at(core->now() + core->settings.latency, [core, weak, unit_id, error, done] {
        std::shared_ptr<AppOpenAd> advert;
        if (!error) {
            auto a = std::make_shared<Advert>(AdUnit::appopen, unit_id, AdPosition::center);
            advert = std::make_shared<SimulatedAppOpen>(weak.lock(), std::move(a));
        }
        core->note(error ? "failed" : "loaded", AdUnit::appopen);
        // Passes either an advert or an error. If the callback keeps no copy of the advert, its
        // handle is released here, on the platform's thread.
        done(std::move(advert), error);
    });
}

void SimulatedAdPlatform::advance_to(double t) { core_->thread->advance_to(t); }

double SimulatedAdPlatform::now() const { return core_->now(); }

const SimulationSettings& SimulatedAdPlatform::settings() const { return core_->settings; }

std::vector<ShownAdvert> SimulatedAdPlatform::screen() const {
    std::vector<ShownAdvert> shown;
    screen(shown);
    return shown;
}

void SimulatedAdPlatform::screen(std::vector<ShownAdvert>& shown) const {
    shown.clear();
    double now = core_->now();
    std::lock_guard lock(core_->mutex);
    for (auto& a : core_->banners)
        if (a->loaded && !a->hidden && !a->destroyed) shown.push_back({a->unit, a->position, 0, false});
    if (auto& a = core_->full) {
        ShownAdvert s{a->unit, AdPosition::center, now - core_->full_since, false};
        // An app-open card can be closed at once, a rewarded video once it has played to its end,
        // and an interstitial after show_seconds: with 5, one shown at 10 s can be closed from 15
        // s.
        switch (a->unit) {
        case AdUnit::appopen: s.can_close = true; break;
        case AdUnit::rewarded: s.can_close = core_->played_to_end; break;
        default: s.can_close = s.shown_for >= core_->settings.show_seconds; break;
        }
        shown.push_back(s);
    }
}

bool SimulatedAdPlatform::covers_game() const {
    std::lock_guard lock(core_->mutex);
    return core_->full != nullptr;
}

bool SimulatedAdPlatform::back() {
    if (!covers_game()) return false;
    std::vector<ShownAdvert> shown = screen();
    // The full-screen advert is the last entry. Should it have closed since the check above, the
    // last entry is a banner, whose can_close is false, and nothing is closed.
    if (!shown.empty() && shown.back().can_close) close_full_screen();
    return true;
}

// Does not ask whether the close button shows; `back` checks that first. Closing a rewarded video
// early empties the slot, so its timer later finds nothing to reward.
bool SimulatedAdPlatform::close_full_screen() {
    std::unique_lock lock(core_->mutex);
    if (core_->closed || !core_->full) return false;
    core_->close_locked(lock);
    return true;
}

}  // namespace ads
