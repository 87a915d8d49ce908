// Particle effects, drawn by the platform. Each effect is a pure function of the game time since
// it started and of a seed, so that the window and an offscreen shot of the same moment show the
// same particles, whichever frames were drawn before.
#pragma once

#include <cmath>
#include <cstdint>
#include <unordered_map>

#include "engine/game_object.hpp"
#include "engine/runtime.hpp"

namespace platform {

// When each effect of the scene last started. An effect starts when it begins to run: its object
// becomes active with the emitter enabled, or the scene that holds it is loaded. The clocks are
// part of the runtime's frame (an extension of it, like the tweening facility), so that they are
// kept alike in the window, in the headless runner and in tests, whichever frames are drawn: an
// effect switched on in a frame's handlers starts at that frame, one switched on later in the
// frame (a timed sequence, a delayed call, a scene load) at the next.
class EffectClocks final : public engine::Extension {
public:
    struct Clock {
        double started = 0;
        std::uint32_t seed = 0;
        std::uint32_t starts = 0;
        bool running = false;
    };
    // The clocks of this runtime, set going with its frames from now on.
    static EffectClocks& of(engine::Runtime& rt) { return rt.extension<EffectClocks>(); }

    // Looks at every effect: one that has just begun to run starts now.
    void update(engine::Runtime& rt) override { observe(rt); }
    void forget(engine::GameObject& obj) override { clocks_.erase(&obj); }
    void observe(const engine::Runtime& rt);
    // The clock of a running effect, or nullptr when it does not run (or has not been seen yet).
    const Clock* find(const engine::GameObject& obj) const;

private:
    std::unordered_map<const engine::GameObject*, Clock> clocks_;
};

struct Particle {
    float x, y;   // world units
    float size;   // width in world units
    engine::Color color;
};

// More particles than this at once from one effect are not drawn.
inline constexpr int kMaxParticlesPerEffect = 2000;

namespace detail {
// A uniform number in [0, 1) for attribute `what` of particle `index` of the effect with `seed`.
float uniform(std::uint32_t seed, std::uint32_t index, std::uint32_t what);
void particle_at(const engine::ParticleEmitter& e, engine::Vec3 origin, float turn_deg, float age, std::uint32_t seed,
                 std::uint32_t index, Particle& out);
}  // namespace detail

// Calls each(const Particle&) for every particle alive `now` of the effect that started at
// `started`, emitted around `origin` and turned `turn_deg` degrees with its object. The burst
// leaves at the start; then one particle every 1/rate seconds, the first at the start.
template <class F>
void for_each_particle(const engine::ParticleEmitter& e, engine::Vec3 origin, float turn_deg, double started,
                       double now, std::uint32_t seed, F&& each) {
    double t = now - started;
    if (t < 0 || e.lifetime <= 0) return;
    Particle p{};
    int drawn = 0;
    if (t < e.lifetime) {
        for (int i = 0; i < e.burst && drawn < kMaxParticlesPerEffect; ++i, ++drawn) {
            detail::particle_at(e, origin, turn_deg, float(t), seed, 0x80000000u + std::uint32_t(i), p);
            each(static_cast<const Particle&>(p));
        }
    }
    if (e.rate <= 0) return;
    double rate = e.rate;
    double first = std::floor((t - e.lifetime) * rate) + 1;
    if (first < 0) first = 0;
    double last = std::floor(t * rate);
    if (last - first >= kMaxParticlesPerEffect) first = last - kMaxParticlesPerEffect + 1;
    for (double k = first; k <= last && drawn < kMaxParticlesPerEffect; k += 1, ++drawn) {
        float age = float(t - k / rate);
        if (age >= e.lifetime) continue;
        detail::particle_at(e, origin, turn_deg, age, seed, std::uint32_t(std::int64_t(k) & 0x7fffffff), p);
        each(static_cast<const Particle&>(p));
    }
}

}  // namespace platform
