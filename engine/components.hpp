// The built-in components of a scene object: what it looks like, how it animates, where it can be
// touched, what it sounds like, and its user-interface parts.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/animation.hpp"
#include "engine/geometry.hpp"
#include "engine/math.hpp"

namespace engine {

class GameObject;
class Behaviour;
class Runtime;

// A component belongs to exactly one object and is switched by its enabled flag.
struct Component {
    explicit Component(GameObject& owner) : owner_(&owner) {}
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    GameObject& game_object() const { return *owner_; }
    bool enabled = true;

private:
    GameObject* owner_;
};

struct SpriteRenderer : Component {
    using Component::Component;
    std::string image;        // picture name; empty draws nothing
    Color color{};            // alpha below 0 draws transparent, above 1 opaque
    int sorting_order = 0;
    bool flip_x = false;
};

// A corner of a mesh: where it is in its object's space (world units, turned and scaled with the
// object), where it takes its colour from in the picture (0 to 1 from the picture's top-left
// corner), and the colour it is tinted with (alpha too).
struct MeshVertex {
    Vec2 position;
    Vec2 uv;
    Color color;
};

// A picture laid over triangles whose corners a script places every frame: what bends and
// stretches (the soft slime). Drawn among the sprites by its sorting order and depth, each
// triangle the picture's part under its corners times their colours, smoothly in between. Three
// indices a triangle, into `vertices`.
struct Mesh : Component {
    using Component::Component;
    std::string image;        // the picture; empty draws the colours alone
    int sorting_order = 0;
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
};

// Plays one keyframe clip while enabled and its object is active. Enabling it (again) plays the
// clip from its start; disabling it holds the pose it reached.
struct Animator : Component {
    using Component::Component;
    std::shared_ptr<const AnimationClip> clip;
    float time = 0;           // seconds into the clip
    bool running = false;     // set by the runtime while enabled and active
};

// The 2D trigger area, and also the area the pointer presses unless a pointer area of its own is
// given. Both rotate and scale with the object.
struct BoxCollider : Component {
    using Component::Component;
    Vec2 size{1, 1};
    Vec2 offset{};
    // A tool answers the finger on its whole picture while only its working end (a spoon's bowl)
    // pours or rubs: the pointer area may then be larger than the trigger area.
    std::optional<Vec2> pointer_size;
    Vec2 pointer_offset{};
    // Which of several colliders under the pointer takes a press: the higher order wins, then
    // the one nearer the camera. Without a value set, the order of the object's sprite counts.
    std::optional<int> press_order;

    // The boxes last worked out (geometry.cpp), with what they were worked out from: a box is asked
    // for many times a frame (presses, hints, the camera, triggers) and its object mostly stands.
    struct KeptBox {
        const void* transform = nullptr;  // whose (nothing: none kept yet)
        std::uint32_t moves = 0;          // its Transform::moves() then
        Vec2 size{}, offset{};
        Box2 box{};
    };
    mutable KeptBox kept_world, kept_pointer;
};

// How long a sound counts as lasting when its length is not known (no sound manifest, or an entry
// of it without a length).
inline constexpr float kSoundSecondsUnknown = 1.0f;

class AudioSource {
public:
    AudioSource(GameObject& owner, std::string id);
    AudioSource(const AudioSource&) = delete;
    AudioSource& operator=(const AudioSource&) = delete;

    // Starts the clip from the beginning (a source plays one voice; playing again restarts it).
    void play();
    void stop();
    // Turning looping off lets the current pass finish; it does not stop the sound.
    void set_loop(bool on);
    bool loop() const { return loop_; }
    bool playing() const;

    const std::string& id() const { return id_; }
    const std::string& label() const { return label_; }  // "<object>/<id>", as the trace names it
    GameObject& game_object() const { return *owner_; }

    std::string clip;
    float volume = 1;
    float clip_seconds = kSoundSecondsUnknown;  // from the sound manifest
    int voice = -1;          // the audio output's handle while playing

private:
    friend class SceneBuilder;
    GameObject* owner_;
    std::string id_;
    std::string label_;
    bool loop_ = false;
    bool started_ = false;
    double started_at_ = 0;
    double ends_at_ = 0;  // end of the current pass once looping is off
};

struct AudioListener : Component {
    using Component::Component;
};

// Orthographic main camera, looking along +z.
struct Camera : Component {
    using Component::Component;
    float ortho_size = 8;  // half the visible height in world units
};

// A user-interface element: positioned in canvas pixels by its object's transform (origin at the
// bottom-left of the canvas), with a size in canvas pixels.
struct UiRect : Component {
    using Component::Component;
    Vec2 size{100, 100};
};

struct Image : Component {
    using Component::Component;
    std::string sprite;
    // A picture file of the player's own (a photo) shown instead of `sprite` when set: read when
    // first drawn; one that cannot be read is logged once and not drawn.
    std::string file;
    Color color{};
};

struct ClickBinding {
    Behaviour* target = nullptr;
    int operation = -1;       // index in the target's operation table
    GameObject* object_arg = nullptr;
    std::string text_arg;
};

struct Button : Component {
    using Component::Component;
    bool interactable = true;
    bool pressed = false;  // drawn with a pressed look while held
    std::vector<ClickBinding> on_click;
    std::vector<std::function<void()>> listeners;  // added by scripts at run time
};

// Settings of a particle effect. The effect shows while its object is active; the window draws it.
struct ParticleEmitter : Component {
    using Component::Component;
    std::string image;
    float rate = 20;             // particles per second
    float lifetime = 1;          // seconds
    Vec2 speed{1, 2};            // world units per second, min and max
    float direction = 90;        // degrees, 90 = up
    float spread = 30;           // degrees either side
    float gravity = 0;           // world units per second squared, downwards
    Vec2 size{0.1f, 0.2f};       // world units, min and max
    Color color_start{};
    Color color_end{1, 1, 1, 0};
    Vec2 area{0, 0};             // emission box around the object
    int burst = 0;               // particles emitted at once when the effect starts
};

// Every kind of built-in component, once: its type, the name of its accessors on an object
// (mesh(), find_mesh(), add_mesh()) and what a fault of the scene calls it. An object holds at most
// one of each; its accessors and the inert stand-in that answers missing objects come from this
// list, so a new kind added here has them all.
#define SLIME_COMPONENT_KINDS(KIND)                      \
    KIND(SpriteRenderer, sprite, "sprite renderer")      \
    KIND(Animator, animator, "animation controller")     \
    KIND(BoxCollider, collider, "box collider")          \
    KIND(AudioListener, listener, "audio listener")      \
    KIND(Camera, camera, "camera")                       \
    KIND(UiRect, ui, "user-interface rectangle")         \
    KIND(Image, image, "image")                          \
    KIND(Button, button, "button")                       \
    KIND(ParticleEmitter, emitter, "particle emitter")   \
    KIND(Mesh, mesh, "mesh")

}  // namespace engine
