// Reading an animation clip: keyframe tracks of position, rotation, scale, alpha and sprite frames.
#include "engine/clip_reader.hpp"

#include <algorithm>

namespace engine {

using scene_json::in_quotes;
using scene_json::json;
using scene_json::read_vec3;

// Fills a new clip track by track, then sorts the tracks and settles the length. Reading goes on
// after a bad key so that one pass reports as many faults as it can; ok remembers that the clip
// must be refused, and only the end of the function acts on it.
std::shared_ptr<const AnimationClip> read_clip(const json& j, const std::string& name, const std::string& where,
                                               scene_json::Faults& faults, const AssetCatalog* assets) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = name;
    bool ok = true;
    std::size_t keys = 0;
    // Counts a track's keys before they are read: a clip past the limit is refused whole.
    auto room_for = [&](const json& track) {
        keys += track.size();
        if (keys <= kMaxClipKeys) return true;
        if (ok) faults.add(where, "has more than " + std::to_string(kMaxClipKeys) + " keys");
        ok = false;
        return false;
    };
    // Checks the shape that keys of every track share and yields the time. The value k[1] is left
    // to the caller, which may index it only after this returns true.
    auto key_time = [&](const json& k, const char* track, float& t) {
        if (!k.is_array() || k.size() != 2 || !k[0].is_number()) {
            faults.add(where, std::string("track \"") + track + "\": a key is [time, value]");
            ok = false;
            return false;
        }
        t = k[0].get<float>();
        // Raises the length to the latest key seen, so keys need not be in order yet.
        clip->length = std::max(clip->length, t);
        return true;
    };
    auto numbers = [&](const json& v, const char* track, std::vector<Key<float>>& into) {
        // The comma with void() gives the return a void type whatever add returns, so it fits a
        // lambda that returns nothing.
        if (!v.is_array()) return faults.add(where, std::string("track \"") + track + "\" must be an array of keys"), void();
        if (!room_for(v)) return;
        into.reserve(into.size() + v.size());
        for (auto& k : v) {
            float t;
            if (!key_time(k, track, t)) continue;
            if (!k[1].is_number()) {
                faults.add(where, std::string("track \"") + track + "\": values are numbers");
                ok = false;
                continue;
            }
            into.push_back({t, k[1].get<float>()});
        }
    };
    // uniform_ok lets one number stand for all three axes, as in a scale of 2 giving {2, 2, 2}.
    // fill_z goes to read_vec3 for values written as [x, y]: 0 for position, 1 for scale, so that
    // a flat scale leaves depth as it is.
    auto vectors = [&](const json& v, const char* track, std::vector<Key<Vec3>>& into, bool uniform_ok, float fill_z) {
        if (!v.is_array()) return faults.add(where, std::string("track \"") + track + "\" must be an array of keys"), void();
        if (!room_for(v)) return;
        into.reserve(into.size() + v.size());
        for (auto& k : v) {
            float t;
            if (!key_time(k, track, t)) continue;
            Vec3 p;
            if (uniform_ok && k[1].is_number()) {
                float s = k[1].get<float>();
                p = {s, s, s};
            } else if (!read_vec3(k[1], p, fill_z)) {
                faults.add(where, std::string("track \"") + track + "\": values are [x, y] or [x, y, z]");
                ok = false;
                continue;
            }
            into.push_back({t, p});
        }
    };
    // Negative means no length was given. It is kept apart from clip->length, which the keys raise
    // as they are read in whatever order the tracks come.
    float length = -1;
    // "note" is accepted as a key but has no branch below, so its content is ignored.
    faults.keys(j, where, {"length", "loop", "position", "rotation", "scale", "alpha", "sprite", "note"},
         [&](std::string_view k, const json& v) {
             if (scene_json::same(k, "length")) {
                 if (v.is_number()) length = v.get<float>();
                 else faults.add(where, "\"length\" is a number of seconds"), ok = false;
             } else if (scene_json::same(k, "loop")) {
                 if (v.is_boolean()) clip->loop = v.get<bool>();
                 else faults.add(where, "\"loop\" is true or false"), ok = false;
             } else if (scene_json::same(k, "position")) {
                 vectors(v, "position", clip->position, false, 0);
             } else if (scene_json::same(k, "rotation")) {
                 numbers(v, "rotation", clip->rotation);
             } else if (scene_json::same(k, "scale")) {
                 vectors(v, "scale", clip->scale, true, 1);
             } else if (scene_json::same(k, "alpha")) {
                 numbers(v, "alpha", clip->alpha);
             } else if (scene_json::same(k, "sprite")) {
                 if (!v.is_array()) return faults.add(where, "track \"sprite\" must be an array of keys"), void();
                 if (!room_for(v)) return;
                 clip->sprite.reserve(v.size());
                 for (auto& key : v) {
                     float t;
                     if (!key_time(key, "sprite", t)) continue;
                     if (!key[1].is_string()) {
                         faults.add(where, "track \"sprite\": values are picture names");
                         ok = false;
                         continue;
                     }
                     const std::string& picture = key[1].get_ref<const std::string&>();
                     // An unknown picture is noted as a fault but leaves ok alone: the key is kept
                     // and the clip can still be used. Without a catalog the check is skipped.
                     if (assets && assets->lacks_picture(picture)) faults.add(where, "no picture named " + in_quotes(picture));
                     clip->sprite.push_back({t, picture});
                 }
             }
         });
    // Keys are written in time order nearly always; sorting those would only cost a buffer.
    auto by_time = [](auto& track) {
        auto earlier = [](auto& a, auto& b) { return a.time < b.time; };
        // Sampling searches by time and needs this order. The sort is stable so that keys with
        // equal times stay as written: of two keys at time 1, the one written later is the value
        // from time 1 on.
        if (!std::is_sorted(track.begin(), track.end(), earlier)) std::stable_sort(track.begin(), track.end(), earlier);
    };
    by_time(clip->position);
    by_time(clip->rotation);
    by_time(clip->scale);
    by_time(clip->alpha);
    by_time(clip->sprite);
    // A given length can extend the clip but not cut off keys: with the last key at 3, a length of
    // 5 gives 5 and a length of 2 gives 3.
    if (length >= 0) clip->length = std::max(length, clip->length);
    if (!ok) return nullptr;
    return clip;
}

}  // namespace engine
