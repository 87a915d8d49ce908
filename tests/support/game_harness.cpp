/*
 * Drives the game frame by frame at a fixed rate for tests, with a simulated pointer and a trace
 * of what happened. Scenes come from text that a test adds, or from the game's own folder once
 * that library is chosen. A test loads a scene, then mixes pointer calls with frames; the runtime
 * steps on computed times, not on a clock read here. The pointer's last screen position is kept
 * between calls, so a drag or a release goes on from where the last press or move left it.
 */
#include "tests/support/game_harness.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "ads/advertising.hpp"
#include "ads/ads_config.hpp"
#include "ads/platform_host.hpp"
#include "engine/asset_catalog.hpp"
#include "game/scripts.hpp"

namespace testing_support {

std::string scene_dir() { return std::string(SLIME_SOURCE_DIR) + "/assets/scenes"; }

// Scenes held as text, in the order they were added.
class GameHarness::TextScenes final : public engine::SceneProvider {
public:
    explicit TextScenes(const engine::ScriptRegistry& registry) : library_("", registry) {}
    std::vector<std::string> order;
    // The transparent comparator lets a string_view be looked up without first making a string.
    std::map<std::string, std::string, std::less<>> texts;
    std::vector<std::string> prepared;  // every scene that the game said it would load
    std::vector<std::string> built_ahead;  // every scene that the game said it would load next
    std::vector<std::string> built_for_press;  // every scene that the game said a press loads

    // With a name added twice the first place wins: after a, b, a, the index of a is 0.
    int build_index(std::string_view name) const override {
        for (std::size_t i = 0; i < order.size(); ++i)
            if (order[i] == name) return int(i);
        return -1;
    }
    std::string scene_name(int i) const override {
        // The sign is tested before the cast, since -1 as a size_t would be a huge index.
        return i >= 0 && std::size_t(i) < order.size() ? order[std::size_t(i)] : std::string();
    }
    bool exists(std::string_view name) const override { return texts.find(name) != texts.end(); }
    engine::BuiltScene build(std::string_view name, engine::Runtime& rt) override {
        // The name must have been added, as the iterator is used without a check.
        auto it = texts.find(name);
        engine::BuiltScene s = library_.build_from_text(it->second, std::string(name) + ".json", name, rt);
        s.build_index = build_index(name);
        return s;
    }
    // Only notes the request and builds nothing; repeated requests are kept, in order.
    void expect(std::string_view name, engine::SceneExpected when) override {
        (when == engine::SceneExpected::next ? built_ahead : built_for_press).emplace_back(name);
        prepared.emplace_back(name);
    }

private:
    engine::SceneLibrary library_;
};

namespace {

// The sizes and anchors of the build's pictures, from its art manifest; none when it is not built.
std::unordered_map<std::string, engine::PictureShape> built_picture_shapes() {
    std::unordered_map<std::string, engine::PictureShape> shapes;
    std::ifstream in(std::string(SLIME_BINARY_DIR) + "/assets/art/manifest.json");
    // With exceptions turned off, a missing or malformed manifest parses to a discarded value,
    // which is not an object, so the result is an empty map.
    const nlohmann::json manifest = nlohmann::json::parse(in, nullptr, false);
    if (!manifest.is_object() || !manifest.contains("pictures")) return shapes;
    const float ppu = manifest.value("ppu", 120.0f);
    for (auto& [name, p] : manifest["pictures"].items()) {
        const std::vector<float> pivot = p.value("pivot", std::vector<float>{0.5f, 0.5f});
        // Sizes go from pixels to world units: at 120 pixels per unit, a width of 240 becomes 2. A
        // picture whose pivot does not have two numbers is left out.
        if (pivot.size() == 2) shapes[name] = {p.value("width", 0.0f) / ppu, p.value("height", 0.0f) / ppu, pivot[0], pivot[1]};
    }
    return shapes;
}

}  // namespace

GameHarness::GameHarness(int fps) : fps_(fps) {
    game::register_scripts(registry);
    rt.set_event_sink(&trace);
    text_scenes_ = std::make_unique<TextScenes>(registry);
    rt.set_scene_provider(text_scenes_.get());
    // The game's pictures as the build made them, as the game knows them: the framing camera
    // frames them whole.
    rt.set_picture_shapes(built_picture_shapes());
}

// The advert host was built on the runtime, so it goes first, while every member still exists.
GameHarness::~GameHarness() { adverts_.reset(); }

void GameHarness::use_adverts(const ads::SimulationSettings& settings, ads::EventThread::Clock clock) {
    std::ifstream in(std::string(SLIME_SOURCE_DIR) + "/assets/config/ads.json");
    std::stringstream text;
    text << in.rdbuf();
    std::vector<std::string> problems;
    ads::advertising(rt).config = ads::parse_ads_config(text.str(), problems);
    // The message is evaluated only when the check fails, so front() is never called on an empty
    // list.
    EXPECT_TRUE(problems.empty()) << problems.front();
    ads::SimulationSettings headless = settings;
    headless.closes_itself = true;  // as the headless runner's: nobody is there to close them
    adverts_ = std::make_unique<ads::PlatformHost>(rt, headless, clock);
}

// Needs use_adverts first; until then there is no host to dereference.
ads::SimulatedAdPlatform& GameHarness::adverts() { return adverts_->platform(); }

void GameHarness::set_away(bool away) {
    // Remembered because, with adverts, each frame applies it again.
    away_ = away;
    if (adverts_) adverts_->hold_game(away);
    else rt.set_paused(away);
}

void GameHarness::add_scene(std::string name, std::string json) {
    text_scenes_->order.push_back(name);
    // Adding a name again replaces its text.
    text_scenes_->texts[name] = std::move(json);
}

const std::vector<std::string>& GameHarness::scenes_prepared() const { return text_scenes_->prepared; }
const std::vector<std::string>& GameHarness::scenes_built_ahead() const { return text_scenes_->built_ahead; }
const std::vector<std::string>& GameHarness::scenes_built_for_press() const { return text_scenes_->built_for_press; }

void GameHarness::use_game_scenes() {
    library_ = std::make_unique<engine::SceneLibrary>(scene_dir(), registry);
    std::vector<std::string> errors;
    // A failure returns here, before the provider is switched, so the text scenes stay in use.
    ASSERT_TRUE(library_->load_build(errors)) << (errors.empty() ? "" : errors[0]);
    rt.set_scene_provider(library_.get());
}

void GameHarness::load(std::string_view name) {
    // A failed assertion leaves only this method; the calling test runs on unless it checks. The
    // logs are gathered only on failure.
    ASSERT_TRUE(rt.load_scene_now(name)) << "scene " << name << " did not load:\n" << [&] {
        std::string all;
        for (auto& l : logs()) all += "  " + l + "\n";
        return all;
    }();
}

// Game time leaves out held frames: at 60 fps, after 100 frames of which 40 were held, the next is
// at 1.0 s.
double GameHarness::next_time() const { return double(frame_index_ - held_frames_) / fps_; }

void GameHarness::frame() {
    if (adverts_) {
        // Adverts run on all frames, held ones included, so their time goes on while the game is
        // paused.
        adverts_->advance_to(double(frame_index_) / fps_);
        adverts_->hold_game(away_);
    }
    if (rt.paused()) ++held_frames_;
    else rt.step(next_time(), 1.0f / float(fps_));
    ++frame_index_;
}

void GameHarness::frames(int n) {
    for (int i = 0; i < n; ++i) frame();
}

void GameHarness::run_for(double seconds) {
    // Rounds to whole frames, and held ones count: 0.15 s at 60 fps is 9 frames, even if game time
    // stands still.
    auto n = static_cast<int>(std::llround(seconds * fps_));
    frames(n);
}

// Stops before the frame at t: at 60 fps, 1.0 runs the frames at 0 to 59/60 s. The small margin
// keeps rounding from adding one more. Held frames bring t no closer, so a pause must end for the
// loop to finish.
void GameHarness::run_until(double t) {
    while (next_time() < t - 1e-9) frame();
}

static engine::Vec2 to_screen(const engine::Runtime& rt, engine::Vec2 world) {
    return rt.world_to_screen({world.x, world.y, 0});
}

void GameHarness::press_world(engine::Vec2 world) {
    pointer_ = to_screen(rt, world);
    rt.pointer_down(pointer_);
}

void GameHarness::press_object(std::string_view name) {
    engine::GameObject& o = obj(name);
    // An interface button's position already serves as screen coordinates, so it skips the camera;
    // anything else is pressed at its collider's centre, offset included, or at its own position
    // without one.
    if (o.find_button() && o.find_ui()) {
        engine::Vec3 p = o.transform().position();
        pointer_ = {p.x, p.y};
        rt.pointer_down(pointer_);
        return;
    }
    engine::BoxCollider* c = o.find_collider();
    engine::Vec3 centre = c ? o.transform().transform_point({c->offset.x, c->offset.y, 0}) : o.transform().position();
    press_world({centre.x, centre.y});
}

void GameHarness::move_world(engine::Vec2 world) {
    pointer_ = to_screen(rt, world);
    rt.pointer_move(pointer_);
}

void GameHarness::drag_world(engine::Vec2 world, double seconds) {
    // The target is converted once, so a camera that moves during the drag does not shift it.
    engine::Vec2 from = pointer_, to = to_screen(rt, world);
    // At 60 fps, 0.2 s gives 12 moves with a frame after each, then one more frame with the
    // pointer at rest; 0 s still gives one move.
    int n = std::max(1, static_cast<int>(std::llround(seconds * fps_)));
    for (int i = 1; i <= n; ++i) {
        float u = float(i) / float(n);
        pointer_ = from + (to - from) * u;
        rt.pointer_move(pointer_);
        frame();
    }
    frame();
}

void GameHarness::release() { rt.pointer_up(pointer_); }

engine::GameObject& GameHarness::obj(std::string_view name) {
    engine::GameObject* o = rt.find(name);
    if (!o) {
        ADD_FAILURE() << "no object named \"" << name << "\"";
        return rt.stand_in();
    }
    return *o;
}

std::vector<std::string> GameHarness::logs() const {
    std::vector<std::string> out;
    for (auto& r : trace.records())
        if (r.kind == "log") out.push_back(r.get("text"));
    return out;
}

bool GameHarness::logged(std::string_view text) const { return trace.find("log", "text", text) != nullptr; }

double GameHarness::time_of(std::string_view kind, std::string_view key, std::string_view value) const {
    auto* r = trace.find(kind, key, value);
    // -1 means no such record, which expect_on_time reports as never happened.
    return r ? r->t : -1;
}

int GameHarness::count(std::string_view kind, std::string_view key, std::string_view value) const {
    return int(trace.all(kind, key, value).size());
}

int GameHarness::plays(std::string_view src) const {
    int n = 0;
    // Other operations of the same source, such as a stop, are not counted.
    for (auto* r : trace.all("sound", "src", src)) n += r->get("op") == "play";
    return n;
}

void expect_on_time(double at, double t0, double after, int fps, int frames) {
    // Accepts t0 + after up to the given number of frames later: from 1 s, 1.5 s after, one frame
    // at 60 fps allows 2.5 to about 2.517 s. A negative time ends the check here, so it is not
    // also called early.
    ASSERT_GE(at, 0) << "never happened";
    EXPECT_GE(at, t0 + after - 1e-6) << "early";
    EXPECT_LE(at, t0 + after + double(frames) / fps + 1e-6) << "more than " << frames << " frame(s) late";
}

}  // namespace testing_support
