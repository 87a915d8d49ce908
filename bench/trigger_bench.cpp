// How the trigger phase grows with the colliders: N boxes of one unit spread at the same density
// over a square that grows with N, a tenth of them moving every frame, and a share of them on
// objects whose script listens for overlaps (all, or one in ten). The frame holds nothing but the
// colliders and their scripts, so its time is the trigger phase's.
//
//     build/bench/slime_trigger_bench --benchmark_filter=Trigger
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>

#include "engine/registry.hpp"
#include "engine/runtime.hpp"

namespace {

struct counts_entries : engine::Behaviour {
    long entries = 0;
    void on_trigger_enter(engine::BoxCollider&) override { ++entries; }
};
struct stands_by : engine::Behaviour {};

void BM_TriggerPhase(benchmark::State& state) {
    const int n = int(state.range(0));
    const int listen_every = int(state.range(1));
    engine::ScriptRegistry registry;
    registry.add<counts_entries>("counts_entries");
    registry.add<stands_by>("stands_by");
    engine::Runtime rt;
    // About one neighbour within reach of each box, whatever N.
    const float side = std::sqrt(float(n) * 4.0f);
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> at(0, side), step(-0.05f, 0.05f);
    std::vector<engine::GameObject*> objects;
    for (int i = 0; i < n; ++i) {
        engine::GameObject& o = rt.create_object("box " + std::to_string(i));
        o.transform().set_position({at(rng), at(rng), 0});
        o.add_collider();
        const char* cls = i % listen_every == 0 ? "counts_entries" : "stands_by";
        engine::ScriptRegistry::Made made = registry.make(cls);
        o.add_script(std::move(made.script), made.class_name);
        objects.push_back(&o);
    }
    double t = 0;
    rt.step(t, 1.0f / 60);
    std::size_t next = 0;
    for (auto _ : state) {
        for (int k = 0; k < n / 10; ++k) {
            engine::Transform& tr = objects[next]->transform();
            engine::Vec3 p = tr.position();
            tr.set_position({p.x + step(rng), p.y + step(rng), 0});
            next = (next + 1) % objects.size();
        }
        t += 1.0 / 60;
        rt.step(t, 1.0f / 60);
    }
    state.counters["pairs"] = double(rt.trigger_overlaps().overlapping());
    state.counters["listening"] = double(rt.trigger_overlaps().listening());
}
BENCHMARK(BM_TriggerPhase)
    ->ArgNames({"colliders", "listen_every"})
    ->ArgsProduct({{10, 100, 1000, 10000}, {1, 10}})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
