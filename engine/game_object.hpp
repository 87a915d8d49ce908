// A scene object: a name, an active flag with parents, a transform, built-in components and
// behaviour scripts.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/behaviour.hpp"
#include "engine/components.hpp"
#include "engine/name_index.hpp"
#include "engine/transform.hpp"

namespace engine {

class Runtime;

class GameObject {
public:
    GameObject(Runtime& rt, std::string name);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    const std::string& name() const { return name_; }
    std::size_t name_hash() const { return name_hash_; }
    Runtime& runtime() const { return *rt_; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    GameObject* parent() const;

    // Active only while its own flag and every parent's are set.
    bool active_self() const { return active_self_; }
    bool active() const { return active_in_hierarchy_; }
    void set_active(bool on);

    // Built-in components (components.hpp lists them). The accessors answer an inert stand-in (and
    // log once) when the object lacks the component; the find_ forms answer nullptr.
#define SLIME_COMPONENT_ACCESSORS(Type, name, what)     \
    Type& name();                                       \
    Type* find_##name() const { return held(name##_); } \
    Type& add_##name();
    SLIME_COMPONENT_KINDS(SLIME_COMPONENT_ACCESSORS)
#undef SLIME_COMPONENT_ACCESSORS
    AudioSource& add_audio(std::string id);
    AudioSource* find_audio(std::string_view id) const;
    const std::vector<std::unique_ptr<AudioSource>>& audio_sources() const { return audio_; }

    // Scripts, found by their exact class.
    template <class T>
    T* find_script() const {
        for (auto& s : scripts_) {
            Behaviour& b = *s;  // clang warns on typeid(*s): the call of operator* has side effects
            if (typeid(b) == typeid(T)) return static_cast<T*>(&b);
        }
        return nullptr;
    }
    // The script of class T, or an inert stand-in (logged once) when the object has none.
    template <class T>
    T& script() {
        if (T* s = find_script<T>()) return *s;
        return static_cast<T&>(missing_script(typeid(T), [] { return std::unique_ptr<Behaviour>(new T); }));
    }
    Behaviour& add_script(std::unique_ptr<Behaviour> script, std::string_view class_name);
    const std::vector<std::unique_ptr<Behaviour>>& scripts() const { return scripts_; }

    // Kept when the scene changes.
    void dont_destroy_on_load();
    bool survives_scene_change() const { return persistent_; }
    // Removed at the end of the frame.
    void destroy();
    bool destroyed() const { return destroyed_; }
    // Inert stand-ins answer lookups of missing names; they are in no scene.
    bool is_stand_in() const { return stand_in_; }
    // The runtime's stand-in: inactive, with one of each component, each off, so that a missing
    // pour animation reads "not poured" and a missing collider takes part in nothing.
    static std::unique_ptr<GameObject> make_stand_in(Runtime& rt);

private:
    friend class Runtime;
    friend class SceneBuilder;
    Behaviour& missing_script(const std::type_info& type, std::unique_ptr<Behaviour> (*make)());
    // A component the object has, changeable through the object as when each was a pointer of its
    // own (objects are never made const).
    template <class T>
    static T* held(const std::optional<T>& part) {
        return part ? const_cast<T*>(&*part) : nullptr;
    }
    void note_missing(std::string_view what);

    Runtime* rt_;
    std::string name_;
    std::size_t name_hash_;
    Transform transform_;
    bool active_self_ = true;
    bool active_in_hierarchy_ = false;  // set when the object joins the runtime
    bool persistent_ = false;
    bool destroyed_ = false;
    bool stand_in_ = false;
    bool live_ = false;  // part of the runtime's objects (not still being built)

    // The components live in the object itself: one allocation for an object instead of one more
    // for each of its parts.
#define SLIME_COMPONENT_MEMBER(Type, name, what) std::optional<Type> name##_;
    SLIME_COMPONENT_KINDS(SLIME_COMPONENT_MEMBER)
#undef SLIME_COMPONENT_MEMBER
    std::vector<std::unique_ptr<AudioSource>> audio_;
    std::vector<std::unique_ptr<Behaviour>> scripts_;
};

}  // namespace engine
