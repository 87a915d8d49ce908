// The base of every game script: one small class attached to one scene object.
//
// The runtime calls a script, while it is enabled and its object active:
//   on_enable        each time it becomes enabled while active (also when its object is activated)
//   on_start         once, the first time it is enabled while active, before its first on_update
//   on_update        every frame
//   on_mouse_down / on_mouse_drag / on_mouse_up   the pointer on the object's collider
//   on_trigger_enter the object's collider begins to overlap another's
//   on_application_pause  the game goes to the background (true) or comes back (false)
//   on_back          the back key (Escape on a desktop, the back button of a phone)
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/binder.hpp"
#include "engine/posted_work.hpp"
#include "engine/routine.hpp"

namespace engine {

class GameObject;
class Transform;
class Runtime;
struct BoxCollider;

class Behaviour {
public:
    Behaviour() = default;
    Behaviour(const Behaviour&) = delete;
    Behaviour& operator=(const Behaviour&) = delete;
    virtual ~Behaviour();

    // Fields set in the scene and operations callable by name.
    virtual void bind(Binder&) {}

    virtual void on_enable() {}
    virtual void on_disable() {}
    virtual void on_start() {}
    virtual void on_update() {}
    virtual void on_mouse_down() {}
    virtual void on_mouse_drag() {}
    virtual void on_mouse_up() {}
    virtual void on_trigger_enter(BoxCollider& other) { (void)other; }
    virtual void on_application_pause(bool paused) { (void)paused; }
    virtual void on_back() {}

    bool enabled() const { return enabled_; }
    void set_enabled(bool on);
    bool started() const { return started_; }

    GameObject& game_object() const { return *owner_; }
    Transform& transform() const;
    const std::string& name() const;
    Runtime& rt() const;
    std::string_view class_name() const { return class_name_; }
    // Whether the class handles trigger overlaps (as the registry knows it; true when not known).
    bool hears_triggers() const { return hears_triggers_; }

    // Timed sequences.
    RoutineHandle start(Routine routine);
    void stop(RoutineHandle handle);
    // Calls the named operation of this script after delay seconds of game time.
    void invoke(std::string_view operation, float delay);
    // Work for the main thread's next frame, dropped if this script's object goes first. Any thread
    // may post while the script lives; a thread that may outlive it keeps a poster() instead.
    void post(std::function<void()> work);
    Poster poster();

    // Operations made callable by name in bind().
    struct Operation {
        std::string name;
        std::variant<Binder::Op, Binder::ObjectOp, Binder::TextOp> call;
    };
    const std::vector<Operation>& operations() const { return operations_; }
    int find_operation(std::string_view name) const;
    // Calls the operation (an index in operations()) now, with the argument it takes; false when
    // there is no such operation.
    bool call_operation(int operation, GameObject* object_arg = nullptr, const std::string& text_arg = {});
    // Object names this script looks up (declared by its ObjectRef members).
    const std::vector<std::string_view>& lookups() const { return lookups_; }

private:
    friend class Runtime;
    friend class GameObject;
    friend class ObjectRef;
    friend class SceneBuilder;
    friend class ScriptRegistry;

    GameObject* owner_ = nullptr;
    std::string_view class_name_;
    bool enabled_ = true;
    bool started_ = false;
    bool hears_triggers_ = true;
    std::vector<Operation> operations_;
    std::vector<std::string_view> lookups_;
    std::shared_ptr<PostOwner> post_owner_;  // made on the first post
};

// A scene object that a script finds by its exact name each time it is used. A name that the
// scene lacks is logged once and answered by an inert stand-in, so the action is skipped and the
// game goes on; the scene checker reports such names before anyone plays.
class ObjectRef {
public:
    ObjectRef(Behaviour& owner, std::string_view name) : owner_(&owner), name_(name) {
        owner.lookups_.push_back(name);
    }
    GameObject& get() const;
    GameObject* operator->() const { return &get(); }
    GameObject& operator*() const { return get(); }
    std::string_view name() const { return name_; }

private:
    Behaviour* owner_;
    std::string_view name_;
};

}  // namespace engine
