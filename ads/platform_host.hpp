// The simulated advertising platform of a run, held as a phone's system holds a real one: installed
// for the game's advertising scripts, with what it does written to the trace (kind "ad"), and the
// game paused while one of its full-screen adverts covers it, as a phone pauses an app. The
// headless runner, the window and the tests each hold one.
#pragma once

#include <memory>
#include <thread>

#include "ads/platform/simulated_platform.hpp"
#include "engine/runtime.hpp"

namespace ads {

class PlatformHost {
public:
    // Installs the platform for the runtime's advertising scripts.
    PlatformHost(engine::Runtime& rt, const SimulationSettings& settings, EventThread::Clock clock);
    // The platform goes first: after that no event reaches the runtime.
    ~PlatformHost();
    PlatformHost(const PlatformHost&) = delete;
    PlatformHost& operator=(const PlatformHost&) = delete;

    SimulatedAdPlatform& platform() { return *platform_; }
    // Lockstep: hands the platform the time since the run began (time under adverts included).
    void advance_to(double t) { platform_->advance_to(t); }
    // Pauses or resumes the game: paused while the app is `away` (in the background) or a
    // full-screen advert covers it. Call between frames.
    void hold_game(bool away);

private:
    void report(const AdActivity& a);
    engine::Runtime& rt_;
    const std::thread::id main_thread_ = std::this_thread::get_id();
    engine::Poster to_main_;
    std::unique_ptr<SimulatedAdPlatform> platform_;
};

}  // namespace ads
