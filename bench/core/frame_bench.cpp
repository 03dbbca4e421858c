// The cost of one frame of the World with many live behaviours, and the heap allocations a steady
// frame makes (the game's per-frame path should make none once warmed up).
#include <benchmark/benchmark.h>

#include "bench/common/alloc_counter.hpp"
#include "platform/core/time.hpp"
#include "platform/core/world.hpp"

namespace ft {
namespace {

// A small behaviour of the usual kind: moves itself a little each frame and each physics step.
class Drifter : public Behaviour {
public:
    float speed = 0;

protected:
    void FixedUpdate() override { speed += 0.1f * Time::deltaTime; }
    void Update() override { transform()->localPosition.x += speed * Time::deltaTime; }
};

// Restarts a short timed sequence every few frames, as blinking lights and count-downs do.
class Pulser : public Drifter {
public:
    int pulses = 0;

protected:
    void Update() override {
        Drifter::Update();
        if (Time::frameCount % 6 == 0) StartCoroutine(Pulse());
    }

private:
    Co Pulse() {
        co_await WaitForSeconds{0.05f};
        ++pulses;
        co_await NextFrame{};
    }
};

constexpr float kFrame = 0.02f;  // one fixed step per frame
constexpr int kWarmUpFrames = 120;

// state.range(0) behaviours; one in state.range(1) restarts coroutines (0: none).
void RunFrames(benchmark::State& state) {
    const AllocationScope setUp;  // shows the counter is alive: building the world allocates plenty
    World world;
    const int count = static_cast<int>(state.range(0));
    const int pulseEvery = static_cast<int>(state.range(1));
    for (int i = 0; i < count; ++i) {
        GameObject* o = world.CreateObject("o");
        if (pulseEvery > 0 && i % pulseEvery == 0)
            o->AddComponent<Pulser>();
        else
            o->AddComponent<Drifter>();
    }
    for (int i = 0; i < kWarmUpFrames; ++i) world.Frame(kFrame);

    state.counters["setup_allocs"] = static_cast<double>(setUp.allocations());

    const AllocationScope allocations;
    for (auto _ : state) world.Frame(kFrame);
    const auto frames = static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] = static_cast<double>(allocations.allocations()) / frames;
    state.counters["behaviours"] = static_cast<double>(world.liveBehaviourCount());
    state.counters["coroutines"] = static_cast<double>(world.coroutines().Count());
    state.SetItemsProcessed(state.iterations() * count);
}

BENCHMARK(RunFrames)
    ->ArgNames({"behaviours", "pulse_every"})
    ->Args({1000, 0})
    ->Args({10000, 0})
    ->Args({1000, 10})
    ->Args({10000, 10})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ft

BENCHMARK_MAIN();
