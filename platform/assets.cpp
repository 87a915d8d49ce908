// Reading the manifests that the build writes beside the pictures and sounds it made.
#include <cmath>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/scene_json.hpp"
#include "platform/platform.hpp"
#include "platform/quick_manifest.hpp"

namespace platform {

namespace {

using nlohmann::json;

// A manifest that is not there is no fault (a build without pictures or sounds); one that is there
// but cannot be read is. A bounded regular file, as the scene reader reads.
bool read_text(const std::filesystem::path& file, std::string& text, std::vector<std::string>& errors) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return false;
    std::string problem;
    if (!engine::scene_json::read_file(file, text, problem)) {
        errors.push_back(file.string() + ": " + problem);
        return false;
    }
    return true;
}

// The full reading, for a manifest that is not as plain as the build writes it. The JSON
// library's plain parser, without the scene reader's check of every value: the manifests are
// read flat, not walked deep, and the few numbers kept are checked where they are read.
bool parse_json(const std::filesystem::path& file, const std::string& text, json& out, std::vector<std::string>& errors) {
    try {
        out = json::parse(text);
    } catch (const json::exception& e) {
        errors.push_back(file.string() + ": malformed JSON: " + e.what());
        return false;
    }
    if (!out.is_object()) {
        errors.push_back(file.string() + ": not a JSON object");
        return false;
    }
    return true;
}

bool number_pair(const json& j, float& a, float& b) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) return false;
    a = j[0].get<float>();
    b = j[1].get<float>();
    return std::isfinite(a) && std::isfinite(b);
}

// The pictures of one manifest: {"ppu": 120, "pictures": {"name": {"file", "width", "height",
// "pivot", optional "rect": [x, y, w, h] for a region of a sheet, optional "pixels": [w, h] when the
// file has fewer pixels than the picture is drawn with, optional "opaque": true for a file without
// an alpha channel}}}.
void read_pictures(const std::filesystem::path& file, bool sets_ppu, ManifestReading reading, Assets& assets,
                   std::vector<std::string>& errors) {
    std::string text;
    if (!read_text(file, text, errors)) return;
    if (reading == ManifestReading::quick_when_plain && read_pictures_quickly(text, file.parent_path(), sets_ppu, assets)) return;
    json j;
    if (!parse_json(file, text, j, errors)) return;
    if (sets_ppu && j.contains("ppu")) {
        const float ppu = j["ppu"].is_number() ? j["ppu"].get<float>() : 0;
        if (std::isfinite(ppu) && ppu > 0) assets.ppu = ppu;
        else
            errors.push_back(file.string() + ": \"ppu\" is not a number of pixels a unit; " + std::to_string(int(assets.ppu)) +
                             " is taken");
    }
    if (!j.contains("pictures") || !j["pictures"].is_object()) {
        errors.push_back(file.string() + ": no \"pictures\" object");
        return;
    }
    if (sets_ppu) assets.art_read = true;
    const std::filesystem::path dir = file.parent_path();
    // The key and value by name, not bound as a pair: a lambda below takes the value, and clang
    // before 16 cannot capture a structured binding.
    for (auto& item : j["pictures"].items()) {
        const std::string& name = item.key();
        const json& v = item.value();
        Picture p;
        p.name = name;
        // Each key looked up once: the manifests hold hundreds of pictures and are read at every start.
        auto field = [&v](const char* key) -> const json* {
            auto it = v.find(key);
            return it == v.end() ? nullptr : &*it;
        };
        bool ok = v.is_object();
        const json* path = ok ? field("file") : nullptr;
        ok = path && path->is_string();
        if (ok) p.file = (dir / path->get<std::string>()).string();
        if (const json* r = ok ? field("rect") : nullptr) {
            ok = r->is_array() && r->size() == 4;
            for (std::size_t i = 0; ok && i < 4; ++i) ok = (*r)[i].is_number_integer();
            if (ok) p.x = (*r)[0].get<int>(), p.y = (*r)[1].get<int>(), p.width = (*r)[2].get<int>(), p.height = (*r)[3].get<int>();
        } else if (ok) {
            const json *w = field("width"), *h = field("height");
            ok = w && w->is_number_integer() && h && h->is_number_integer();
            if (ok) p.width = w->get<int>(), p.height = h->get<int>();
        }
        p.region_width = p.width;
        p.region_height = p.height;
        if (const json* px = ok ? field("pixels") : nullptr) {
            ok = px->is_array() && px->size() == 2 && (*px)[0].is_number_integer() && (*px)[1].is_number_integer();
            if (ok) p.region_width = (*px)[0].get<int>(), p.region_height = (*px)[1].get<int>();
        }
        if (const json* pivot = ok ? field("pivot") : nullptr) ok = number_pair(*pivot, p.pivot_x, p.pivot_y);
        if (const json* opaque = ok ? field("opaque") : nullptr) {
            ok = opaque->is_boolean();
            p.opaque = ok && opaque->get<bool>();
        }
        if (!ok || p.width <= 0 || p.height <= 0 || p.region_width <= 0 || p.region_height <= 0) {
            errors.push_back(file.string() + ": picture \"" + name + "\" needs a file, a size and a pivot");
            continue;
        }
        assets.picture_index[p.name] = int(assets.pictures.size());
        assets.pictures.push_back(std::move(p));
    }
}

void read_sounds(const std::filesystem::path& file, ManifestReading reading, Assets& assets, std::vector<std::string>& errors) {
    std::string text;
    if (!read_text(file, text, errors)) return;
    if (reading == ManifestReading::quick_when_plain && read_sounds_quickly(text, file.parent_path(), assets)) return;
    json j;
    if (!parse_json(file, text, j, errors)) return;
    if (!j.contains("sounds") || !j["sounds"].is_object()) {
        errors.push_back(file.string() + ": no \"sounds\" object");
        return;
    }
    for (auto& [name, v] : j["sounds"].items()) {
        if (!v.is_object() || !v.contains("file") || !v["file"].is_string()) {
            errors.push_back(file.string() + ": sound \"" + name + "\" needs a file");
            continue;
        }
        Sound s;
        s.name = name;
        s.file = (file.parent_path() / v["file"].get<std::string>()).string();
        // A sound without a usable length still plays; it counts as lasting the engine's default.
        s.seconds = v.contains("seconds") && v["seconds"].is_number() ? v["seconds"].get<float>() : -1;
        if (!(s.seconds > 0) || !std::isfinite(s.seconds)) {
            std::ostringstream why;
            why << file.string() << ": sound \"" << name << "\" has no length in seconds; it counts as "
                << engine::kSoundSecondsUnknown << " s";
            errors.push_back(why.str());
            s.seconds = engine::kSoundSecondsUnknown;
        }
        s.loopable = v.contains("loopable") && v["loopable"].is_boolean() && v["loopable"].get<bool>();
        assets.sound_index[s.name] = int(assets.sounds.size());
        assets.sounds.push_back(std::move(s));
    }
}

}  // namespace

const Picture* Assets::find_picture(const std::string& name) const {
    int i = picture_id(name);
    return i < 0 ? nullptr : &pictures[std::size_t(i)];
}

int Assets::picture_id(const std::string& name) const {
    auto it = picture_index.find(name);
    return it == picture_index.end() ? -1 : it->second;
}

const Sound* Assets::find_sound(const std::string& name) const {
    auto it = sound_index.find(name);
    return it == sound_index.end() ? nullptr : &sounds[std::size_t(it->second)];
}

engine::AssetCatalog Assets::catalog() const {
    engine::AssetCatalog c;
    // Without the art's manifest the pictures are not known (the labels alone are not the art).
    if (art_read) {
        c.picture_shapes.reserve(pictures.size());
        for (auto& p : pictures) c.picture_shapes[p.name] = {float(p.width) / ppu, float(p.height) / ppu, p.pivot_x, p.pivot_y};
    }
    c.sound_seconds.reserve(sounds.size());
    for (auto& s : sounds) c.sound_seconds[s.name] = s.seconds;
    return c;
}

Assets load_assets(const std::filesystem::path& dir, std::vector<std::string>& errors, ManifestReading reading) {
    Assets assets;
    read_pictures(dir / "art" / "manifest.json", true, reading, assets, errors);
    std::filesystem::path labels = dir / "labels" / "manifest.json";
    std::error_code ec;
    if (std::filesystem::exists(labels, ec)) read_pictures(labels, false, reading, assets, errors);
    read_sounds(dir / "sound" / "manifest.json", reading, assets, errors);
    if (std::filesystem::path font = dir / "fonts" / "notice.ttf"; std::filesystem::exists(font, ec)) assets.notice_font = font;
    return assets;
}

}  // namespace platform
