// Sampling of keyframe tracks.
#include "engine/animation.hpp"

#include <algorithm>

namespace engine {

namespace {

// A binary search, so keys must be sorted by time. Of keys that share a time the last wins: times
// 0, 1, 1, 2 at t = 1 give index 2. A t before the first key gives 0.
template <class T>
std::size_t segment(const std::vector<Key<T>>& keys, float t) {
    // Index of the last key at or before t.
    auto it = std::upper_bound(keys.begin(), keys.end(), t,
                               [](float v, const Key<T>& k) { return v < k.time; });
    return it == keys.begin() ? 0 : static_cast<std::size_t>(it - keys.begin()) - 1;
}

template <class T>
T interpolate(const std::vector<Key<T>>& keys, float t) {
    if (keys.empty()) return T{};
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) return keys.back().value;
    // Here t lies strictly between the first and last key times, so i + 1 is a valid index. Keys
    // 10 at time 1 and 20 at time 3 give u = 0.25 at t = 1.5, hence 12.5.
    std::size_t i = segment(keys, t);
    const Key<T>& a = keys[i];
    const Key<T>& b = keys[i + 1];
    float span = b.time - a.time;
    float u = span > 0 ? (t - a.time) / span : 1.0f;
    return a.value + (b.value - a.value) * u;
}

}  // namespace

float sample(const std::vector<Key<float>>& keys, float t) { return interpolate(keys, t); }
Vec3 sample(const std::vector<Key<Vec3>>& keys, float t) { return interpolate(keys, t); }

// The result points into keys, so it holds only while that vector is left unchanged.
const std::string* sample(const std::vector<Key<std::string>>& keys, float t) {
    if (keys.empty()) return nullptr;
    return &keys[segment(keys, t)].value;
}

}  // namespace engine
