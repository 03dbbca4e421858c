// What a frame of the red-light scene costs with a field of bots, headless as the program runs it
// (all game logic, animation, physics, the null renderer), next to the physics step alone inside the
// same frames; how many heap allocations a steady frame of a running level makes; and what loading,
// playing a few seconds of and unloading the scene costs as the field grows.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "bench/common/alloc_counter.hpp"
#include "bench/redlight/red_light_level.hpp"

namespace ft {
namespace {

using bench::RedLightLevel;

// Frames of running levels; a fresh level every ten seconds of play, set up outside the timing.
// Arguments: bots, and 1 for the full frame or 0 with the characters' animation switched off.
void BM_RedLightFrame(benchmark::State& state) {
    RedLightLevel level(static_cast<int>(state.range(0)), state.range(1) != 0);
    double physicsNs = 0;
    long physicsSteps = 0;
    double liveBots = 0;
    int levels = 0;
    const auto start = std::chrono::steady_clock::now();
    double pausedNs = 0;
    for (auto _ : state) {
        if (level.levelOver()) {
            state.PauseTiming();
            const auto pause = std::chrono::steady_clock::now();
            physicsNs += level.physics().nanoseconds;
            physicsSteps += level.physics().steps;
            liveBots += static_cast<double>(level.liveBots());
            ++levels;
            level.Restart();
            pausedNs +=
                std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - pause).count();
            state.ResumeTiming();
        }
        level.Frame();
    }
    physicsNs += level.physics().nanoseconds;
    physicsSteps += level.physics().steps;
    const double frames = static_cast<double>(state.iterations());
    const double frameNs =
        (std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() -
         pausedNs) /
        frames;
    const double physicsPerFrameNs = physicsNs / frames;
    state.counters["frame_us"] = frameNs / 1e3;
    state.counters["physics_us"] = physicsPerFrameNs / 1e3;
    state.counters["steps_per_frame"] = static_cast<double>(physicsSteps) / frames;
    state.counters["rest_over_physics_pct"] = (frameNs - physicsPerFrameNs) / physicsPerFrameNs * 100.0;
    if (levels > 0) state.counters["bots_alive_after_10s"] = liveBots / levels;
}
BENCHMARK(BM_RedLightFrame)
    ->ArgsProduct({{40, 456, 1000}, {1, 0}})
    ->ArgNames({"bots", "animated"})
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(3.0);

// Heap allocations per frame once a level runs: the first 120 frames after the warm-up are left out,
// then every frame of the next 300 is counted.
void BM_RedLightFrameAllocations(benchmark::State& state) {
    RedLightLevel level(static_cast<int>(state.range(0)), true);
    uint64_t total = 0, worst = 0, framesWithAny = 0;
    constexpr int kCounted = 300;
    for (auto _ : state) {
        state.PauseTiming();
        level.Restart();
        for (int i = 0; i < 120; ++i) level.Frame();
        state.ResumeTiming();
        for (int i = 0; i < kCounted; ++i) {
            const AllocationScope frame;
            level.Frame();
            const uint64_t n = frame.allocations();
            total += n;
            worst = std::max(worst, n);
            framesWithAny += n > 0;
        }
    }
    const double frames = static_cast<double>(state.iterations()) * kCounted;
    state.counters["allocs_per_frame"] = static_cast<double>(total) / frames;
    state.counters["worst_frame_allocs"] = static_cast<double>(worst);
    state.counters["frames_with_allocs_pct"] = static_cast<double>(framesWithAny) / frames * 100.0;
}
BENCHMARK(BM_RedLightFrameAllocations)->Arg(456)->Iterations(2)->Unit(benchmark::kMillisecond);

constexpr int kFramesPerCycle = 180;  // three seconds of play between a load and an unload

double MillisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// A whole visit of the scene: load and set-up (the first frame, the tap, the warm-up), three seconds
// of play, then the unload. Each phase is reported on its own, in milliseconds per visit, and the
// fastest unload beside the mean (on a busy machine the fastest shows the cost best).
void BM_RedLightSceneCycle(benchmark::State& state) {
    RedLightLevel level(static_cast<int>(state.range(0)), true);
    level.Unload();
    double loadMs = 0, playMs = 0, unloadMs = 0, fastestUnloadMs = 1e9;
    size_t objects = 0, components = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        level.Restart();
        loadMs += MillisecondsSince(start);
        start = std::chrono::steady_clock::now();
        for (int i = 0; i < kFramesPerCycle; ++i) level.Frame();
        playMs += MillisecondsSince(start);
        objects = level.objectCount();
        components = level.componentCount();
        start = std::chrono::steady_clock::now();
        level.Unload();
        const double unload = MillisecondsSince(start);
        unloadMs += unload;
        fastestUnloadMs = std::min(fastestUnloadMs, unload);
    }
    const double visits = static_cast<double>(state.iterations());
    state.counters["load_ms"] = loadMs / visits;
    state.counters["play_ms"] = playMs / visits;
    state.counters["unload_ms"] = unloadMs / visits;
    state.counters["fastest_unload_ms"] = fastestUnloadMs;
    state.counters["objects"] = static_cast<double>(objects);
    state.counters["components"] = static_cast<double>(components);
}
BENCHMARK(BM_RedLightSceneCycle)
    ->Arg(40)
    ->Arg(456)
    ->Arg(1000)
    ->ArgName("bots")
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

}  // namespace
}  // namespace ft

BENCHMARK_MAIN();
