// Reading one scene file into objects.
#include "engine/scene_builder.hpp"

#include <algorithm>

#include "engine/clip_reader.hpp"
#include "engine/field_binder.hpp"

namespace engine {

namespace {
// Turns one JSON scene into game objects with their components, scripts and button clicks, or into
// a list of faults. The work is a state machine: begin stores the document, and step moves through
// header, objects, scripts, buttons and, when checking, lookups, so a caller can spread a load
// over several advance calls before finish hands over the result. Object reading only notes
// scripts and clicks as pointers into the JSON, and later stages resolve them by name through a
// sorted index. Faults are collected instead of stopping at the first, and one of them is enough
// for the result to carry no objects.
constexpr float kMaxParticleRate = 1000;     // particles a second
// Bounds the steady particle count together with the rate: 1000 a second for 60 seconds is 60,000
// alive at once, bursts aside.
constexpr float kMaxParticleLifetime = 60;   // seconds
constexpr int kMaxParticleBurst = 2000;      // particles at once
}  // namespace

using scene_json::in_quotes;
using scene_json::json;
using scene_json::read_color;
using scene_json::read_int;
using scene_json::read_vec2;
using scene_json::read_vec3;
using scene_json::same;

// The assets pointer may be null, in which case sound names go unchecked. Faults go into the
// result's own error list, so they leave the builder together with the result.
SceneBuilder::SceneBuilder(std::string_view file, const ScriptRegistry& registry, const AssetCatalog* assets, Runtime& rt,
                           bool checking)
    : registry_(registry), assets_(assets), rt_(rt), checking_(checking), faults_(std::string(file), out_.errors) {}

// A parse failure gives a result with the name and one fault, and no stage runs. The parsed root
// is a local, which is enough because build_parsed runs all the stages before it returns.
BuiltScene SceneBuilder::build(std::string_view text, std::string_view name) {
    json root;
    std::string fault;
    if (!scene_json::parse(text, root, fault)) {
        out_.name = std::string(name);
        faults_.add_file(fault);
        return std::move(out_);
    }
    return build_parsed(root, name);
}

BuiltScene SceneBuilder::build_parsed(const json& root, std::string_view name) {
    begin(root, name);
    return finish();
}

// Only the address of root is kept, and the pending lists later point at values inside it. The
// caller must keep the document alive and unchanged until finish has returned.
void SceneBuilder::begin(const json& root, std::string_view name) {
    out_.name = std::string(name);
    root_ = &root;
    stage_ = Stage::header;
}

// Runs at most the given number of steps and returns true once there is nothing left to do. A step
// is the header, one object, one script, one button or the lookup check, so its cost depends on
// the scene's content.
bool SceneBuilder::advance(int steps) {
    try {
        for (int i = 0; i < steps && stage_ != Stage::done; ++i) step();
    } catch (const std::exception& e) {
        // An exception from reading or from a script's bind becomes a fault of the file. Going
        // straight to done keeps a later advance from resuming in half-read state.
        faults_.add_file(std::string("cannot be read: ") + e.what());
        stage_ = Stage::done;
    }
    return stage_ == Stage::done;
}

// Runs whatever steps remain, so it works equally after begin alone or after several advance
// calls. The result is moved out, so a builder gives it once.
BuiltScene SceneBuilder::finish() {
    advance(kAllSteps);
    // A scene is all or nothing: one fault in one object drops all the objects, while the name and
    // the errors stay in the result.
    if (faults_.any()) out_.objects.clear();
    return std::move(out_);
}

// Objects are read parents before children, in file order; scripts are bound once every object
// is there (a field may name any object of the scene), and only when no object was refused.
void SceneBuilder::step() {
    switch (stage_) {
    case Stage::header:
        read_header();
        break;
    case Stage::objects: {
        // The entry is taken off the stack before it is read, because read_object pushes the
        // children onto the same vector and could move its storage.
        PendingObject next = std::move(objects_to_read_.back());
        objects_to_read_.pop_back();
        read_object(*next.j, next.parent);
        if (objects_to_read_.empty()) end_objects();
        break;
    }
    case Stage::scripts:
        // One script is bound a step. The step that finds none left only changes stage, and sets
        // bound_ back to 0 because the buttons stage counts with the same index.
        if (bound_ < scripts_.size()) bind_script(scripts_[bound_++]);
        else bound_ = 0, stage_ = Stage::buttons;
        break;
    case Stage::buttons:
        if (bound_ < buttons_.size()) bind_button(buttons_[bound_++]);
        else stage_ = checking_ ? Stage::lookups : Stage::done;
        break;
    case Stage::lookups:
        check_lookups();
        stage_ = Stage::done;
        break;
    case Stage::done:
        break;
    }
}

// Checks the top level and fills the stack of objects to read. Without an "objects" array there is
// nothing to go on, so loading ends here; an unknown key is noted and reading continues, so that
// one load reports more faults.
void SceneBuilder::read_header() {
    const json& root = *root_;
    const json* listed = scene_json::member(root, "objects");
    if (!listed || !listed->is_array()) {
        faults_.add_file("a scene is a JSON object with an \"objects\" array");
        stage_ = Stage::done;
        return;
    }
    for (auto& [k, v] : root.items())
        if (k != "objects" && k != "clips" && k != "note") faults_.add_file("unknown key " + in_quotes(k));
    // Clips must be read before the objects, since read_animation looks up a clip's name at once
    // and does not defer it.
    if (const json* clips = scene_json::member(root, "clips")) read_clips(*clips);
    const json& objects = *listed;
    // Pushed last to first, so that the first object is on top of the stack. For objects A, with
    // children A1 and A2, and B, the stack is B, A; reading A makes it B, A2, A1, and the order
    // read is A, A1, A2, B.
    for (std::size_t i = objects.size(); i-- > 0;) objects_to_read_.push_back({&objects[i], nullptr});
    stage_ = Stage::objects;
    // An empty array is valid, but the objects stage takes the back of the stack without testing
    // it, so it must not be entered with nothing to read.
    if (objects_to_read_.empty()) end_objects();
}

// Runs once, when the stack is empty, and decides whether binding may start. Stopping on faults
// avoids follow-on complaints, such as a field naming an object that was itself refused.
void SceneBuilder::end_objects() {
    if (colliders_ > kMaxColliders)
        faults_.add_file("has " + std::to_string(colliders_) + " colliders; a scene has at most " +
                         std::to_string(kMaxColliders));
    stage_ = faults_.any() ? Stage::done : Stage::scripts;
    if (stage_ == Stage::done) return;
    // The objects' own names, which live as long as the objects being built; the first read of a
    // name is the one a field finds.
    named_.reserve(out_.objects.size());
    for (auto& o : out_.objects) named_.add(o->name(), o->name_hash(), o.get());
    // The sort must come after the last add and before the first object_named, which the script,
    // button and lookup stages call.
    named_.sort();
}

// Usable only once end_objects has filled and sorted the index. It gives null for a name the scene
// lacks, and callers turn that into a fault of their own.
GameObject* SceneBuilder::object_named(std::string_view name) const {
    return named_.first(name);
}

void SceneBuilder::read_clips(const json& clips) {
    if (!clips.is_object()) {
        faults_.add_file("\"clips\" must be a JSON object of named clips");
        return;
    }
    for (auto& [name, c] : clips.items()) {
        // A clip that could not be read is left out of the map, so an object that names it adds a
        // second fault, "no clip named", to the one about the clip itself.
        if (auto clip = read_clip(c, name, "clip " + in_quotes(name), faults_, assets_)) clips_[name] = clip;
    }
}

// Creates one object, reads its components and puts its children on the stack. An object without a
// valid name is refused before anything else is read, so neither its other keys nor its children
// are looked at in that load.
void SceneBuilder::read_object(const json& j, GameObject* parent) {
    const json* named = scene_json::member(j, "name");
    if (!named || !named->is_string()) {
        faults_.add(parent ? "children of " + parent->name() : std::string("objects"), "every object needs a \"name\" text");
        return;
    }
    const std::string& name = named->get_ref<const std::string&>();
    if (name.empty() || name.find('/') != std::string::npos) {
        faults_.add("object " + in_quotes(name), "a name is not empty and has no \"/\"");
        return;
    }
    auto owned = std::make_unique<GameObject>(rt_, name);
    // The object lives on the heap and only its owning pointer moves into the list. This
    // reference, and the pointers to it kept for children, scripts and buttons, therefore stay
    // valid while the list grows.
    GameObject& o = *owned;
    if (parent) o.transform().set_parent(&parent->transform());
    out_.objects.push_back(std::move(owned));
    const ObjectPlace where{o};
    const json* children = nullptr;
    // In the order of the allowed keys below.
    enum Key { name_key, active, position, rotation, scale, sprite, collider, animation, audio, listener,
               camera, ui, image, button, particles, mesh, scripts, children_key, note };
    faults_.keys_at(j, where,
         {"name", "active", "position", "rotation", "scale", "sprite", "collider", "animation", "audio", "listener",
          "camera", "ui", "image", "button", "particles", "mesh", "scripts", "children", "note"},
         [&](std::size_t key, std::string_view, const json& v) {
             switch (Key(key)) {
             case name_key:
             case note:
                 break;
             case active:
                 if (v.is_boolean()) o.active_self_ = v.get<bool>();
                 else faults_.add(where, "\"active\" is true or false");
                 break;
             case position: {
                 Vec3 p;
                 if (read_vec3(v, p, 0)) o.transform().set_local_position(p);
                 else faults_.add(where, "\"position\" is [x, y] or [x, y, z]");
                 break;
             }
             case rotation: {
                 Vec3 e;
                 // A plain number is the 2D short form: 90 turns the object 90 degrees about z.
                 if (v.is_number()) o.transform().set_local_rotation(Quat::about_z(v.get<float>()));
                 else if (read_vec3(v, e, 0)) o.transform().set_local_rotation(Quat::euler(e));
                 else faults_.add(where, "\"rotation\" is degrees about z, or [x, y, z] degrees");
                 break;
             }
             case scale: {
                 Vec3 s;
                 // A single number scales the three axes alike: 2 becomes (2, 2, 2).
                 if (v.is_number()) o.transform().set_local_scale({v.get<float>(), v.get<float>(), v.get<float>()});
                 else if (read_vec3(v, s, 1)) o.transform().set_local_scale(s);
                 else faults_.add(where, "\"scale\" is a number or [x, y, z]");
                 break;
             }
             case sprite:
                 read_sprite(o, v);
                 break;
             case collider:
                 read_collider(o, v);
                 break;
             case animation:
                 read_animation(o, v);
                 break;
             case audio:
                 read_audio(o, v);
                 break;
             case listener: {
                 AudioListener& l = o.add_listener();
                 // A bare true or false is short for {"enabled": ...}. With false the object still
                 // gets a listener, only a disabled one.
                 if (v.is_boolean()) l.enabled = v.get<bool>();
                 else faults_.keys(v, ObjectPlace{o, ": listener"}, {"enabled"}, [&](std::string_view, const json& e) {
                     if (e.is_boolean()) l.enabled = e.get<bool>();
                     else faults_.add(ObjectPlace{o, ": listener"}, "\"enabled\" is true or false");
                 });
                 break;
             }
             case camera: {
                 Camera& c = o.add_camera();
                 faults_.keys(v, ObjectPlace{o, ": camera"}, {"size"}, [&](std::string_view, const json& e) {
                     if (e.is_number()) c.ortho_size = e.get<float>();
                     else faults_.add(ObjectPlace{o, ": camera"}, "\"size\" is a number");
                 });
                 break;
             }
             case ui: {
                 UiRect& r = o.add_ui();
                 faults_.keys(v, ObjectPlace{o, ": ui"}, {"size"}, [&](std::string_view, const json& e) {
                     if (!read_vec2(e, r.size)) faults_.add(ObjectPlace{o, ": ui"}, "\"size\" is [width, height] in canvas pixels");
                 });
                 break;
             }
             case image:
                 read_image(o, v);
                 break;
             case button:
                 read_button(o, v);
                 break;
             case particles:
                 read_particles(o, v);
                 break;
             case mesh:
                 read_mesh(o, v);
                 break;
             case scripts:
                 // The trailing void() gives the return expression type void whatever add returns,
                 // as the other paths of this lambda return nothing.
                 if (!v.is_array()) return faults_.add(where, "\"scripts\" is an array"), void();
                 o.scripts_.reserve(v.size());
                 for (const json& s : v) read_script(o, s);
                 break;
             case children_key:
                 if (!v.is_array()) return faults_.add(where, "\"children\" is an array"), void();
                 // Only noted here; the children are pushed once the object's own keys have been
                 // read.
                 children = &v;
                 break;
             }
         });
    if (children) {
        o.transform().reserve_children(children->size());
        // Reversed for the same reason as in read_header: the first child must end up on top,
        // directly after its parent and before the parent's next sibling.
        for (std::size_t i = children->size(); i-- > 0;) objects_to_read_.push_back({&(*children)[i], &o});
    }
}

void SceneBuilder::read_image(GameObject& o, const json& j) {
    Image& im = o.add_image();
    const ObjectPlace where{o, ": image"};
    // The read helpers store the value as part of the condition, so a branch with an empty body
    // has already done its work. A known key with a value of the wrong kind fails its condition
    // and falls through to the last branch. The other component readers use the same pattern.
    faults_.keys(j, where, {"sprite", "color", "enabled"}, [&](std::string_view k, const json& e) {
        if (same(k, "sprite") && e.is_string()) {
            im.sprite = e.get_ref<const std::string&>();
            check_picture(where, im.sprite);
        } else if (same(k, "color") && read_color(e, im.color)) {
        } else if (same(k, "enabled") && e.is_boolean()) {
            im.enabled = e.get<bool>();
        } else {
            faults_.add(where, "bad value for " + in_quotes(k));
        }
    });
}

void SceneBuilder::read_sprite(GameObject& o, const json& j) {
    SpriteRenderer& s = o.add_sprite();
    const ObjectPlace where{o, ": sprite"};
    // A bare text is short for an object with only "image"; the remaining settings keep their
    // defaults.
    if (j.is_string()) {
        s.image = j.get_ref<const std::string&>();
        check_picture(where, s.image);
        return;
    }
    faults_.keys(j, where, {"image", "color", "order", "enabled", "flip_x"}, [&](std::string_view k, const json& v) {
        if (same(k, "image") && v.is_string()) {
            s.image = v.get_ref<const std::string&>();
            check_picture(where, s.image);
        } else if (same(k, "color") && read_color(v, s.color)) {
        } else if (same(k, "order") && read_int(v, s.sorting_order)) {
        } else if (same(k, "enabled") && v.is_boolean()) {
            s.enabled = v.get<bool>();
        } else if (same(k, "flip_x") && v.is_boolean()) {
            s.flip_x = v.get<bool>();
        } else {
            faults_.add(where, "bad value for " + in_quotes(k));
        }
    });
}

void SceneBuilder::read_mesh(GameObject& o, const json& j) {
    Mesh& m = o.add_mesh();
    const ObjectPlace where{o, ": mesh"};
    faults_.keys(j, where, {"image", "order", "enabled"}, [&](std::string_view k, const json& v) {
        if (same(k, "image") && v.is_string()) {
            m.image = v.get_ref<const std::string&>();
            check_picture(where, m.image);
        } else if (same(k, "order") && read_int(v, m.sorting_order)) {
        } else if (same(k, "enabled") && v.is_boolean()) {
            m.enabled = v.get<bool>();
        } else {
            faults_.add(where, "bad value for " + in_quotes(k));
        }
    });
}

void SceneBuilder::read_collider(GameObject& o, const json& j) {
    BoxCollider& c = o.add_collider();
    // Counted for the limit tested in end_objects. Disabled colliders and ones with bad keys count
    // too.
    ++colliders_;
    const ObjectPlace where{o, ": collider"};
    faults_.keys(j, where, {"size", "offset", "pointer", "enabled", "order"}, [&](std::string_view k, const json& v) {
        if (same(k, "size") && read_vec2(v, c.size)) {
        } else if (same(k, "offset") && read_vec2(v, c.offset)) {
        } else if (same(k, "pointer") && v.is_object()) {
            read_pointer_area(c, v, ObjectPlace{o, ": collider: pointer"});
        } else if (same(k, "enabled") && v.is_boolean()) {
            c.enabled = v.get<bool>();
        } else if (int order = 0; same(k, "order") && read_int(v, order)) {
            // Read into a local first, so press_order is assigned only when the file gives a valid
            // order and otherwise keeps its initial state.
            c.press_order = order;
        } else {
            faults_.add(where, "bad value for " + in_quotes(k));
        }
    });
}

// Reads the separate area for pointer hits. The size is required: an offset alone is a fault. A
// "size" of the wrong kind is reported twice, once as a bad value and once as missing.
void SceneBuilder::read_pointer_area(BoxCollider& c, const json& j, const ObjectPlace& where) {
    Vec2 size{};
    bool sized = false;
    faults_.keys(j, where, {"size", "offset"}, [&](std::string_view k, const json& v) {
        if (same(k, "size") && read_vec2(v, size)) {
            sized = true;
        } else if (same(k, "offset") && read_vec2(v, c.pointer_offset)) {
        } else {
            faults_.add(where, "bad value for " + in_quotes(k));
        }
    });
    if (sized)
        c.pointer_size = size;
    else
        faults_.add(where, "needs a \"size\"");
}

void SceneBuilder::read_animation(GameObject& o, const json& j) {
    Animator& a = o.add_animator();
    const ObjectPlace where{o, ": animation"};
    faults_.keys(j, where, {"clip", "enabled"}, [&](std::string_view k, const json& v) {
        if (same(k, "enabled") && v.is_boolean()) {
            a.enabled = v.get<bool>();
        } else if (same(k, "clip") && v.is_string()) {
            // Finds only clips from the top-level "clips" object that were read without failure.
            auto it = clips_.find(v.get_ref<const std::string&>());
            if (it == clips_.end()) faults_.add(where, "no clip named " + in_quotes(v.get_ref<const std::string&>()));
            else a.clip = it->second;
        } else if (same(k, "clip") && v.is_object()) {
            // A clip written in place has no key to be named after, so it takes the object's name.
            a.clip = read_clip(v, o.name(), where(), faults_, assets_);
        } else {
            faults_.add(where, "bad value for " + in_quotes(k));
        }
    });
}

void SceneBuilder::read_audio(GameObject& o, const json& j) {
    const ObjectPlace where{o, ": audio"};
    if (!j.is_array()) return faults_.add(where, "\"audio\" is an array of sources"), void();
    o.audio_.reserve(j.size());
    for (const json& s : j) {
        // The id is fetched ahead of the other keys because the source is created with it and the
        // fault texts name it.
        const json* id_j = scene_json::member(s, "id");
        if (!id_j || !id_j->is_string()) {
            faults_.add(where, "every audio source needs an \"id\" text");
            continue;
        }
        const std::string& id = id_j->get_ref<const std::string&>();
        // A repeated id is a fault, yet the source is still added, so that mistakes in its other
        // keys are reported in the same load.
        if (o.find_audio(id)) faults_.add(where, "two audio sources are named " + in_quotes(id));
        AudioSource& a = o.add_audio(id);
        const ObjectPlace here{o, ": audio", &id};
        bool loop = false;
        faults_.keys(s, here, {"id", "clip", "loop", "volume"}, [&](std::string_view k, const json& v) {
            if (same(k, "id")) return;
            if (same(k, "clip") && v.is_string()) {
                a.clip = v.get_ref<const std::string&>();
                // Sound names are checked only against a catalog that has sounds. Without one, any
                // name is accepted and clip_seconds keeps its default.
                if (assets_ && assets_->has_sounds()) {
                    auto it = assets_->sound_seconds.find(a.clip);
                    if (it == assets_->sound_seconds.end()) faults_.add(here, "no sound named " + in_quotes(a.clip));
                    else a.clip_seconds = it->second;
                }
            } else if (same(k, "loop") && v.is_boolean()) {
                loop = v.get<bool>();
            } else if (same(k, "volume") && v.is_number()) {
                a.volume = v.get<float>();
            } else {
                faults_.add(here, "bad value for " + in_quotes(k));
            }
        });
        a.loop_ = loop;
    }
}

void SceneBuilder::read_particles(GameObject& o, const json& j) {
    ParticleEmitter& e = o.add_emitter();
    const ObjectPlace where{o, ": particles"};
    faults_.keys(j, where,
         {"image", "rate", "lifetime", "speed", "direction", "spread", "gravity", "size", "color_start", "color_end",
          "area", "burst", "enabled"},
         [&](std::string_view k, const json& v) {
             // Gives the plain number keys a more exact message than the general one: a "rate" of
             // "fast" reports that "rate" is a number.
             auto number = [&](float& into) {
                 if (v.is_number()) into = v.get<float>();
                 else faults_.add(where, in_quotes(k) + " is a number");
             };
             if (same(k, "image") && v.is_string()) {
                 e.image = v.get_ref<const std::string&>();
                 check_picture(where, e.image);
             } else if (same(k, "rate")) number(e.rate);
             else if (same(k, "lifetime")) number(e.lifetime);
             else if (same(k, "direction")) number(e.direction);
             else if (same(k, "spread")) number(e.spread);
             else if (same(k, "gravity")) number(e.gravity);
             else if (same(k, "speed") && read_vec2(v, e.speed)) {
             } else if (same(k, "size") && read_vec2(v, e.size)) {
             } else if (same(k, "area") && read_vec2(v, e.area)) {
             } else if (same(k, "color_start") && read_color(v, e.color_start)) {
             } else if (same(k, "color_end") && read_color(v, e.color_end)) {
             } else if (same(k, "burst") && read_int(v, e.burst)) {
             } else if (same(k, "enabled") && v.is_boolean()) {
                 e.enabled = v.get<bool>();
             } else {
                 faults_.add(where, "bad value for " + in_quotes(k));
             }
         });
    // Extreme rates and lifetimes would make the particles countless; no effect needs more.
    e.rate = std::clamp(e.rate, 0.0f, kMaxParticleRate);
    // Values out of range are pulled in without a fault: a lifetime of 90 becomes 60, and a burst
    // of -3 becomes 0.
    e.lifetime = std::clamp(e.lifetime, 0.0f, kMaxParticleLifetime);
    e.burst = std::clamp(e.burst, 0, kMaxParticleBurst);
}

// The clicks are only queued here, since a target may be an object further on in the file and its
// scripts may not have been made yet.
void SceneBuilder::read_button(GameObject& o, const json& j) {
    Button& b = o.add_button();
    const ObjectPlace where{o, ": button"};
    faults_.keys(j, where, {"enabled", "interactable", "onClick"}, [&](std::string_view k, const json& v) {
        if (same(k, "enabled") && v.is_boolean()) b.enabled = v.get<bool>();
        else if (same(k, "interactable") && v.is_boolean()) b.interactable = v.get<bool>();
        else if (same(k, "onClick") && v.is_array()) buttons_.push_back({&o, &v});
        else faults_.add(where, "bad value for " + in_quotes(k));
    });
}

// Makes the script and attaches it, but leaves its fields for bind_script. A class the registry
// does not know is refused, and nothing is added to the object.
void SceneBuilder::read_script(GameObject& o, const json& j) {
    const json* class_j = scene_json::member(j, "class");
    if (!class_j || !class_j->is_string()) {
        faults_.add(ObjectPlace{o}, "every script needs a \"class\" text");
        return;
    }
    const std::string& cls = class_j->get_ref<const std::string&>();
    const ScriptPlace where{o, cls};
    ScriptRegistry::Made made = registry_.make(cls);
    if (!made.script) {
        faults_.add(where, "unknown script class");
        return;
    }
    bool enabled = true;
    const json* fields = nullptr;
    faults_.keys(j, where, {"class", "enabled", "fields", "note"}, [&](std::string_view k, const json& v) {
        if (same(k, "enabled")) {
            if (v.is_boolean()) enabled = v.get<bool>();
            else faults_.add(where, "\"enabled\" is true or false");
        } else if (same(k, "fields")) {
            if (v.is_object()) fields = &v;
            else faults_.add(where, "\"fields\" is a JSON object");
        }
    });
    // Must be set before the next statement, which moves the script out of made and leaves that
    // pointer empty.
    made.script->enabled_ = enabled;
    Behaviour& added = o.add_script(std::move(made.script), made.class_name);
    // The fields pointer stays null when the script has no "fields", so the binder has to cope
    // with that. The entry also serves check_lookups later.
    scripts_.push_back({&added, &o, fields, made.class_name});
}

// Builds the place text for a fault, for example: object "Door": script Opener. Being a call, it
// costs nothing until a text is wanted.
std::string SceneBuilder::ScriptPlace::operator()() const {
    std::string text = "object " + in_quotes(object.name()) + ": script ";
    text += class_name;
    return text;
}

// Runs after all objects are indexed, so fields can refer to objects in either direction. The
// script's bind drives the binder, and finish closes it once the script has asked for its fields.
void SceneBuilder::bind_script(const PendingScript& p) {
    FieldBinder binder(*this, *p.object, p.fields, [&p] { return ScriptPlace{*p.object, p.class_name}(); }, fields_taken_);
    p.script->bind(binder);
    binder.finish();
}

// Turns each queued click into a binding of script, operation index and argument. A click that
// cannot be resolved is reported and skipped, and the next one is still checked. The button itself
// is sure to exist, because read_button added it before queuing.
void SceneBuilder::bind_button(const PendingButton& pb) {
    Button& b = *pb.object->find_button();
    const ObjectPlace where{*pb.object, ": button: onClick"};
    b.on_click.reserve(pb.on_click->size());
    for (const json& c : *pb.on_click) {
        // One walk through the click's keys finds its parts and whether it has others.
        const json *target_j = nullptr, *script_j = nullptr, *op_j = nullptr, *arg = nullptr;
        bool unknown_keys = false;
        if (c.is_object())
            for (auto it = c.begin(); it != c.end(); ++it) {
                std::string_view k = it.key();
                if (same(k, "target")) target_j = &*it;
                else if (same(k, "script")) script_j = &*it;
                else if (same(k, "op")) op_j = &*it;
                else if (same(k, "arg")) arg = &*it;
                else unknown_keys = true;
            }
        if (!target_j || !script_j || !op_j || !target_j->is_string() || !script_j->is_string() || !op_j->is_string()) {
            faults_.add(where, "a click is {\"target\": object, \"script\": class, \"op\": operation}");
            continue;
        }
        // The keys are walked a second time only when the first walk met a stranger, to name each
        // one. The click is still resolved afterwards, which can bring out further faults.
        if (unknown_keys)
            for (auto& [k, v] : c.items())
                if (k != "target" && k != "script" && k != "op" && k != "arg") faults_.add(where, "unknown key " + in_quotes(k));
        const std::string& target = target_j->get_ref<const std::string&>();
        const std::string& cls = script_j->get_ref<const std::string&>();
        const std::string& op = op_j->get_ref<const std::string&>();
        GameObject* t = object_named(target);
        if (!t) {
            faults_.add(where, "no object named " + in_quotes(target));
            continue;
        }
        Behaviour* script = nullptr;
        // The loop runs to the end, so if the object has two scripts of this class the later one
        // gets the click.
        for (auto& s : t->scripts())
            if (s->class_name() == cls) script = s.get();
        if (!script) {
            faults_.add(where, "object " + in_quotes(target) + " has no script " + cls);
            continue;
        }
        // A negative index means there is no such operation. The binding keeps the index and not
        // the name, so it relies on the script's operations staying in the same order.
        int index = script->find_operation(op);
        if (index < 0) {
            faults_.add(where, "script " + cls + " has no operation " + in_quotes(op));
            continue;
        }
        ClickBinding binding{script, index, nullptr, {}};
        if (arg) {
            const json& a = *arg;
            // The operation's own kind decides how a text argument is read. "Door" is looked up as
            // an object for an ObjectOp and kept as plain text for a TextOp. A number, or an
            // argument for another kind of operation, is a fault.
            const auto& call = script->operations()[std::size_t(index)].call;
            if (std::holds_alternative<Binder::ObjectOp>(call) && a.is_string()) {
                const std::string& name = a.get_ref<const std::string&>();
                binding.object_arg = object_named(name);
                if (!binding.object_arg) faults_.add(where, "no object named " + in_quotes(name));
            } else if (std::holds_alternative<Binder::TextOp>(call) && a.is_string()) {
                binding.text_arg = a.get_ref<const std::string&>();
            } else {
                faults_.add(where, "operation " + in_quotes(op) + " takes no such argument");
            }
        }
        // Without "arg" the binding keeps a null object and an empty text. A binding whose
        // argument was faulty is added too, but never gets out, since finish drops the objects.
        b.on_click.push_back(std::move(binding));
    }
}

// Runs only when checking, as the last stage. It compares the names that scripts say they will
// look up with the scene's objects, so a missing one is reported at load instead of going
// unnoticed until the script runs.
void SceneBuilder::check_lookups() {
    for (auto& p : scripts_)
        for (std::string_view name : p.script->lookups())
            if (!object_named(name))
                faults_.add(ScriptPlace{*p.object, p.class_name}, "looks up " + in_quotes(name) + ", which the scene lacks");
}

}  // namespace engine
