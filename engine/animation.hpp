// Keyframe clips from the scene data: sprite frames, local position, rotation about z, local scale
// and sprite alpha. Numeric tracks interpolate linearly between keys; sprite frames switch at keys.
#pragma once

#include <string>
#include <vector>

#include "engine/math.hpp"

namespace engine {

template <class T>
struct Key {
    float time;
    T value;
};

struct AnimationClip {
    std::string name;
    float length = 0;  // seconds; at least the time of the last key
    bool loop = false;
    std::vector<Key<Vec3>> position;
    std::vector<Key<float>> rotation;  // degrees about z
    std::vector<Key<Vec3>> scale;
    std::vector<Key<float>> alpha;
    std::vector<Key<std::string>> sprite;
};

// The value of a track at time t: before the first key the first value, after the last the last.
float sample(const std::vector<Key<float>>& keys, float t);
Vec3 sample(const std::vector<Key<Vec3>>& keys, float t);
const std::string* sample(const std::vector<Key<std::string>>& keys, float t);

}  // namespace engine
