// The platform set up for a run, its trace, and the pause under full-screen adverts.
#include "ads/platform_host.hpp"

#include "ads/advertising.hpp"

namespace ads {

PlatformHost::PlatformHost(engine::Runtime& rt, const SimulationSettings& settings, EventThread::Clock clock)
    : rt_(rt),
      to_main_(rt.run_poster()),
      platform_(std::make_unique<SimulatedAdPlatform>(settings, clock, [this](const AdActivity& a) { report(a); })) {
    advertising(rt_).platform = platform_.get();
}

PlatformHost::~PlatformHost() {
    platform_.reset();
    advertising(rt_).platform = nullptr;
}

// Requests, shows, hides and destroys are reported where the game made them, on the main thread;
// the platform's answers and events reach the trace at the start of the next frame.
void PlatformHost::report(const AdActivity& a) {
    engine::Runtime* rt = &rt_;
    auto emit = [rt, a] {
        std::string_view unit = unit_name(a.unit);
        if (a.request)
            rt->emit("ad", {{"op", std::string_view(a.op)},
                            {"unit", unit},
                            {"child_directed", a.request->child_directed},
                            {"rating", std::string_view(a.request->max_content_rating)},
                            {"advertising_id", a.request->advertising_id}});
        else
            rt->emit("ad", {{"op", std::string_view(a.op)}, {"unit", unit}});
    };
    if (std::this_thread::get_id() == main_thread_) emit();
    else to_main_.post(emit);
}

void PlatformHost::hold_game(bool away) {
    bool paused = away || platform_->covers_game();
    if (rt_.paused() != paused) rt_.set_paused(paused);
}

}  // namespace ads
