// The engine's runtime: the current scene and the objects that survive scene changes, the frame,
// the camera, sound state, settings, services, the log and the trace. Everything runs on the main
// thread. Its parts, each a class of its own: posted work (posted_work), trigger overlaps
// (trigger_overlaps), pointer routing and capture (pointer_router), timed sequences and delayed
// calls (scheduler).
//
// One frame, in this order (Runtime::step):
//   1. work posted by scripts, also from other threads (dropped with its script's object)
//   2. 2D trigger overlaps that began since the last frame
//   3. pointer events: press, drag (every frame while held), release
//   4. per-frame handlers: pending starts, then on_update of every script, then the per-frame
//      work of the extensions (the tweening facility), then animation clips
//   5. timed sequences whose wait has run out
//   6. delayed calls whose delay has run out
//   7. destroyed objects go; a requested scene load replaces the scene; objects marked to survive
//      are kept
//   8. unless a scene was loaded: a few steps of building the scene a loading screen leads to,
//      or, once that is done and the scene has settled, the scenes a press may load at once
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/asset_catalog.hpp"
#include "engine/camera_view.hpp"
#include "engine/game_object.hpp"
#include "engine/frame_clock.hpp"
#include "engine/geometry.hpp"
#include "engine/name_index.hpp"
#include "engine/pointer_router.hpp"
#include "engine/posted_work.hpp"
#include "engine/scheduler.hpp"
#include "engine/services.hpp"
#include "engine/settings.hpp"
#include "engine/trace.hpp"
#include "engine/trigger_overlaps.hpp"

namespace engine {

class Runtime;

// Per-frame work added to the runtime by a layer above it (the tweening facility).
class Extension {
public:
    virtual ~Extension() = default;
    virtual void update(Runtime& rt) = 0;
    // The object is about to be destroyed.
    virtual void forget(GameObject& obj) = 0;
};

// A scene built but not yet live: its objects in order, parents before children.
struct BuiltScene {
    std::string name;
    int build_index = -1;
    std::vector<std::unique_ptr<GameObject>> objects;
    std::vector<std::string> errors;  // empty when the scene can be used
};

// When a scene will likely be loaded. Either way its file is read ahead and its objects are built
// a little at the end of each frame, so that the frame which loads it only puts them in; nothing
// else changes, whether it is loaded or not.
enum class SceneExpected {
    // Next, after a loading screen: built from the frame after the one that asked.
    next,
    // At a press that shows no loading screen (the back key, a menu's button): built once the scene
    // shown has settled (the scene a loading screen leads to is built, and the platform has read
    // the pictures it shows).
    at_press,
};

// Knows the scenes of the build and how to build one.
class SceneProvider {
public:
    virtual ~SceneProvider() = default;
    virtual int build_index(std::string_view name) const = 0;  // -1 when not in the build
    virtual std::string scene_name(int build_index) const = 0;  // empty when out of range
    virtual bool exists(std::string_view name) const = 0;
    virtual BuiltScene build(std::string_view name, Runtime& rt) = 0;
    // The scene will likely be loaded: what `when` says may be made ready ahead, by work_ahead()
    // at the end of frames, for its load to take.
    virtual void expect(std::string_view /*name*/, SceneExpected /*when*/) {}
    virtual void work_ahead(Runtime& /*rt*/) {}
};

class Runtime {
public:
    struct Config {
        Vec2 screen_size{1080, 1920};  // canvas pixels
        std::uint32_t seed = 1;
    };
    Runtime();
    explicit Runtime(Config config);
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;
    ~Runtime();

    // ---- scenes
    void set_scene_provider(SceneProvider* provider) { provider_ = provider; }
    // Asks for a scene; it replaces the current one at the end of the frame. An unknown name is
    // logged and the game stays where it is; the answer says whether the load is on its way.
    bool load_scene(std::string_view name);
    bool load_scene(int build_index);
    // Loads at once (start-up, tests). Returns false when the scene cannot be loaded.
    bool load_scene_now(std::string_view name);
    // The scene will likely be loaded (SceneExpected says how soon): it is made ready ahead. At a
    // press, no name (a back key that closes the game) asks for nothing, and the scene shown is
    // not built ahead for itself.
    void expect_scene(std::string_view name, SceneExpected when) {
        if (provider_ && (when != SceneExpected::at_press || (!name.empty() && name != scene_name_)))
            provider_->expect(name, when);
    }
    void expect_scene(int build_index, SceneExpected when) {
        if (provider_) expect_scene(provider_->scene_name(build_index), when);
    }
    // Whether the platform is still reading the pictures the scene shows (the window does so in
    // its first frames; a run without one never is): work that can wait, such as building ahead
    // the scenes a press may load, waits for it.
    void set_pictures_loading(bool loading) { pictures_loading_ = loading; }
    bool pictures_loading() const { return pictures_loading_; }
    const std::string& scene_name() const { return scene_name_; }
    int scene_index() const { return scene_index_; }
    std::int64_t scenes_loaded() const { return scenes_loaded_; }

    // ---- objects
    // A new live object of the current scene (tests and tools build scenes this way).
    GameObject& create_object(std::string name, GameObject* parent = nullptr);
    // The object with this exact name (the first active one when several share it), or nullptr.
    GameObject* find(std::string_view name) const;
    // As find(), but a missing name is logged once for the asking script and answered by an
    // inert stand-in.
    GameObject& find_for(std::string_view name, const Behaviour* asking);
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

    // ---- frames
    // Runs one frame at game time `now` (seconds since the run began), `dt` seconds after the last.
    void step(double now, float dt);
    double time() const { return clock_.time; }
    float delta_time() const { return clock_.dt; }
    std::int64_t frame() const { return clock_.frame; }

    // ---- pointer (canvas pixels, origin bottom-left, y up); handled in the next frame
    void pointer_down(Vec2 screen) { pointer_.down(screen); }
    void pointer_move(Vec2 screen) { pointer_.move(screen); }
    void pointer_up(Vec2 screen) { pointer_.up(screen); }
    Vec2 pointer_position() const { return pointer_.position(); }
    bool pointer_held() const { return pointer_.held(); }
    GameObject* pointer_target() const { return pointer_.target(); }
    // The object that a press at this point would reach: a user-interface button (which takes
    // every press over it), else the topmost enabled collider; nullptr when nothing is there.
    GameObject* press_reaches(Vec2 screen) const;
    // The topmost enabled collider whose pointer area holds this world point, whatever the camera
    // shows and whatever user-interface button lies over it; nullptr when there is none.
    GameObject* collider_at(Vec2 world) const;

    // ---- the back key (Escape, a phone's back button): handled in the next frame's pointer
    // phase, after the pointer events, by every enabled script of an active object
    void press_back() { back_pressed_ = true; }
    // The game asks to be closed (the back key on the main menu); the frontend ends the run.
    void request_quit() { quit_requested_ = true; }
    bool quit_requested() const { return quit_requested_; }

    // ---- camera
    Vec2 screen_size() const { return config_.screen_size; }
    Camera* main_camera() const;
    // Screen point (x, y) at distance z in front of the main camera, in world space.
    Vec3 screen_to_world(Vec3 screen) const;
    Vec2 world_to_screen(Vec3 world) const;

    // ---- sound
    float listener_volume() const { return listener_volume_; }
    void set_listener_volume(float v);
    void set_audio_out(AudioOut* out);
    AudioOut& audio_out() { return *audio_out_; }
    void note_sound(const AudioSource& src, std::string_view op);

    // ---- pictures: the size and anchor of each, from the art manifest (empty when not known)
    void set_picture_shapes(std::unordered_map<std::string, PictureShape> shapes) {
        own_picture_shapes_ = std::move(shapes);
        picture_shapes_ = &own_picture_shapes_;
    }
    // The same, kept by the caller for as long as the runtime lives: the game's one catalog, not a
    // copy of hundreds of pictures for each run.
    void share_picture_shapes(const std::unordered_map<std::string, PictureShape>& shapes) { picture_shapes_ = &shapes; }
    const PictureShape* picture_shape(const std::string& image) const;

    // ---- settings, services, log, random numbers
    Settings& settings() { return *settings_; }
    void set_settings(std::unique_ptr<Settings> s);
    int get_setting(std::string_view key) const { return settings_->get_int(key); }
    // Stores a setting; the trace's "setting" line says it was stored (a save that failed is told
    // in the log only, and the value is kept for the run).
    void set_setting(std::string_view key, int value);
    Services& services() { return services_; }
    void open_url(const std::string& url);
    // The game's own configuration texts (store identities and the like); empty when not set.
    void set_game_config(std::unordered_map<std::string, std::string> values) { game_config_ = std::move(values); }
    const std::string& game_config(std::string_view key) const;
    void log(std::string_view text);
    void set_log_echo(std::function<void(std::string_view)> echo) { log_echo_ = std::move(echo); }
    // Uniform in the closed range [min, max].
    float random_range(float min, float max);
    // Uniform integer in [min, max).
    int random_range(int min, int max);
    void seed(std::uint32_t s) { rng_.seed(s); }

    // ---- calls by name
    // Calls the operation of that name on every script of the object (if the object is active).
    void send_message(GameObject& obj, std::string_view operation);
    void invoke(Behaviour& target, std::string_view operation, float delay);

    // ---- the app's life
    void set_paused(bool paused);
    bool paused() const { return paused_; }

    // ---- trace
    void set_event_sink(EventSink* sink) { sink_ = sink; }
    void emit(std::string_view kind, std::initializer_list<TraceField> fields);

    // ---- work posted by scripts from any thread (Behaviour::post), run at the start of the next frame
    // A poster for work that belongs to the run rather than to a script (the advertising
    // platform's trace, from the program that hosts it); its work is dropped when the runtime ends.
    Poster run_poster() { return posted_.poster_for(run_post_owner_); }
    std::size_t posted_work_queued() const { return posted_.queued(); }

    // ---- extensions (one per type, created on first use)
    template <class T>
    T& extension() {
        auto it = extensions_.find(std::type_index(typeid(T)));
        if (it == extensions_.end()) {
            auto owned = std::make_unique<T>();
            T& ref = *owned;
            extension_order_.push_back(owned.get());
            extensions_.emplace(std::type_index(typeid(T)), std::move(owned));
            return ref;
        }
        return static_cast<T&>(*it->second);
    }

    // ---- what scripts and tools may ask of the engine's state
    std::size_t running_routines() const { return scheduler_.running(); }
    const TriggerOverlaps& trigger_overlaps() const { return triggers_; }
    // Logs a fault of the scene once, however often it happens.
    void report_missing(std::string_view what);
    // The inert object that answers lookups of missing names.
    GameObject& stand_in();

private:
    // Objects and scripts tell the runtime what happens to them.
    friend class GameObject;
    friend class Behaviour;
    void on_active_changed(GameObject& obj);
    void on_script_enabled(Behaviour& b, bool enabled);
    RoutineHandle start_routine(Behaviour& owner, Routine routine);
    void stop_routine(RoutineHandle handle) { scheduler_.stop(handle); }
    Poster poster_for(Behaviour& script);
    Behaviour& stand_in_script(const std::type_info& type, std::unique_ptr<Behaviour> (*make)());
    void request_destroy(GameObject& obj);
    void note_script_added(GameObject& obj);
    // A live object got a component: the indexes are worked out again before they are next read.
    void note_component_added() { indexes_dirty_ = true; }

    // The frame's own steps; step() lists them in order.
    void begin_frame(double now, float dt);
    void deliver_triggers();
    void deliver_pointer();
    void deliver_back_key();
    void run_updates();
    template <class Handle>
    void each_live_script(Handle handle);
    void run_animators();
    void end_frame();
    void finish_frame();

    void commit_scene(BuiltScene scene);
    // The indexes of scripts and components are worked out again when they are read after objects
    // or components were added, but never while a phase goes through one of them.
    void refresh_indexes() const;
    void rebuild_indexes() const;
    void activate_tree(GameObject& root);
    void forget_object(GameObject& obj);
    void apply_listener_volume();

    Config config_;
    SceneProvider* provider_ = nullptr;
    std::string scene_name_;
    int scene_index_ = -1;
    std::int64_t scenes_loaded_ = 0;
    std::string pending_scene_;
    bool scene_requested_ = false;

    std::vector<std::unique_ptr<GameObject>> objects_;
    // Indexes, in scene order. A cache of what objects_ holds, so refreshed from const readers too.
    mutable NameIndex by_name_;
    mutable std::vector<Behaviour*> scripts_;
    mutable std::vector<BoxCollider*> colliders_;
    mutable std::vector<Animator*> animators_;
    mutable std::vector<Button*> buttons_;
    mutable std::vector<Camera*> cameras_;
    mutable std::vector<AudioListener*> listeners_;
    mutable bool indexes_dirty_ = false;
    mutable bool triggers_stale_ = false;
    int walking_indexes_ = 0;  // phases going through an index right now
    std::vector<GameObject*> doomed_;

    FrameClock clock_;
    PointerRouter pointer_;
    bool back_pressed_ = false;
    bool quit_requested_ = false;
    TriggerOverlaps triggers_;
    Scheduler scheduler_;

    // Sound.
    SilentAudio silent_;
    AudioOut* audio_out_ = &silent_;
    float listener_volume_ = 1;
    float applied_volume_ = -1;
    std::unordered_map<std::string, PictureShape> own_picture_shapes_;
    const std::unordered_map<std::string, PictureShape>* picture_shapes_ = &own_picture_shapes_;

    std::unique_ptr<Settings> settings_;
    Services services_;
    std::unordered_map<std::string, std::string> game_config_;
    std::function<void(std::string_view)> log_echo_;
    std::mt19937 rng_;
    bool paused_ = false;
    bool pictures_loading_ = false;
    EventSink* sink_ = nullptr;

    PostedWork posted_;
    std::shared_ptr<PostOwner> run_post_owner_;

    std::unordered_map<std::type_index, std::unique_ptr<Extension>> extensions_;
    std::vector<Extension*> extension_order_;

    // Stand-ins for missing objects, components and scripts, and what was already reported.
    std::unique_ptr<GameObject> stand_in_;
    std::unordered_map<std::type_index, std::unique_ptr<Behaviour>> stand_in_scripts_;
    std::unordered_set<std::string> reported_;
};

}  // namespace engine
