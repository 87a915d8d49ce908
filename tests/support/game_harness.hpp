// A game under test: the real runtime and every script of the game, stepped at a fixed frame
// rate, with the trace recorded. Scenes come from the game's scene folder or from JSON text
// written in the test.
//
//     GameHarness g;
//     g.add_scene("t", R"({"objects": [...]})");
//     g.load("t");
//     g.press_world({1, 2}); g.drag_world({3, 4}, 0.5); g.release();
//     g.run_for(2.0);
//     EXPECT_TRUE(g.trace.find("sound", "src", "glass/water_snd"));
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ads/platform/simulated_platform.hpp"
#include "engine/runtime.hpp"
#include "engine/scene_library.hpp"
#include "engine/trace.hpp"

namespace ads {
class PlatformHost;
}

namespace testing_support {

// The game's scene folder in the source tree.
std::string scene_dir();

class GameHarness {
public:
    explicit GameHarness(int fps = 60);
    ~GameHarness();

    engine::ScriptRegistry registry;
    engine::Runtime rt;
    engine::TraceRecorder trace;

    // A scene given as JSON text, added to the end of the build order.
    void add_scene(std::string name, std::string json);
    // Every scene of the text scenes that the game said it would load soon (to be read ahead).
    const std::vector<std::string>& scenes_prepared() const;
    // Every scene of the text scenes that the game said it would load next (to be built ahead).
    const std::vector<std::string>& scenes_built_ahead() const;
    // Every scene of the text scenes that the game said a press would load (to be built ahead).
    const std::vector<std::string>& scenes_built_for_press() const;
    // Use the game's own scenes and build order instead of text scenes.
    void use_game_scenes();
    // The game's own scenes, once used (else nullptr).
    engine::SceneLibrary* game_scenes() const { return library_.get(); }
    // Loads a scene at once; fails the test on load errors.
    void load(std::string_view name);
    // Brings the simulated advertising platform with the game's advertising configuration, in
    // lockstep with the frames (or on its own real-time clock), and holds the game while a
    // full-screen advert shows (frames then pass without a step, as the headless runner's do).
    // Call before loading a scene.
    void use_adverts(const ads::SimulationSettings& settings,
                     ads::EventThread::Clock clock = ads::EventThread::Clock::lockstep);
    ads::SimulatedAdPlatform& adverts();
    ads::PlatformHost& advert_host() { return *adverts_; }
    // Sends the game to the background or brings it back, as a phone does.
    void set_away(bool away);

    // Runs one frame; the first frame of a run is at time 0. Under a full-screen advert the
    // frame's time passes for the platform, not for the game.
    void frame();
    void frames(int n);
    // Runs frames until game time has advanced by `seconds` (rounded to whole frames).
    void run_for(double seconds);
    // Runs frames until the next frame would be at or after time t.
    void run_until(double t);
    // Game time of the next frame to run, and of the last one run.
    double next_time() const;
    double last_time() const { return rt.time(); }
    int fps() const { return fps_; }

    // Pointer in world coordinates (converted through the main camera), applied in the next frame.
    void press_world(engine::Vec2 world);
    void press_object(std::string_view name);  // centre of its collider, or of its button rectangle
    void move_world(engine::Vec2 world);
    // Moves the held pointer there in a straight line over `seconds` (at least one frame), running
    // the frames, then one more frame so that the tool catches up with the pointer.
    void drag_world(engine::Vec2 world, double seconds = 0);
    void release();

    engine::GameObject& obj(std::string_view name);
    bool has(std::string_view name) const { return rt.find(name) != nullptr; }

    // Trace helpers.
    std::vector<std::string> logs() const;
    bool logged(std::string_view text) const;
    // Time of the first event of this kind whose field equals value, or -1.
    double time_of(std::string_view kind, std::string_view key, std::string_view value) const;
    int count(std::string_view kind, std::string_view key, std::string_view value) const;
    // How often the audio source ("<object>/<id>") was started.
    int plays(std::string_view src) const;

    // Runs frames until `changed` holds; answers the time of that frame, or -1 after `limit` seconds.
    template <class F>
    double first_frame_when(F changed, double limit = 10) {
        double end = next_time() + limit;
        while (next_time() < end) {
            frame();
            if (changed()) return last_time();
        }
        return -1;
    }

private:
    class TextScenes;
    int fps_;
    std::int64_t frame_index_ = 0;   // frames of the run, those under adverts included
    std::int64_t held_frames_ = 0;   // frames the game did not see
    bool away_ = false;
    std::unique_ptr<ads::PlatformHost> adverts_;
    std::unique_ptr<TextScenes> text_scenes_;
    std::unique_ptr<engine::SceneLibrary> library_;
    engine::Vec2 pointer_{};
};

// An event due `after` seconds after `t0` happened at `at` (-1: never): not before its time, and
// at most `frames` frames after it (a wait ends in the first frame at or after its end, so a step
// at the end of several waits may come a frame late for each).
void expect_on_time(double at, double t0, double after, int fps = 60, int frames = 1);

}  // namespace testing_support
