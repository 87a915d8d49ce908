// The clocks of the particle effects and the particles' own motion.
#include "platform/effects.hpp"

#include <cmath>
#include <string_view>

namespace platform {

namespace {

// Works out particles from time and a seed, with no particle kept between frames. The clocks note
// when an emitter begins to run and give that run its seed; particle_at then derives place, size
// and colour from the age, the seed and the particle's index. Nothing depends on earlier drawing,
// so particles can be asked for in any order.
std::uint32_t name_hash(std::string_view s) {
    std::uint32_t h = 2166136261u;
    for (unsigned char c : s) h = (h ^ c) * 16777619u;
    return h;
}

std::uint32_t mix(std::uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352du;
    x ^= x >> 15;
    x *= 0x846ca68bu;
    x ^= x >> 16;
    return x;
}

}  // namespace

void EffectClocks::observe(const engine::Runtime& rt) {
    for (auto& owned : rt.objects()) {
        const engine::GameObject& o = *owned;
        const engine::ParticleEmitter* e = o.find_emitter();
        if (!e || o.destroyed()) continue;
        Clock& c = clocks_[&o];
        bool runs = o.active() && e->enabled;
        // Only the change from stopped to running restarts the clock. The count of starts goes
        // into the seed, so a second run looks different, while using the name and not the address
        // lets a replay look the same.
        if (runs && !c.running) {
            c.started = rt.time();
            c.seed = mix(name_hash(o.name()) ^ mix(++c.starts));
        }
        c.running = runs;
    }
}

const EffectClocks::Clock* EffectClocks::find(const engine::GameObject& obj) const {
    auto it = clocks_.find(&obj);
    if (it == clocks_.end() || !it->second.running) return nullptr;
    return &it->second;
}

namespace detail {

float uniform(std::uint32_t seed, std::uint32_t index, std::uint32_t what) {
    std::uint32_t h = mix(seed ^ mix(index * 0x9e3779b9u + what));
    // The upper 24 bits fit a float exactly, so the largest result is 16777215/16777216 and 1 is
    // not reached.
    return float(h >> 8) * (1.0f / 16777216.0f);
}

void particle_at(const engine::ParticleEmitter& e, engine::Vec3 origin, float turn_deg, float age, std::uint32_t seed,
                 std::uint32_t index, Particle& out) {
    auto u = [&](std::uint32_t what) { return uniform(seed, index, what); };
    auto between = [](engine::Vec2 range, float f) { return range.x + (range.y - range.x) * f; };
    float speed = between(e.speed, u(0));
    // With direction 90 and spread 15 the angle lies between 75 and 105 degrees, before the
    // object's turn is added.
    float angle = (e.direction + e.spread * (2 * u(1) - 1) + turn_deg) * engine::kDegToRad;
    float ox = (u(2) - 0.5f) * e.area.x, oy = (u(3) - 0.5f) * e.area.y;
    float turn = turn_deg * engine::kDegToRad;
    float ct = std::cos(turn), st = std::sin(turn);
    out.x = origin.x + ox * ct - oy * st + speed * std::cos(angle) * age;
    out.y = origin.y + ox * st + oy * ct + speed * std::sin(angle) * age - 0.5f * e.gravity * age * age;
    out.size = between(e.size, u(4));
    float f = e.lifetime > 0 ? std::min(age / e.lifetime, 1.0f) : 1.0f;
    auto lerp = [f](float a, float b) { return a + (b - a) * f; };
    out.color = {lerp(e.color_start.r, e.color_end.r), lerp(e.color_start.g, e.color_end.g),
                 lerp(e.color_start.b, e.color_end.b), lerp(e.color_start.a, e.color_end.a)};
}

}  // namespace detail

}  // namespace platform
