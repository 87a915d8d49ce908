// The platform set up for a run, its trace, and the pause under full-screen adverts.
#include "app/advert_host.hpp"

#include "ads/advertising.hpp"

namespace app {

AdvertHost::AdvertHost(engine::Runtime& rt, const ads::SimulationSettings& settings, ads::EventThread::Clock clock)
    : rt_(rt),
      platform_(std::make_unique<ads::SimulatedAdPlatform>(settings, clock, [this](const ads::AdActivity& a) { report(a); })) {
    ads::advertising(rt_).platform = platform_.get();
}

AdvertHost::~AdvertHost() {
    platform_.reset();
    ads::advertising(rt_).platform = nullptr;
}

// Requests, shows, hides and destroys are reported where the game made them, on the main thread;
// the platform's answers and events reach the trace at the start of the next frame.
void AdvertHost::report(const ads::AdActivity& a) {
    engine::Runtime* rt = &rt_;
    auto emit = [rt, a] {
        std::string_view unit = ads::unit_name(a.unit);
        if (a.child_directed)
            rt->emit("ad", {{"op", std::string_view(a.op)}, {"unit", unit}, {"child_directed", *a.child_directed}});
        else
            rt->emit("ad", {{"op", std::string_view(a.op)}, {"unit", unit}});
    };
    if (std::this_thread::get_id() == main_thread_) emit();
    else rt->post(emit);
}

void AdvertHost::hold_game(bool away) {
    bool paused = away || platform_->covers_game();
    if (rt_.paused() != paused) rt_.set_paused(paused);
}

}  // namespace app
