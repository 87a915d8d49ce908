// The runtime: the frame in order, scene changes, object bookkeeping, and the phases that are not
// classes of their own (per-frame handlers, animation clips).
#include "engine/runtime.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Marks a phase that goes through the indexes, so that nothing rebuilds them under it.
struct WalkingIndexes {
    // A depth rather than a flag, because walks nest: run_updates holds one level and each
    // each_live_script inside it adds another. When the inner walk ends the count falls from 2 to
    // 1, so refresh_indexes still holds back a rebuild until the outer walk is over.
    explicit WalkingIndexes(int& depth) : depth_(depth) { ++depth_; }
    ~WalkingIndexes() { --depth_; }
    WalkingIndexes(const WalkingIndexes&) = delete;
    WalkingIndexes& operator=(const WalkingIndexes&) = delete;
    int& depth_;
};

}  // namespace

// Every enabled script of an active object that is not going, in scene order; a script added
// meanwhile waits for the next walk, and nothing rebuilds the index under it.
template <class Handle>
void Runtime::each_live_script(Handle handle) {
    refresh_indexes();
    WalkingIndexes walking(walking_indexes_);
    // Scripts may create objects or add scripts while the walk runs. Those changes only mark the
    // indexes dirty, so scripts_ keeps its length and the reference to each element stays good.
    const std::size_t n = scripts_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Behaviour& s = *scripts_[i];
        // Tested just before each call, not once at the start: a script that an earlier one in the
        // same walk disabled, deactivated or destroyed is passed over.
        if (s.enabled_ && s.owner_->active_in_hierarchy_ && !s.owner_->destroyed_) handle(s);
    }
}

// ------------------------------------------------------------------ construction

Runtime::Runtime() : Runtime(Config{}) {}

// Members are built in the order the class declares them, not the order listed here. That puts
// clock_ before the scheduler that is given it, and stand_in_ near the end, when nearly all of the
// runtime it is handed exists. Keep this in mind when moving declarations.
Runtime::Runtime(Config config)
    : config_(config), pointer_(config.screen_size), scheduler_(clock_), settings_(std::make_unique<Settings>()), rng_(config.seed),
      stand_in_(GameObject::make_stand_in(*this)) {}

Runtime::~Runtime() {
    // Timed sequences end first, while the objects, scripts and extensions they may refer to still
    // exist.
    scheduler_.end_all();
    extensions_.clear();
    extension_order_.clear();
    // Links between parents and children are cut in both directions before any object is freed.
    // The vector frees objects one by one, and a link left in place could lead to one that is
    // already gone.
    for (auto& o : objects_) o->transform_.detach_children_for_destruction();
    for (auto& o : objects_) o->transform_.set_parent(nullptr);
    objects_.clear();
}

// ------------------------------------------------------------------ the frame

// One frame, in the order the game's scripts rely on: a drag moves a tool before the same frame's
// per-frame handler tests where it is.
void Runtime::step(double now, float dt) {
    begin_frame(now, dt);
    posted_.run();
    apply_listener_volume();
    deliver_triggers();
    deliver_pointer();
    run_updates();
    scheduler_.resume_due_sequences();
    scheduler_.make_due_calls();
    // Read just before end_frame, where a requested scene is committed. If the count rises there,
    // this frame has already paid for a scene change and is not given building work on top.
    std::int64_t loaded_before = scenes_loaded_;
    end_frame();
    if (provider_ && scenes_loaded_ == loaded_before) provider_->work_ahead(*this);
}

void Runtime::begin_frame(double now, float dt) {
    clock_.frame = clock_.next_frame++;
    clock_.time = now;
    clock_.dt = dt;
    // While this is set, request_destroy only queues an object. Its memory stays until
    // finish_frame, so references held by scripts and by the running phases outlast the frame's
    // handlers.
    clock_.in_frame = true;
    refresh_indexes();
}

void Runtime::end_frame() {
    clock_.in_frame = false;
    finish_frame();
}

// ------------------------------------------------------------------ scenes

bool Runtime::load_scene(std::string_view name) {
    if (!provider_ || !provider_->exists(name)) {
        log("Scene \"" + std::string(name) + "\" is not available; staying in \"" + scene_name_ + "\"");
        return false;
    }
    // Only the name is kept; the scene is built in finish_frame. A second request in the same
    // frame overwrites the first, so the last one accepted wins.
    pending_scene_ = std::string(name);
    scene_requested_ = true;
    return true;
}

bool Runtime::load_scene(int build_index) {
    std::string name = provider_ ? provider_->scene_name(build_index) : std::string();
    if (name.empty()) {
        log("There is no scene with build index " + std::to_string(build_index) + "; staying in \"" + scene_name_ + "\"");
        return false;
    }
    return load_scene(name);
}

bool Runtime::load_scene_now(std::string_view name) {
    if (!provider_ || !provider_->exists(name)) {
        log("Scene \"" + std::string(name) + "\" is not in the build");
        return false;
    }
    // The new scene is built completely before the old one is touched, so a build that reports
    // errors leaves the current scene as it was.
    BuiltScene built = provider_->build(name, *this);
    if (!built.errors.empty()) {
        for (auto& e : built.errors) log(e);
        return false;
    }
    commit_scene(std::move(built));
    return true;
}

void Runtime::commit_scene(BuiltScene scene) {
    // Everything of the old scene ends: its objects, their timed sequences and delayed calls.
    auto survives = [](const GameObject& o) {
        // Survival is decided at the root: a child goes or stays with its topmost ancestor, and
        // its own persistent_ flag counts only when it has no parent. A destroyed object goes even
        // under a surviving root.
        const GameObject* root = &o;
        while (root->parent()) root = root->parent();
        return root->persistent_ && !o.destroyed_;
    };
    std::vector<std::unique_ptr<GameObject>> kept;
    std::vector<std::unique_ptr<GameObject>> doomed;
    // Relative order is kept in both lists. From here until objects_ is assigned again it holds
    // only emptied pointers, so nothing called in between may walk it.
    for (auto& o : objects_) (survives(*o) ? kept : doomed).push_back(std::move(o));
    // Every doomed object is forgotten before the first is freed, so the scheduler, triggers,
    // extensions and pointer drop their references while all the objects still exist.
    for (auto& o : doomed) forget_object(*o);
    for (auto& o : doomed) o->transform_.detach_children_for_destruction();
    for (auto& o : doomed) {
        Transform* p = o->transform_.parent_;
        // A doomed object under a surviving parent must be taken out of that parent's list of
        // children, which set_parent does. If the parent is going too, its list no longer matters
        // and clearing the link is enough.
        if (p && survives(p->game_object())) o->transform_.set_parent(nullptr);
        o->transform_.parent_ = nullptr;
    }
    doomed.clear();
    objects_ = std::move(kept);

    scene_name_ = scene.name;
    scene_index_ = scene.build_index;
    ++scenes_loaded_;
    emit("scene", {{"name", std::string_view(scene_name_)}, {"index", std::int64_t(scene_index_)}});

    std::size_t first_new = objects_.size();
    for (auto& o : scene.objects) {
        // From now on note_script_added acts on this object. While the scene was being built it
        // returned early, so no script was told on_enable before its scene was in place.
        o->live_ = true;
        objects_.push_back(std::move(o));
    }
    // Done before any on_enable runs, so a script that looks up another object of the new scene
    // finds it, whatever their order.
    rebuild_indexes();
    for (std::size_t i = first_new; i < objects_.size(); ++i) {
        GameObject& o = *objects_[i];
        GameObject* p = o.parent();
        // One pass is enough because parents come before children in the scene's list. With a root
        // switched off, its child reads false from the root, and a grandchild then reads false
        // from the child.
        o.active_in_hierarchy_ = o.active_self_ && (!p || p->active_in_hierarchy_);
    }
    // Objects that start active announce it to their scripts, parents before children.
    for (std::size_t i = first_new; i < objects_.size(); ++i) {
        GameObject& o = *objects_[i];
        if (!o.active_in_hierarchy_) continue;
        for (std::size_t k = 0; k < o.scripts_.size(); ++k)
            if (o.scripts_[k]->enabled_) o.scripts_[k]->on_enable();
    }
    apply_listener_volume();
}

// Cuts what the runtime's parts hold about an object that is about to be freed. Both commit_scene
// and finish_frame call it for their whole list before freeing anything. It may run twice for one
// object, and setting voice to -1 keeps a sound from being stopped a second time.
void Runtime::forget_object(GameObject& obj) {
    scheduler_.forget(obj);
    for (auto& s : obj.scripts_) posted_.close(s->post_owner_);
    if (obj.collider_) triggers_.forget(*obj.collider_);
    for (Extension* e : extension_order_) e->forget(obj);
    for (auto& a : obj.audio_)
        if (a->voice >= 0) audio_out_->stop(a->voice), a->voice = -1;
    pointer_.forget(obj);
}

// ------------------------------------------------------------------ objects

GameObject& Runtime::create_object(std::string name, GameObject* parent) {
    auto owned = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& obj = *owned;
    // The parent is set first, since the object's place in the tree decides whether it starts
    // active: under an inactive parent it is inactive even with active_self_ set.
    if (parent) obj.transform_.set_parent(&parent->transform_);
    obj.active_in_hierarchy_ = obj.active_self_ && (!parent || parent->active_in_hierarchy_);
    obj.live_ = true;
    objects_.push_back(std::move(owned));
    by_name_.insert(obj.name_, obj.name_hash_, &obj);  // found at once; the other indexes follow when read
    indexes_dirty_ = true;
    return obj;
}

void Runtime::note_script_added(GameObject& obj) {
    // Objects of a scene being built are put in the indexes when the scene is.
    if (!obj.live_) return;
    indexes_dirty_ = true;
    // Takes the last script as the new one, so this must be called right after the script is
    // appended.
    Behaviour& b = *obj.scripts_.back();
    if (obj.active_in_hierarchy_ && b.enabled_) b.on_enable();
}

void Runtime::refresh_indexes() const {
    // During a walk the dirty mark is left standing, so the rebuild is put off, not lost: the
    // first read after the walk does it.
    if (indexes_dirty_ && walking_indexes_ == 0) rebuild_indexes();
}

void Runtime::rebuild_indexes() const {
    by_name_.clear();
    scripts_.clear();
    colliders_.clear();
    animators_.clear();
    buttons_.clear();
    cameras_.clear();
    listeners_.clear();
    for (auto& owned : objects_) {
        GameObject& o = *owned;
        // Destroyed objects stay in objects_ until finish_frame, so a rebuild in the middle of a
        // frame has to leave them out itself.
        if (o.destroyed_) continue;
        by_name_.add(o.name_, o.name_hash_, &o);
        for (auto& s : o.scripts_) scripts_.push_back(s.get());
        if (o.collider_) colliders_.push_back(o.find_collider());
        if (o.animator_) animators_.push_back(o.find_animator());
        if (o.button_) buttons_.push_back(o.find_button());
        if (o.camera_) cameras_.push_back(o.find_camera());
        if (o.listener_) listeners_.push_back(o.find_listener());
    }
    by_name_.sort();
    indexes_dirty_ = false;
    // The trigger overlaps work from their own copy of the collider index, and this tells
    // deliver_triggers to hand them the new one before its next delivery.
    triggers_stale_ = true;
}

GameObject* Runtime::find(std::string_view name) const {
    GameObject* first = nullptr;
    GameObject* active = by_name_.find_if(name, [&first](GameObject* o) {
        // The name index can still hold objects destroyed earlier in this frame, so they are
        // refused here. Returning false continues the search: with an inactive "Door" followed by
        // an active one, the first is remembered and the second is returned. The inactive one is
        // the answer only if no active one turns up.
        if (o->destroyed_) return false;
        if (o->active_in_hierarchy_) return true;
        if (!first) first = o;
        return false;
    });
    return active ? active : first;
}

GameObject& Runtime::find_for(std::string_view name, const Behaviour* asking) {
    if (GameObject* o = find(name)) return *o;
    std::string who = asking ? std::string(asking->class_name()) + " on \"" + asking->name() + "\"" : "a script";
    // The text names the asking script, and report_missing logs each distinct text once. Two
    // differently named scripts that miss the same object get a line each, while one that asks
    // every frame gets a single line.
    report_missing(who + " looked up \"" + std::string(name) + "\", which the scene lacks");
    return *stand_in_;
}

void Runtime::report_missing(std::string_view what) {
    auto [it, fresh] = reported_.emplace(what);
    if (fresh) log(*it);
}

GameObject& Runtime::stand_in() { return *stand_in_; }

Behaviour& Runtime::stand_in_script(const std::type_info& type, std::unique_ptr<Behaviour> (*make)()) {
    auto it = stand_in_scripts_.find(std::type_index(type));
    if (it != stand_in_scripts_.end()) return *it->second;
    std::unique_ptr<Behaviour> s = make();
    s->owner_ = stand_in_.get();
    Behaviour& ref = *s;
    stand_in_scripts_.emplace(std::type_index(type), std::move(s));
    return ref;
}

void Runtime::request_destroy(GameObject& obj) {
    obj.destroyed_ = true;
    // Work posted by the object's scripts (and its children's) is dropped now, not at the end of the
    // frame: a destroyed object does nothing more.
    std::vector<GameObject*> tree{&obj};
    // The list grows while it is walked, which is why it goes by index. Children only lose their
    // posted work here; finish_frame marks them destroyed.
    for (std::size_t i = 0; i < tree.size(); ++i) {
        for (auto& s : tree[i]->scripts_) posted_.close(s->post_owner_);
        for (Transform* c : tree[i]->transform_.children()) tree.push_back(&c->game_object());
    }
    doomed_.push_back(&obj);
    // Outside a frame it goes at once, unless a loop over the scripts is under way (the app's pause).
    if (!clock_.in_frame && walking_indexes_ == 0) finish_frame();
}

void Runtime::on_active_changed(GameObject& root) {
    // Traced once for the object that was switched, not for the descendants whose state follows
    // from it.
    emit("active", {{"obj", std::string_view(root.name_)}, {"on", root.active_self_}});
    activate_tree(root);
}

void Runtime::activate_tree(GameObject& root) {
    // Work out the new state of the whole subtree first, then tell the scripts, parents first.
    std::vector<GameObject*> changed;
    std::vector<GameObject*> stack{&root};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        GameObject* p = o->parent();
        bool now = o->active_self_ && (!p || p->active_in_hierarchy_);
        // An object whose state does not change ends the descent, since its children's state
        // depends on it and so cannot change either. Switching on a parent whose child has
        // active_self_ off reaches the child but nothing below it.
        if (now == o->active_in_hierarchy_) continue;
        o->active_in_hierarchy_ = now;
        changed.push_back(o);
        const auto& kids = o->transform_.children();
        // Pushed in reverse so that the stack gives children back in their own order.
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back(&(*it)->game_object());
    }
    for (GameObject* o : changed) {
        if (o->active_in_hierarchy_) {
            // The object's state is read again for each script, because an on_enable called
            // earlier in this loop may have switched the object off.
            for (std::size_t k = 0; k < o->scripts_.size(); ++k)
                if (o->scripts_[k]->enabled_ && o->active_in_hierarchy_) o->scripts_[k]->on_enable();
        } else {
            // Sequences and sounds end before on_disable is called, so a handler finds them
            // already stopped.
            scheduler_.end_sequences_of(*o);
            for (auto& a : o->audio_)
                if (a->voice >= 0) audio_out_->stop(a->voice), a->voice = -1;
            for (std::size_t k = 0; k < o->scripts_.size(); ++k)
                if (o->scripts_[k]->enabled_) o->scripts_[k]->on_disable();
        }
    }
}

void Runtime::on_script_enabled(Behaviour& b, bool enabled) {
    if (!b.owner_->active_in_hierarchy_) return;
    if (enabled)
        b.on_enable();
    else
        b.on_disable();
}

// ------------------------------------------------------------------ the frame

void Runtime::deliver_triggers() {
    refresh_indexes();
    if (triggers_stale_) {
        triggers_stale_ = false;
        // Colliders are handed over only after a rebuild; in other frames the overlaps go on with
        // the set they have.
        triggers_.reindex(colliders_);
    }
    triggers_.deliver();
}

void Runtime::deliver_pointer() {
    refresh_indexes();
    // The router is given three of the indexes by reference. Scripts that answer a press may
    // create objects, and a rebuild at that point would change those lists under it.
    WalkingIndexes walking(walking_indexes_);
    pointer_.deliver(buttons_, colliders_, cameras_);
    deliver_back_key();
}

void Runtime::deliver_back_key() {
    if (!back_pressed_) return;
    // Cleared before the scripts are told, so a press arriving from a handler counts for the next
    // frame. Several presses before one frame count as one.
    back_pressed_ = false;
    emit("key", {{"key", std::string_view("back")}});
    each_live_script([](Behaviour& s) { s.on_back(); });
}

GameObject* Runtime::press_reaches(Vec2 screen) const {
    refresh_indexes();
    return pointer_.reaches(screen, buttons_, colliders_, cameras_);
}

GameObject* Runtime::collider_at(Vec2 world) const {
    refresh_indexes();
    return pointer_.collider_at(world, colliders_);
}

void Runtime::run_updates() {
    refresh_indexes();
    // Held across both script walks as well, so a script created in on_start is not in the second
    // walk: it gets its start and its first update in the next frame.
    WalkingIndexes walking(walking_indexes_);  // the extensions and the clips too
    each_live_script([](Behaviour& s) {
        if (!s.started_) {
            s.started_ = true;
            s.on_start();
        }
    });
    each_live_script([](Behaviour& s) {
        // A script enabled during the start walk, after its place had been passed, has not started
        // yet. It is skipped here, so on_update never comes before on_start.
        if (s.started_) s.on_update();
    });
    for (Extension* e : extension_order_) e->update(*this);
    run_animators();
}

void Runtime::run_animators() {
    for (Animator* a : animators_) {
        GameObject& o = a->game_object();
        if (!a->enabled || !o.active_in_hierarchy_) {
            // Forgetting that it ran makes the clip begin again from 0 when the animator or its
            // object is switched back on, and the first frame shows the clip at time 0.
            a->running = false;
            continue;
        }
        if (!a->running) {
            a->running = true;
            a->time = 0;
        } else {
            a->time += clock_.dt;
        }
        if (!a->clip) continue;
        const AnimationClip& clip = *a->clip;
        float t = a->time;
        // With a length of 2 and a time of 5, a looping clip is sampled at 1 and any other holds
        // its end at 2. A length of 0 leaves the time as it is, which also keeps fmod from
        // dividing by zero.
        if (clip.length > 0) t = clip.loop ? std::fmod(t, clip.length) : std::min(t, clip.length);
        if (!clip.position.empty()) o.transform_.set_local_position(sample(clip.position, t));
        if (!clip.rotation.empty()) o.transform_.set_local_rotation(Quat::about_z(sample(clip.rotation, t)));
        if (!clip.scale.empty()) o.transform_.set_local_scale(sample(clip.scale, t));
        if (o.sprite_) {
            if (!clip.alpha.empty()) o.sprite_->color.a = sample(clip.alpha, t);
            if (const std::string* frame = sample(clip.sprite, t)) {
                if (o.sprite_->image != *frame) o.sprite_->image = *frame;
            }
        }
    }
}

// ------------------------------------------------------------------ timed sequences

RoutineHandle Runtime::start_routine(Behaviour& owner, Routine routine) {
    GameObject& obj = owner.game_object();
    // Together with activate_tree, which ends an object's sequences when it goes inactive, this
    // keeps sequences off inactive objects. The caller gets an empty handle.
    if (obj.is_stand_in() || !obj.active_in_hierarchy_ || obj.destroyed_) {
        report_missing(std::string(owner.class_name()) + " on \"" + owner.name() +
                       "\" cannot start a timed sequence while its object is inactive");
        return {};  // the routine's frame goes with `routine`
    }
    return scheduler_.start(owner, std::move(routine));
}

// ------------------------------------------------------------------ calls by name

void Runtime::invoke(Behaviour& target, std::string_view operation, float delay) {
    // The name is resolved when the call is made, so an unknown operation is reported now and not
    // after the delay, and the scheduler carries just the number.
    int op = target.find_operation(operation);
    if (op < 0) {
        report_missing(std::string(target.class_name()) + " has no operation \"" + std::string(operation) + "\"");
        return;
    }
    scheduler_.call_later(target, op, delay);
}

void Runtime::send_message(GameObject& obj, std::string_view operation) {
    if (!obj.active_in_hierarchy_ || obj.destroyed_) return;
    // Scripts without the operation are passed over silently, unlike in invoke. The size is read
    // again each round, so a script added by one of the calls is asked too.
    for (std::size_t k = 0; k < obj.scripts_.size(); ++k) {
        Behaviour& s = *obj.scripts_[k];
        int op = s.find_operation(operation);
        if (op >= 0) s.call_operation(op);
    }
}

// ------------------------------------------------------------------ end of frame

void Runtime::finish_frame() {
    if (!doomed_.empty()) {
        std::vector<GameObject*> doomed;
        // An object can be in this list twice, for example destroyed itself and again as the child
        // of a destroyed parent. The steps below allow for that, and the removal goes by
        // destroyed_, so it is freed once.
        doomed.swap(doomed_);
        // A destroyed object takes its children with it.
        for (std::size_t i = 0; i < doomed.size(); ++i)
            for (Transform* c : doomed[i]->transform_.children()) {
                c->game_object().destroyed_ = true;
                doomed.push_back(&c->game_object());
            }
        for (GameObject* o : doomed) forget_object(*o);
        for (GameObject* o : doomed) {
            o->transform_.detach_children_for_destruction();
            // If B under A is destroyed along with its child C, A lives on and must drop B from
            // its children, so B goes through set_parent. C's parent is going as well, so its link
            // is simply cleared.
            if (o->transform_.parent_ && !o->transform_.parent_->game_object().destroyed_)
                o->transform_.set_parent(nullptr);
            o->transform_.parent_ = nullptr;
        }
        objects_.erase(std::remove_if(objects_.begin(), objects_.end(), [](auto& o) { return o->destroyed_; }),
                       objects_.end());
        // Called directly, since refresh_indexes would do nothing when no object had been added,
        // and the indexes still point at the objects just freed.
        rebuild_indexes();
    }
    if (scene_requested_) {
        // The request is cleared and its name moved out before the scene goes live. A load asked
        // for by the new scene's on_enable is then a fresh request, kept for the next
        // finish_frame.
        scene_requested_ = false;
        std::string name = std::move(pending_scene_);
        BuiltScene built = provider_->build(name, *this);
        if (!built.errors.empty()) {
            for (auto& e : built.errors) log(e);
            log("Scene \"" + name + "\" could not be loaded; staying in \"" + scene_name_ + "\"");
            return;
        }
        commit_scene(std::move(built));
    }
}

// ------------------------------------------------------------------ camera

Camera* Runtime::main_camera() const {
    refresh_indexes();
    return CameraView::main_camera(cameras_);
}

Vec3 Runtime::screen_to_world(Vec3 screen) const { return CameraView::of(main_camera(), config_.screen_size).to_world(screen); }

Vec2 Runtime::world_to_screen(Vec3 world) const { return CameraView::of(main_camera(), config_.screen_size).to_screen(world); }

// ------------------------------------------------------------------ sound

void Runtime::set_listener_volume(float v) {
    listener_volume_ = v;
    apply_listener_volume();
}

void Runtime::set_audio_out(AudioOut* out) {
    // A null output falls back to the silent one, so audio_out_ can be used everywhere without a
    // test.
    audio_out_ = out ? out : &silent_;
    // Forces the volume to be sent again. If 1 had been applied to the old output, the comparison
    // in apply_listener_volume would find no change and the new output would not be told.
    applied_volume_ = -1;
    apply_listener_volume();
}

void Runtime::apply_listener_volume() {
    // Sound is heard through an enabled listener of an active object (the camera's).
    refresh_indexes();
    bool listening = false;
    for (AudioListener* l : listeners_) {
        const GameObject& o = l->game_object();
        if (l->enabled && o.active_in_hierarchy_ && !o.destroyed_) {
            listening = true;
            break;
        }
    }
    float v = listening ? listener_volume_ : 0.0f;
    // The output hears of changes only. With a volume of 0.5, switching off the camera's object
    // sends 0 once and the following frames send nothing; switching it back on sends 0.5.
    if (v != applied_volume_) {
        applied_volume_ = v;
        audio_out_->set_master_volume(v);
    }
}

void Runtime::note_sound(const AudioSource& src, std::string_view op) {
    emit("sound", {{"src", std::string_view(src.label())}, {"op", op}});
}

// The pointer leads into the shape map itself, so it must not be kept across a call that replaces
// the shapes.
const PictureShape* Runtime::picture_shape(const std::string& image) const {
    auto it = picture_shapes_->find(image);
    return it == picture_shapes_->end() ? nullptr : &it->second;
}

// ------------------------------------------------------------------ settings, services, log

void Runtime::set_settings(std::unique_ptr<Settings> s) { settings_ = std::move(s); }

void Runtime::set_setting(std::string_view key, int value) {
    if (settings_->set_int(key, value)) emit("setting", {{"key", key}, {"value", std::int64_t(value)}});
}

void Runtime::open_url(const std::string& url) {
    // Traced even when no service is set to open it, so a run without one still shows the request.
    emit("url", {{"url", std::string_view(url)}});
    if (services_.open_url) services_.open_url(url);
}

const std::string& Runtime::game_config(std::string_view key) const {
    // A reference is returned, so the answer for an unknown key needs a string that outlives the
    // call.
    static const std::string none;
    auto it = game_config_.find(std::string(key));
    return it == game_config_.end() ? none : it->second;
}

void Runtime::log(std::string_view text) {
    emit("log", {{"text", text}});
    if (log_echo_) log_echo_(text);
}

float Runtime::random_range(float min, float max) {
    // Dividing by the generator's largest value lets u reach exactly 1, which is what makes the
    // upper end possible: for 2 to 4, u = 0.5 gives 3 and u = 1 gives 4.
    double u = double(rng_()) / double(std::mt19937::max());
    return float(double(min) + (double(max) - double(min)) * u);
}

int Runtime::random_range(int min, int max) {
    // An empty or reversed range gives min without drawing a number, so the sequence of later
    // draws is not shifted. Otherwise, for 0 to 3, the remainder is 0, 1 or 2, and max itself
    // never comes up.
    if (max <= min) return min;
    return min + int(rng_() % std::uint32_t(max - min));
}

void Runtime::set_paused(bool paused) {
    if (paused_ == paused) return;
    paused_ = paused;
    audio_out_->pause_all(paused);
    each_live_script([paused](Behaviour& s) { s.on_application_pause(paused); });
    // An object a pause handler destroyed goes now, as it would outside a frame.
    if (!clock_.in_frame && !doomed_.empty()) finish_frame();
}

void Runtime::emit(std::string_view kind, std::initializer_list<TraceField> fields) {
    // The list of fields lasts only for this call, so a sink that keeps events must copy what it
    // needs.
    if (sink_) sink_->event(clock_.time, clock_.frame, kind, fields);
}

Poster Runtime::poster_for(Behaviour& script) {
    // A stand-in script, or one not yet in a scene, posts nothing.
    if (!script.owner_ || script.owner_->stand_in_) return {};
    // This is the same owner that request_destroy and forget_object close, which ties the posted
    // work to the life of the script's object.
    return posted_.poster_for(script.post_owner_);
}

}  // namespace engine
