// What a frame of the red-light scene costs with a field of bots, headless as the program runs it
// (all game logic, animation, physics, the null renderer), next to the physics step alone inside the
// same frames; how many heap allocations a steady frame of a running level makes; and what loading,
// playing a few seconds of and unloading the scene costs as the field grows.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string_view>
#include <vector>

#include "bench/common/alloc_counter.hpp"
#include "platform/anim/animation.hpp"
#include "platform/anim/animator.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/core/random.hpp"
#include "platform/core/time.hpp"
#include "platform/core/world.hpp"
#include "platform/input/input.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/render/null_renderer.hpp"
#include "platform/store/memory_store.hpp"
#include "platform/store/store.hpp"
#include "platform/ui/button.hpp"
#include "redlight/bot_ai.hpp"
#include "redlight/game_manager.hpp"
#include "redlight/red_light_scene.hpp"

namespace ft {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr Vec2 kScreen{540, 960};
constexpr int kWarmUpFrames = 30;     // after the tap: bots coloured, the first green phase under way
constexpr int kFramesPerLevel = 600;  // ten seconds of play: green, red, shots, then green again
constexpr int kFramesPerCycle = 180;  // three seconds of play between a load and an unload
constexpr const char* kEmptySceneName = "Empty";

// The physics of the World, timing its own steps.
class TimedPhysics : public PhysicsWorld {
public:
    void FixedStep(float dt) override {
        const auto start = std::chrono::steady_clock::now();
        PhysicsWorld::FixedStep(dt);
        nanoseconds +=
            std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
        ++steps;
    }
    double nanoseconds = 0;
    long steps = 0;
};

// One red-light level with the given number of bots, started by its tap button and kept running.
class RedLightLevel {
public:
    // Without animation the bots' clip players and animators are switched off after each load, which
    // leaves the game's own components, the World loop, particles and sound beside the physics.
    RedLightLevel(int bots, bool animated) : animated_(animated) {
        Store::Use(std::make_unique<MemoryStore>());
        Random::InitState(3);
        tuning_.bots = bots;
        tuning_.levelTime = {3600};  // the level must not end while it is measured
        auto physics = std::make_unique<TimedPhysics>();
        physics_ = physics.get();
        world_.AddSystem(std::move(physics));
        world_.RegisterScene(kRedLightSceneName, [this] { BuildRedLightScene(tuning_); });
        world_.RegisterScene(kEmptySceneName, [] {});
        Restart();
    }

    // Replaces the scene with an empty one: everything the level built goes.
    void Unload() {
        world_.LoadScene(kEmptySceneName);
        world_.ApplyPendingLoad();
    }

    // Loads the scene afresh, taps to start and plays the warm-up frames.
    void Restart() {
        world_.LoadScene(kRedLightSceneName);
        world_.ApplyPendingLoad();
        Frame();  // the level set-up spawns the bots
        if (!animated_) SwitchOffAnimation();
        TapToStart();
        for (int i = 0; i < kWarmUpFrames; ++i) Frame();
        physics_->nanoseconds = 0;
        physics_->steps = 0;
        played_ = 0;
    }

    void Frame() {
        Input::BeginFrame();
        world_.Frame(kFrame);
        AudioSystem::Update();
        Input::EndFrame();
        renderer_.Render(world_, kScreen);
        ++played_;
    }

    bool levelOver() const { return played_ >= kFramesPerLevel; }
    size_t objectCount() const { return world_.objects().size(); }
    size_t componentCount() const {
        size_t n = 0;
        for (const auto& o : world_.objects()) n += o->components().size();
        return n;
    }
    const TimedPhysics& physics() const { return *physics_; }
    size_t liveBots() const {
        size_t n = 0;
        for (const auto& o : world_.objects())
            if (const auto* ai = o->GetComponent<BotAI>()) n += !ai->isDying;
        return n;
    }

private:
    void SwitchOffAnimation() {
        std::vector<Behaviour*> parts;
        for (const auto& o : world_.objects())
            for (const auto& c : o->components())
                if (dynamic_cast<Animation*>(c.get()) || dynamic_cast<Animator*>(c.get()))
                    parts.push_back(static_cast<Behaviour*>(c.get()));
        for (Behaviour* b : parts) b->SetEnabled(false);
    }

    void TapToStart() {
        std::vector<Button*> buttons;
        GameManager::instance->HomeScreen_Pannel->GetComponentsInChildren(buttons);
        for (Button* b : buttons)
            if (b->gameObject()->name == std::string_view("Tap_ToStart")) b->onClick.Invoke();
    }

    bool animated_;
    World world_;
    RedLightTuning tuning_ = RedLightTuning::Load();
    TimedPhysics* physics_ = nullptr;
    NullRenderer renderer_;
    int played_ = 0;
};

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
