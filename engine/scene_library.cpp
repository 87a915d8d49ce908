// Reading scene files into objects.
#include "engine/scene_library.hpp"

#include <fstream>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

namespace engine {

using nlohmann::json;

namespace {

bool read_file(const std::filesystem::path& file, std::string& out) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::stringstream buf;
    buf << in.rdbuf();
    out = buf.str();
    return true;
}

std::string in_quotes(std::string_view s) { return "\"" + std::string(s) + "\""; }

}  // namespace

// ------------------------------------------------------------------ assets

AssetCatalog AssetCatalog::load(const std::filesystem::path& dir, std::vector<std::string>& errors) {
    AssetCatalog cat;
    std::string text;
    auto art = dir / "art" / "manifest.json";
    if (read_file(art, text)) {
        json j = json::parse(text, nullptr, false);
        if (j.is_object() && j.contains("pictures") && j["pictures"].is_object()) {
            for (auto& [name, v] : j["pictures"].items()) cat.pictures.insert(name);
        } else {
            errors.push_back(art.string() + ": not a picture manifest");
        }
    }
    auto snd = dir / "sound" / "manifest.json";
    if (read_file(snd, text)) {
        json j = json::parse(text, nullptr, false);
        if (j.is_object() && j.contains("sounds") && j["sounds"].is_object()) {
            for (auto& [name, v] : j["sounds"].items())
                cat.sound_seconds[name] = v.is_object() && v.contains("seconds") && v["seconds"].is_number()
                                              ? v["seconds"].get<float>()
                                              : 1.0f;
        } else {
            errors.push_back(snd.string() + ": not a sound manifest");
        }
    }
    return cat;
}

// ------------------------------------------------------------------ the builder

// Turns one scene's JSON into objects, collecting every fault with the file, object and field.
class SceneBuilder {
public:
    SceneBuilder(std::string_view file, const ScriptRegistry& registry, const AssetCatalog* assets, Runtime& rt,
                 bool checking)
        : file_(file), registry_(registry), assets_(assets), rt_(rt), checking_(checking) {}

    BuiltScene build(std::string_view text, std::string_view name);

private:
    struct PendingScript {
        Behaviour* script;
        GameObject* object;
        const json* fields;
        std::string where;
    };
    struct PendingButton {
        GameObject* object;
        const json* on_click;
    };

    void fault(const std::string& where, const std::string& what) { errors_.push_back(file_ + ": " + where + ": " + what); }
    std::string at(const GameObject& o) const { return "object " + in_quotes(o.name()); }

    void read_clips(const json& clips);
    std::shared_ptr<const AnimationClip> read_clip(const json& j, const std::string& name, const std::string& where);
    void read_object(const json& j, GameObject* parent, const std::string& path);
    bool read_vec3(const json& j, Vec3& out, float fill_z);
    bool read_vec2(const json& j, Vec2& out);
    bool read_color(const json& j, Color& out);
    void check_picture(const std::string& where, const std::string& image);
    void read_sprite(GameObject& o, const json& j);
    void read_collider(GameObject& o, const json& j);
    void read_animation(GameObject& o, const json& j);
    void read_audio(GameObject& o, const json& j);
    void read_particles(GameObject& o, const json& j);
    void read_button(GameObject& o, const json& j);
    void read_script(GameObject& o, const json& j);
    void bind_scripts();
    void bind_buttons();
    void check_lookups();
    GameObject* object_named(const std::string& name) const;

    template <class F>
    void keys(const json& j, const std::string& where, std::initializer_list<std::string_view> allowed, F&& each) {
        if (!j.is_object()) {
            fault(where, "must be a JSON object");
            return;
        }
        for (auto& [k, v] : j.items()) {
            bool known = false;
            for (auto a : allowed) known = known || k == a;
            if (!known) {
                fault(where, "unknown key " + in_quotes(k));
                continue;
            }
            each(k, v);
        }
    }

    friend class FieldBinder;
    std::string file_;
    const ScriptRegistry& registry_;
    const AssetCatalog* assets_;
    Runtime& rt_;
    bool checking_;
    BuiltScene out_;
    std::vector<std::string>& errors_ = out_.errors;
    std::map<std::string, std::shared_ptr<const AnimationClip>, std::less<>> clips_;
    std::map<std::string, GameObject*, std::less<>> first_named_;
    std::vector<PendingScript> scripts_;
    std::vector<PendingButton> buttons_;
};

BuiltScene SceneBuilder::build(std::string_view text, std::string_view name) {
    out_.name = std::string(name);
    json root = json::parse(text, nullptr, false);
    if (root.is_discarded()) {
        // Parse again for the position of the fault.
        try {
            json again = json::parse(text);
            (void)again;
        } catch (const json::parse_error& e) {
            errors_.push_back(file_ + ": malformed JSON: " + e.what());
            return std::move(out_);
        }
        errors_.push_back(file_ + ": malformed JSON");
        return std::move(out_);
    }
    if (!root.is_object() || !root.contains("objects") || !root["objects"].is_array()) {
        errors_.push_back(file_ + ": a scene is a JSON object with an \"objects\" array");
        return std::move(out_);
    }
    for (auto& [k, v] : root.items())
        if (k != "objects" && k != "clips" && k != "note") errors_.push_back(file_ + ": unknown key " + in_quotes(k));
    if (root.contains("clips")) read_clips(root["clips"]);
    for (const json& o : root["objects"]) read_object(o, nullptr, "");
    if (errors_.empty()) {
        bind_scripts();
        bind_buttons();
        if (checking_) check_lookups();
    }
    if (!errors_.empty()) out_.objects.clear();
    return std::move(out_);
}

GameObject* SceneBuilder::object_named(const std::string& name) const {
    auto it = first_named_.find(name);
    return it == first_named_.end() ? nullptr : it->second;
}

bool SceneBuilder::read_vec3(const json& j, Vec3& out, float fill_z) {
    if (!j.is_array() || j.size() < 2 || j.size() > 3) return false;
    for (auto& v : j)
        if (!v.is_number()) return false;
    out = {j[0].get<float>(), j[1].get<float>(), j.size() == 3 ? j[2].get<float>() : fill_z};
    return true;
}

bool SceneBuilder::read_vec2(const json& j, Vec2& out) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) return false;
    out = {j[0].get<float>(), j[1].get<float>()};
    return true;
}

bool SceneBuilder::read_color(const json& j, Color& out) {
    if (!j.is_array() || (j.size() != 3 && j.size() != 4)) return false;
    for (auto& v : j)
        if (!v.is_number()) return false;
    out = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j.size() == 4 ? j[3].get<float>() : 1.0f};
    return true;
}

void SceneBuilder::check_picture(const std::string& where, const std::string& image) {
    if (!image.empty() && assets_ && assets_->has_pictures() && !assets_->pictures.count(image))
        fault(where, "no picture named " + in_quotes(image));
}

void SceneBuilder::read_clips(const json& clips) {
    if (!clips.is_object()) {
        errors_.push_back(file_ + ": \"clips\" must be a JSON object of named clips");
        return;
    }
    for (auto& [name, c] : clips.items()) {
        if (auto clip = read_clip(c, name, "clip " + in_quotes(name))) clips_[name] = clip;
    }
}

std::shared_ptr<const AnimationClip> SceneBuilder::read_clip(const json& j, const std::string& name, const std::string& where) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = name;
    bool ok = true;
    auto key_time = [&](const json& k, const char* track, float& t) {
        if (!k.is_array() || k.size() != 2 || !k[0].is_number()) {
            fault(where, std::string("track \"") + track + "\": a key is [time, value]");
            ok = false;
            return false;
        }
        t = k[0].get<float>();
        clip->length = std::max(clip->length, t);
        return true;
    };
    auto numbers = [&](const json& v, const char* track, std::vector<Key<float>>& into) {
        if (!v.is_array()) return fault(where, std::string("track \"") + track + "\" must be an array of keys"), void();
        for (auto& k : v) {
            float t;
            if (!key_time(k, track, t)) continue;
            if (!k[1].is_number()) {
                fault(where, std::string("track \"") + track + "\": values are numbers");
                ok = false;
                continue;
            }
            into.push_back({t, k[1].get<float>()});
        }
    };
    auto vectors = [&](const json& v, const char* track, std::vector<Key<Vec3>>& into, bool uniform_ok, float fill_z) {
        if (!v.is_array()) return fault(where, std::string("track \"") + track + "\" must be an array of keys"), void();
        for (auto& k : v) {
            float t;
            if (!key_time(k, track, t)) continue;
            Vec3 p;
            if (uniform_ok && k[1].is_number()) {
                float s = k[1].get<float>();
                p = {s, s, s};
            } else if (!read_vec3(k[1], p, fill_z)) {
                fault(where, std::string("track \"") + track + "\": values are [x, y] or [x, y, z]");
                ok = false;
                continue;
            }
            into.push_back({t, p});
        }
    };
    float length = -1;
    keys(j, where, {"length", "loop", "position", "rotation", "scale", "alpha", "sprite", "note"},
         [&](const std::string& k, const json& v) {
             if (k == "length") {
                 if (v.is_number()) length = v.get<float>();
                 else fault(where, "\"length\" is a number of seconds"), ok = false;
             } else if (k == "loop") {
                 if (v.is_boolean()) clip->loop = v.get<bool>();
                 else fault(where, "\"loop\" is true or false"), ok = false;
             } else if (k == "position") {
                 vectors(v, "position", clip->position, false, 0);
             } else if (k == "rotation") {
                 numbers(v, "rotation", clip->rotation);
             } else if (k == "scale") {
                 vectors(v, "scale", clip->scale, true, 1);
             } else if (k == "alpha") {
                 numbers(v, "alpha", clip->alpha);
             } else if (k == "sprite") {
                 if (!v.is_array()) return fault(where, "track \"sprite\" must be an array of keys"), void();
                 for (auto& key : v) {
                     float t;
                     if (!key_time(key, "sprite", t)) continue;
                     if (!key[1].is_string()) {
                         fault(where, "track \"sprite\": values are picture names");
                         ok = false;
                         continue;
                     }
                     check_picture(where, key[1].get<std::string>());
                     clip->sprite.push_back({t, key[1].get<std::string>()});
                 }
             }
         });
    auto by_time = [](auto& track) {
        std::stable_sort(track.begin(), track.end(), [](auto& a, auto& b) { return a.time < b.time; });
    };
    by_time(clip->position);
    by_time(clip->rotation);
    by_time(clip->scale);
    by_time(clip->alpha);
    by_time(clip->sprite);
    if (length >= 0) clip->length = std::max(length, clip->length);
    if (!ok) return nullptr;
    return clip;
}

void SceneBuilder::read_object(const json& j, GameObject* parent, const std::string& path) {
    if (!j.is_object() || !j.contains("name") || !j["name"].is_string()) {
        fault(path.empty() ? "objects" : "children of " + path, "every object needs a \"name\" text");
        return;
    }
    std::string name = j["name"].get<std::string>();
    if (name.empty() || name.find('/') != std::string::npos) {
        fault("object " + in_quotes(name), "a name is not empty and has no \"/\"");
        return;
    }
    auto owned = std::make_unique<GameObject>(rt_, name);
    GameObject& o = *owned;
    if (parent) o.transform().set_parent(&parent->transform());
    out_.objects.push_back(std::move(owned));
    first_named_.emplace(name, &o);
    std::string where = at(o);
    const json* children = nullptr;
    keys(j, where,
         {"name", "active", "position", "rotation", "scale", "sprite", "collider", "animation", "audio", "listener",
          "camera", "ui", "image", "button", "particles", "scripts", "children", "note"},
         [&](const std::string& k, const json& v) {
             if (k == "name" || k == "note") return;
             if (k == "active") {
                 if (v.is_boolean()) o.active_self_ = v.get<bool>();
                 else fault(where, "\"active\" is true or false");
             } else if (k == "position") {
                 Vec3 p;
                 if (read_vec3(v, p, 0)) o.transform().set_local_position(p);
                 else fault(where, "\"position\" is [x, y] or [x, y, z]");
             } else if (k == "rotation") {
                 Vec3 e;
                 if (v.is_number()) o.transform().set_local_rotation(Quat::about_z(v.get<float>()));
                 else if (read_vec3(v, e, 0)) o.transform().set_local_rotation(Quat::euler(e));
                 else fault(where, "\"rotation\" is degrees about z, or [x, y, z] degrees");
             } else if (k == "scale") {
                 Vec3 s;
                 if (v.is_number()) o.transform().set_local_scale({v.get<float>(), v.get<float>(), v.get<float>()});
                 else if (read_vec3(v, s, 1)) o.transform().set_local_scale(s);
                 else fault(where, "\"scale\" is a number or [x, y, z]");
             } else if (k == "sprite") {
                 read_sprite(o, v);
             } else if (k == "collider") {
                 read_collider(o, v);
             } else if (k == "animation") {
                 read_animation(o, v);
             } else if (k == "audio") {
                 read_audio(o, v);
             } else if (k == "listener") {
                 AudioListener& l = o.add_listener();
                 if (v.is_boolean()) l.enabled = v.get<bool>();
                 else keys(v, where + ": listener", {"enabled"}, [&](const std::string&, const json& e) {
                     if (e.is_boolean()) l.enabled = e.get<bool>();
                     else fault(where + ": listener", "\"enabled\" is true or false");
                 });
             } else if (k == "camera") {
                 Camera& c = o.add_camera();
                 keys(v, where + ": camera", {"size"}, [&](const std::string&, const json& e) {
                     if (e.is_number()) c.ortho_size = e.get<float>();
                     else fault(where + ": camera", "\"size\" is a number");
                 });
             } else if (k == "ui") {
                 UiRect& r = o.add_ui();
                 keys(v, where + ": ui", {"size"}, [&](const std::string&, const json& e) {
                     if (!read_vec2(e, r.size)) fault(where + ": ui", "\"size\" is [width, height] in canvas pixels");
                 });
             } else if (k == "image") {
                 Image& im = o.add_image();
                 keys(v, where + ": image", {"sprite", "color", "enabled"}, [&](const std::string& ik, const json& e) {
                     if (ik == "sprite" && e.is_string()) {
                         im.sprite = e.get<std::string>();
                         check_picture(where + ": image", im.sprite);
                     } else if (ik == "color" && read_color(e, im.color)) {
                     } else if (ik == "enabled" && e.is_boolean()) {
                         im.enabled = e.get<bool>();
                     } else {
                         fault(where + ": image", "bad value for " + in_quotes(ik));
                     }
                 });
             } else if (k == "button") {
                 read_button(o, v);
             } else if (k == "particles") {
                 read_particles(o, v);
             } else if (k == "scripts") {
                 if (!v.is_array()) return fault(where, "\"scripts\" is an array"), void();
                 for (const json& s : v) read_script(o, s);
             } else if (k == "children") {
                 if (!v.is_array()) return fault(where, "\"children\" is an array"), void();
                 children = &v;
             }
         });
    if (children)
        for (const json& c : *children) read_object(c, &o, name);
}

void SceneBuilder::read_sprite(GameObject& o, const json& j) {
    SpriteRenderer& s = o.add_sprite();
    std::string where = at(o) + ": sprite";
    if (j.is_string()) {
        s.image = j.get<std::string>();
        check_picture(where, s.image);
        return;
    }
    keys(j, where, {"image", "color", "order", "enabled", "flip_x"}, [&](const std::string& k, const json& v) {
        if (k == "image" && v.is_string()) {
            s.image = v.get<std::string>();
            check_picture(where, s.image);
        } else if (k == "color" && read_color(v, s.color)) {
        } else if (k == "order" && v.is_number_integer()) {
            s.sorting_order = v.get<int>();
        } else if (k == "enabled" && v.is_boolean()) {
            s.enabled = v.get<bool>();
        } else if (k == "flip_x" && v.is_boolean()) {
            s.flip_x = v.get<bool>();
        } else {
            fault(where, "bad value for " + in_quotes(k));
        }
    });
}

void SceneBuilder::read_collider(GameObject& o, const json& j) {
    BoxCollider& c = o.add_collider();
    std::string where = at(o) + ": collider";
    keys(j, where, {"size", "offset", "enabled", "order"}, [&](const std::string& k, const json& v) {
        if (k == "size" && read_vec2(v, c.size)) {
        } else if (k == "offset" && read_vec2(v, c.offset)) {
        } else if (k == "enabled" && v.is_boolean()) {
            c.enabled = v.get<bool>();
        } else if (k == "order" && v.is_number_integer()) {
            c.press_order = v.get<int>();
        } else {
            fault(where, "bad value for " + in_quotes(k));
        }
    });
}

void SceneBuilder::read_animation(GameObject& o, const json& j) {
    Animator& a = o.add_animator();
    std::string where = at(o) + ": animation";
    keys(j, where, {"clip", "enabled"}, [&](const std::string& k, const json& v) {
        if (k == "enabled" && v.is_boolean()) {
            a.enabled = v.get<bool>();
        } else if (k == "clip" && v.is_string()) {
            auto it = clips_.find(v.get<std::string>());
            if (it == clips_.end()) fault(where, "no clip named " + in_quotes(v.get<std::string>()));
            else a.clip = it->second;
        } else if (k == "clip" && v.is_object()) {
            a.clip = read_clip(v, o.name(), where);
        } else {
            fault(where, "bad value for " + in_quotes(k));
        }
    });
}

void SceneBuilder::read_audio(GameObject& o, const json& j) {
    std::string where = at(o) + ": audio";
    if (!j.is_array()) return fault(where, "\"audio\" is an array of sources"), void();
    for (const json& s : j) {
        if (!s.is_object() || !s.contains("id") || !s["id"].is_string()) {
            fault(where, "every audio source needs an \"id\" text");
            continue;
        }
        std::string id = s["id"].get<std::string>();
        if (o.find_audio(id)) fault(where, "two audio sources are named " + in_quotes(id));
        AudioSource& a = o.add_audio(id);
        std::string here = where + " " + in_quotes(id);
        bool loop = false;
        keys(s, here, {"id", "clip", "loop", "volume"}, [&](const std::string& k, const json& v) {
            if (k == "id") return;
            if (k == "clip" && v.is_string()) {
                a.clip = v.get<std::string>();
                if (assets_ && assets_->has_sounds()) {
                    auto it = assets_->sound_seconds.find(a.clip);
                    if (it == assets_->sound_seconds.end()) fault(here, "no sound named " + in_quotes(a.clip));
                    else a.clip_seconds = it->second;
                }
            } else if (k == "loop" && v.is_boolean()) {
                loop = v.get<bool>();
            } else if (k == "volume" && v.is_number()) {
                a.volume = v.get<float>();
            } else {
                fault(here, "bad value for " + in_quotes(k));
            }
        });
        a.loop_ = loop;
    }
}

void SceneBuilder::read_particles(GameObject& o, const json& j) {
    ParticleEmitter& e = o.add_emitter();
    std::string where = at(o) + ": particles";
    keys(j, where,
         {"image", "rate", "lifetime", "speed", "direction", "spread", "gravity", "size", "color_start", "color_end",
          "area", "burst", "enabled"},
         [&](const std::string& k, const json& v) {
             auto number = [&](float& into) {
                 if (v.is_number()) into = v.get<float>();
                 else fault(where, in_quotes(k) + " is a number");
             };
             if (k == "image" && v.is_string()) {
                 e.image = v.get<std::string>();
                 check_picture(where, e.image);
             } else if (k == "rate") number(e.rate);
             else if (k == "lifetime") number(e.lifetime);
             else if (k == "direction") number(e.direction);
             else if (k == "spread") number(e.spread);
             else if (k == "gravity") number(e.gravity);
             else if (k == "speed" && read_vec2(v, e.speed)) {
             } else if (k == "size" && read_vec2(v, e.size)) {
             } else if (k == "area" && read_vec2(v, e.area)) {
             } else if (k == "color_start" && read_color(v, e.color_start)) {
             } else if (k == "color_end" && read_color(v, e.color_end)) {
             } else if (k == "burst" && v.is_number_integer()) {
                 e.burst = v.get<int>();
             } else if (k == "enabled" && v.is_boolean()) {
                 e.enabled = v.get<bool>();
             } else {
                 fault(where, "bad value for " + in_quotes(k));
             }
         });
}

void SceneBuilder::read_button(GameObject& o, const json& j) {
    Button& b = o.add_button();
    std::string where = at(o) + ": button";
    keys(j, where, {"enabled", "interactable", "onClick"}, [&](const std::string& k, const json& v) {
        if (k == "enabled" && v.is_boolean()) b.enabled = v.get<bool>();
        else if (k == "interactable" && v.is_boolean()) b.interactable = v.get<bool>();
        else if (k == "onClick" && v.is_array()) buttons_.push_back({&o, &v});
        else fault(where, "bad value for " + in_quotes(k));
    });
}

void SceneBuilder::read_script(GameObject& o, const json& j) {
    std::string where = at(o);
    if (!j.is_object() || !j.contains("class") || !j["class"].is_string()) {
        fault(where, "every script needs a \"class\" text");
        return;
    }
    std::string cls = j["class"].get<std::string>();
    where += ": script " + cls;
    std::unique_ptr<Behaviour> s = registry_.create(cls);
    if (!s) {
        fault(where, "unknown script class");
        return;
    }
    bool enabled = true;
    const json* fields = nullptr;
    keys(j, where, {"class", "enabled", "fields", "note"}, [&](const std::string& k, const json& v) {
        if (k == "enabled") {
            if (v.is_boolean()) enabled = v.get<bool>();
            else fault(where, "\"enabled\" is true or false");
        } else if (k == "fields") {
            if (v.is_object()) fields = &v;
            else fault(where, "\"fields\" is a JSON object");
        }
    });
    s->enabled_ = enabled;
    Behaviour& added = o.add_script(std::move(s), registry_.canonical(cls));
    scripts_.push_back({&added, &o, fields, where});
}

// Reads the scene's values into one script's fields.
class FieldBinder final : public Binder {
public:
    FieldBinder(SceneBuilder& b, GameObject& o, const json* fields, std::string where)
        : b_(b), o_(o), fields_(fields), where_(std::move(where)) {}

    void field(std::string_view n, float& v) override {
        if (auto* j = take(n)) j->is_number() ? void(v = j->get<float>()) : bad(n, "a number");
    }
    void field(std::string_view n, int& v) override {
        if (auto* j = take(n)) j->is_number_integer() ? void(v = j->get<int>()) : bad(n, "a whole number");
    }
    void field(std::string_view n, bool& v) override {
        if (auto* j = take(n)) j->is_boolean() ? void(v = j->get<bool>()) : bad(n, "true or false");
    }
    void field(std::string_view n, std::string& v) override {
        if (auto* j = take(n)) j->is_string() ? void(v = j->get<std::string>()) : bad(n, "a text");
    }
    void field(std::string_view n, Vec3& v) override {
        if (auto* j = take(n))
            if (!b_.read_vec3(*j, v, 0)) bad(n, "[x, y] or [x, y, z]");
    }
    void field(std::string_view n, SpriteRef& v) override {
        if (auto* j = take(n)) {
            if (!j->is_string()) return bad(n, "a picture name");
            v.image = j->get<std::string>();
            b_.check_picture(where_ + ": field " + in_quotes(n), v.image);
        }
    }
    void field(std::string_view n, GameObject*& v) override {
        const json* j = take(n);
        if (!j) return unset(n);
        if (j->is_null()) return void(v = nullptr);
        if (!j->is_string()) return bad(n, "an object name or null");
        v = b_.object_named(j->get<std::string>());
        if (!v) b_.fault(where_ + ": field " + in_quotes(n), "no object named " + in_quotes(j->get<std::string>()));
    }
    void field(std::string_view n, std::vector<GameObject*>& v) override {
        const json* j = take(n);
        if (!j) return;
        if (!j->is_array()) return bad(n, "an array of object names");
        v.clear();
        for (auto& e : *j) {
            GameObject* o = e.is_string() ? b_.object_named(e.get<std::string>()) : nullptr;
            if (!o) b_.fault(where_ + ": field " + in_quotes(n), "no object named " + e.dump());
            else v.push_back(o);
        }
    }
    void field(std::string_view n, AudioSource*& v) override {
        const json* j = take(n);
        if (!j) return unset(n);
        if (j->is_null()) return void(v = nullptr);
        if (!j->is_string()) return bad(n, "an audio source id, or \"object/id\"");
        std::string ref = j->get<std::string>();
        GameObject* owner = &o_;
        std::string id = ref;
        if (auto slash = ref.rfind('/'); slash != std::string::npos) {
            owner = b_.object_named(ref.substr(0, slash));
            id = ref.substr(slash + 1);
            if (!owner) return b_.fault(where_ + ": field " + in_quotes(n), "no object named " + in_quotes(ref.substr(0, slash)));
        }
        v = owner->find_audio(id);
        if (!v) b_.fault(where_ + ": field " + in_quotes(n), at_owner(*owner) + " has no audio source " + in_quotes(id));
    }

    void finish() {
        if (!fields_) return;
        for (auto& [k, v] : fields_->items())
            if (!used_.count(k)) b_.fault(where_, "unknown field " + in_quotes(k));
    }

protected:
    void enum_field(std::string_view n, int& index, const std::vector<std::string_view>& names) override {
        const json* j = take(n);
        if (!j) return;
        if (j->is_string()) {
            for (std::size_t i = 0; i < names.size(); ++i)
                if (names[i] == j->get<std::string>()) return void(index = int(i));
        }
        std::string options;
        for (auto nm : names) options += (options.empty() ? "" : ", ") + in_quotes(nm);
        bad(n, "one of " + options);
    }

private:
    const json* take(std::string_view n) {
        used_.insert(std::string(n));
        if (!fields_) return nullptr;
        auto it = fields_->find(n);
        return it == fields_->end() ? nullptr : &*it;
    }
    void bad(std::string_view n, const std::string& expected) {
        b_.fault(where_ + ": field " + in_quotes(n), "expected " + expected);
    }
    void unset(std::string_view n) {
        if (b_.checking_) b_.fault(where_ + ": field " + in_quotes(n), "is not set (write null if it is meant to be empty)");
    }
    static std::string at_owner(const GameObject& o) { return "object " + in_quotes(o.name()); }

    SceneBuilder& b_;
    GameObject& o_;
    const json* fields_;
    std::string where_;
    std::unordered_set<std::string> used_;
};

void SceneBuilder::bind_scripts() {
    for (auto& p : scripts_) {
        FieldBinder binder(*this, *p.object, p.fields, p.where);
        p.script->bind(binder);
        binder.finish();
    }
}

void SceneBuilder::bind_buttons() {
    for (auto& pb : buttons_) {
        Button& b = *pb.object->find_button();
        std::string where = at(*pb.object) + ": button: onClick";
        for (const json& c : *pb.on_click) {
            if (!c.is_object() || !c.contains("target") || !c.contains("script") || !c.contains("op") ||
                !c["target"].is_string() || !c["script"].is_string() || !c["op"].is_string()) {
                fault(where, "a click is {\"target\": object, \"script\": class, \"op\": operation}");
                continue;
            }
            for (auto& [k, v] : c.items())
                if (k != "target" && k != "script" && k != "op" && k != "arg") fault(where, "unknown key " + in_quotes(k));
            std::string target = c["target"].get<std::string>(), cls = c["script"].get<std::string>(),
                        op = c["op"].get<std::string>();
            GameObject* t = object_named(target);
            if (!t) {
                fault(where, "no object named " + in_quotes(target));
                continue;
            }
            Behaviour* script = nullptr;
            for (auto& s : t->scripts())
                if (s->class_name() == cls) script = s.get();
            if (!script) {
                fault(where, "object " + in_quotes(target) + " has no script " + cls);
                continue;
            }
            int index = script->find_operation(op);
            if (index < 0) {
                fault(where, "script " + cls + " has no operation " + in_quotes(op));
                continue;
            }
            ClickBinding binding{script, index, nullptr, {}};
            if (c.contains("arg")) {
                const json& a = c["arg"];
                const auto& call = script->operations()[std::size_t(index)].call;
                if (std::holds_alternative<Binder::ObjectOp>(call) && a.is_string()) {
                    binding.object_arg = object_named(a.get<std::string>());
                    if (!binding.object_arg) fault(where, "no object named " + in_quotes(a.get<std::string>()));
                } else if (std::holds_alternative<Binder::TextOp>(call) && a.is_string()) {
                    binding.text_arg = a.get<std::string>();
                } else {
                    fault(where, "operation " + in_quotes(op) + " takes no such argument");
                }
            }
            b.on_click.push_back(binding);
        }
    }
}

void SceneBuilder::check_lookups() {
    for (auto& p : scripts_)
        for (std::string_view name : p.script->lookups())
            if (!object_named(std::string(name))) fault(p.where, "looks up " + in_quotes(name) + ", which the scene lacks");
}

// ------------------------------------------------------------------ the library

SceneLibrary::SceneLibrary(std::filesystem::path scene_dir, const ScriptRegistry& registry, const AssetCatalog* assets)
    : dir_(std::move(scene_dir)), registry_(&registry), assets_(assets) {}

bool SceneLibrary::load_build(std::vector<std::string>& errors) {
    auto file = dir_ / "build.json";
    std::string text;
    if (!read_file(file, text)) {
        errors.push_back(file.string() + ": cannot be read");
        return false;
    }
    json j = json::parse(text, nullptr, false);
    if (!j.is_object() || !j.contains("scenes") || !j["scenes"].is_array()) {
        errors.push_back(file.string() + ": the build is {\"scenes\": [names in build order]}");
        return false;
    }
    build_order_.clear();
    for (auto& s : j["scenes"]) {
        if (!s.is_string()) {
            errors.push_back(file.string() + ": scene names are texts");
            return false;
        }
        build_order_.push_back(s.get<std::string>());
    }
    return true;
}

int SceneLibrary::build_index(std::string_view name) const {
    for (std::size_t i = 0; i < build_order_.size(); ++i)
        if (build_order_[i] == name) return int(i);
    return -1;
}

std::string SceneLibrary::scene_name(int index) const {
    if (index < 0 || std::size_t(index) >= build_order_.size()) return {};
    return build_order_[std::size_t(index)];
}

std::filesystem::path SceneLibrary::file_of(std::string_view name) const { return dir_ / (std::string(name) + ".json"); }

bool SceneLibrary::exists(std::string_view name) const {
    std::error_code ec;
    return !name.empty() && std::filesystem::is_regular_file(file_of(name), ec);
}

BuiltScene SceneLibrary::build(std::string_view name, Runtime& rt) {
    auto file = file_of(name);
    std::string text;
    if (!read_file(file, text)) {
        BuiltScene out;
        out.name = std::string(name);
        out.errors.push_back(file.string() + ": cannot be read");
        return out;
    }
    BuiltScene out = build_from_text(text, file.string(), name, rt);
    out.build_index = build_index(name);
    return out;
}

BuiltScene SceneLibrary::build_from_text(std::string_view text, std::string_view file, std::string_view name,
                                         Runtime& rt) const {
    SceneBuilder builder(file, *registry_, assets_, rt, false);
    return builder.build(text, name);
}

std::vector<std::string> SceneLibrary::check(std::string_view name, Runtime& scratch) {
    auto file = file_of(name);
    std::string text;
    if (!read_file(file, text)) return {file.string() + ": cannot be read"};
    SceneBuilder builder(file.string(), *registry_, assets_, scratch, true);
    BuiltScene out = builder.build(text, name);
    return out.errors;
}

}  // namespace engine
