// Reads one animation clip of a scene file:
//
//     {"length": 2, "loop": true, "position": [[0, [0, 0]], [1, [0, 1]]], "rotation": [[0, 0], [2, 90]],
//      "scale": [[0, 1], [1, [1, 2]]], "alpha": [[0, 1]], "sprite": [[0, "bowl_mix0_0"], [0.5, "bowl_mix0_1"]]}
//
// Keys are [time, value] and are sorted by time; the clip lasts until its last key, or its
// "length" when that is longer.
#pragma once

#include <memory>
#include <string>

#include "engine/animation.hpp"
#include "engine/asset_catalog.hpp"
#include "engine/scene_json.hpp"

namespace engine {

// A clip has at most this many keys, all tracks together.
constexpr std::size_t kMaxClipKeys = 10000;

// nullptr, with the faults noted, when the clip cannot be used. `assets` (may be nullptr) checks
// the pictures of sprite tracks.
std::shared_ptr<const AnimationClip> read_clip(const scene_json::json& j, const std::string& name, const std::string& where,
                                               scene_json::Faults& faults, const AssetCatalog* assets);

}  // namespace engine
