// Scene objects: activation, components and scripts.
#include "engine/game_object.hpp"

#include "engine/runtime.hpp"

namespace engine {

GameObject::GameObject(Runtime& rt, std::string name)
    : rt_(&rt), name_(std::move(name)), name_hash_(engine::name_hash(name_)), transform_(*this) {}

GameObject::~GameObject() {
    // Children are owned by the scene, not by their parent; only unhook them here.
    // The runtime unhooks parents and children before it destroys objects.
    transform_.detach_children_for_destruction();
}

GameObject* GameObject::parent() const {
    Transform* p = transform_.parent();
    return p ? &p->game_object() : nullptr;
}

void GameObject::set_active(bool on) {
    if (active_self_ == on) return;
    active_self_ = on;
    // Before the object is live only its own flag is stored; active() keeps its value.
    if (!live_) return;
    rt_->on_active_changed(*this);
}

void GameObject::note_missing(std::string_view what) {
    std::string message = "\"" + name_ + "\" has no " + std::string(what);
    rt_->report_missing(message);
}

#define SLIME_COMPONENT_ACCESS(Type, name, what) \
    Type& GameObject::name() {                       \
        if (name##_) return *name##_;                \
        note_missing(what);                          \
        return *rt_->stand_in().name##_;             \
    }                                                \
    Type& GameObject::add_##name() {                 \
        if (!name##_) {                              \
            name##_.emplace(*this);                  \
            if (live_) rt_->note_component_added();  \
        }                                            \
        return *name##_;                             \
    }
SLIME_COMPONENT_KINDS(SLIME_COMPONENT_ACCESS)
#undef SLIME_COMPONENT_ACCESS

std::unique_ptr<GameObject> GameObject::make_stand_in(Runtime& rt) {
    auto o = std::make_unique<GameObject>(rt, "(missing object)");
    o->stand_in_ = true;
    o->active_self_ = false;
#define SLIME_COMPONENT_OFF(Type, name, what) o->name##_.emplace(*o).enabled = false;
    SLIME_COMPONENT_KINDS(SLIME_COMPONENT_OFF)
#undef SLIME_COMPONENT_OFF
    return o;
}

AudioSource& GameObject::add_audio(std::string id) {
    audio_.push_back(std::make_unique<AudioSource>(*this, std::move(id)));
    return *audio_.back();
}

// With duplicate ids the source added first is found.
AudioSource* GameObject::find_audio(std::string_view id) const {
    for (auto& a : audio_)
        if (a->id() == id) return a.get();
    return nullptr;
}

// Takes ownership of the script and fills its operation table by running its bind() once with a
// collector. The collector's field overloads do nothing, so this pass leaves the fields handed to
// it unchanged and keeps only the operations, in the order bind() names them. ClickBinding refers
// to an operation by its index, so reordering them in bind() shifts what an index means.
Behaviour& GameObject::add_script(std::unique_ptr<Behaviour> script, std::string_view class_name) {
    script->owner_ = this;
    script->class_name_ = class_name;
    // Collect the operations callable by name.
    struct Collector final : Binder {
        std::vector<Behaviour::Operation>& ops;
        explicit Collector(std::vector<Behaviour::Operation>& o) : ops(o) {}
        void field(std::string_view, float&) override {}
        void field(std::string_view, int&) override {}
        void field(std::string_view, bool&) override {}
        void field(std::string_view, std::string&) override {}
        void field(std::string_view, Vec3&) override {}
        void field(std::string_view, GameObject*&) override {}
        void field(std::string_view, AudioSource*&) override {}
        void field(std::string_view, SpriteRef&) override {}
        void field(std::string_view, std::vector<GameObject*>&) override {}
        void operation(std::string_view n, Op op) override { ops.push_back({std::string(n), std::move(op)}); }
        void operation(std::string_view n, ObjectOp op) override { ops.push_back({std::string(n), std::move(op)}); }
        void operation(std::string_view n, TextOp op) override { ops.push_back({std::string(n), std::move(op)}); }

    protected:
        void enum_field(std::string_view, int&, std::span<const std::string_view>) override {}
    } collector(script->operations_);
    script->bind(collector);
    // The move leaves `script` empty, so the result has to come from the list.
    scripts_.push_back(std::move(script));
    rt_->note_script_added(*this);
    return *scripts_.back();
}

Behaviour& GameObject::missing_script(const std::type_info& type, std::unique_ptr<Behaviour> (*make)()) {
    std::string message = "\"" + name_ + "\" has no script " + type.name();
    rt_->report_missing(message);
    return rt_->stand_in_script(type, make);
}

// Called on a grandchild, this climbs two parents and marks the root alone;
// survives_scene_change() on the grandchild itself does not change.
void GameObject::dont_destroy_on_load() {
    // Only a top-level object can survive on its own; a child goes with its root.
    GameObject* root = this;
    while (root->parent()) root = root->parent();
    root->persistent_ = true;
}

void GameObject::destroy() {
    if (destroyed_ || stand_in_) return;
    rt_->request_destroy(*this);
}

}  // namespace engine
