// The advertising platform of a run, held as a phone's system holds it: our simulated platform,
// set up from the command line, with what it does written to the trace (kind "ad"), and the
// game paused while one of its full-screen adverts covers it, as a phone pauses an app.
#pragma once

#include <memory>
#include <thread>

#include "ads/platform/simulated_platform.hpp"
#include "engine/runtime.hpp"

namespace app {

class AdvertHost {
public:
    // Installs the platform for the runtime's advertising scripts.
    AdvertHost(engine::Runtime& rt, const ads::SimulationSettings& settings, ads::EventThread::Clock clock);
    // The platform goes first: after that no event reaches the runtime.
    ~AdvertHost();
    AdvertHost(const AdvertHost&) = delete;
    AdvertHost& operator=(const AdvertHost&) = delete;

    ads::SimulatedAdPlatform& platform() { return *platform_; }
    // Lockstep: hands the platform the time since the run began (time under adverts included).
    void advance_to(double t) { platform_->advance_to(t); }
    // Pauses or resumes the game: paused while the app is `away` (in the background) or a
    // full-screen advert covers it. Call between frames.
    void hold_game(bool away);

private:
    void report(const ads::AdActivity& a);
    engine::Runtime& rt_;
    const std::thread::id main_thread_ = std::this_thread::get_id();
    std::unique_ptr<ads::SimulatedAdPlatform> platform_;
};

}  // namespace app
