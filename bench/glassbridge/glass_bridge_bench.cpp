// What the glass bridge costs, headless as the program runs it (game logic, animation, physics, the
// null renderer): a steady frame of a running level, the frames while six panels shatter at once,
// one break, and the scene build; beside them, in the same run, the red-light frame at 40 bots.
#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench/common/alloc_counter.hpp"
#include "bench/common/headless_frame.hpp"
#include "glassbridge/break_glass.hpp"
#include "glassbridge/glass_bridge_scene.hpp"
#include "glassbridge/glass_game_manager.hpp"
#include "glassbridge/platform.hpp"
#include "platform/audio/sound_synth.hpp"
#include "platform/core/random.hpp"
#include "platform/core/world.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/render/null_renderer.hpp"
#include "platform/store/memory_store.hpp"
#include "platform/store/store.hpp"
#include "redlight/game_manager.hpp"
#include "redlight/red_light_scene.hpp"

namespace ft {
namespace {

constexpr Vec2 kScreen{540, 960};
constexpr int kShattering = 6;
constexpr int kShatterFrames = 180;  // the shards' 3 s of life

// One scene in a World of its own, started and stepped as the program steps it.
class SceneRun {
public:
    SceneRun(const char* name, std::function<void()> build, std::function<void()> start)
        : name_(name), start_(std::move(start)) {
        Store::Use(std::make_unique<MemoryStore>());
        Random::InitState(3);
        // As the program does at start-up: else the first break would synthesise the shatter sound.
        Sounds::PreloadAll();
        world_.AddSystem(std::make_unique<PhysicsWorld>());
        world_.RegisterScene(name_, std::move(build));
    }

    // Loads the scene afresh and plays it for the frames given after its start action.
    void Restart(int warmUpFrames) {
        world_.LoadScene(name_);
        world_.ApplyPendingLoad();
        Frame();
        start_();
        for (int i = 0; i < warmUpFrames; ++i) Frame();
    }

    void Frame() { bench::HeadlessFrame(world_, renderer_, 1.0f / 60.0f, kScreen); }

    World& world() { return world_; }

private:
    std::string name_;
    std::function<void()> start_;
    World world_;
    NullRenderer renderer_;
};

// The bridge with its designer tuning, past the countdown, the bots on their way.
SceneRun MakeBridge() {
    return SceneRun(
        kGlassBridgeSceneName, [] { BuildGlassBridgeScene(); },
        [] {
            Glass_GameManager::instance->LevelTime = {3600};
            Glass_GameManager::instance->timeValue = 3600;
            Glass_GameManager::instance->BT_TAP_TO_Start();
        });
}
constexpr int kBridgeWarmUp = 300;  // the countdown and the first bots' release

std::vector<BreakGlass*> IntactFragilePanels(World& world) {
    std::vector<BreakGlass*> panels;
    for (const auto& o : world.objects())
        if (auto* glass = o->GetComponent<BreakGlass>();
            glass && !glass->broken() && o->GetComponent<Platform>()->type == PlatformType::Fragile)
            panels.push_back(glass);
    return panels;
}

double Microseconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - since).count();
}

void BM_GlassBridgeSteadyFrame(benchmark::State& state) {
    SceneRun bridge = MakeBridge();
    bridge.Restart(kBridgeWarmUp);
    int played = 0;
    for (auto _ : state) {
        if (++played > 600) {
            state.PauseTiming();
            bridge.Restart(kBridgeWarmUp);
            played = 0;
            state.ResumeTiming();
        }
        bridge.Frame();
    }
}
BENCHMARK(BM_GlassBridgeSteadyFrame)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

void BM_RedLightFrame40Bots(benchmark::State& state) {
    RedLightTuning tuning = RedLightTuning::Load();
    tuning.bots = 40;
    tuning.levelTime = {3600};
    SceneRun field(
        kRedLightSceneName, [tuning] { BuildRedLightScene(tuning); },
        [] { GameManager::instance->Tap_ToStart(); });
    field.Restart(30);
    int played = 0;
    for (auto _ : state) {
        if (++played > 600) {
            state.PauseTiming();
            field.Restart(30);
            played = 0;
            state.ResumeTiming();
        }
        field.Frame();
    }
}
BENCHMARK(BM_RedLightFrame40Bots)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// Six fragile panels break in one frame; the figure is a frame while their shards tumble, the break
// frame itself reported apart.
void BM_GlassBridgeShatteringFrame(benchmark::State& state) {
    SceneRun bridge = MakeBridge();
    double breakFrameUs = 0;
    int breaks = 0;
    for (auto _ : state) {
        state.PauseTiming();
        bridge.Restart(kBridgeWarmUp);
        std::vector<BreakGlass*> panels = IntactFragilePanels(bridge.world());
        panels.resize(std::min<size_t>(panels.size(), kShattering));
        const auto start = std::chrono::steady_clock::now();
        for (BreakGlass* panel : panels) panel->BreakIt();
        bridge.Frame();
        breakFrameUs += Microseconds(start);
        ++breaks;
        state.ResumeTiming();
        for (int i = 0; i < kShatterFrames; ++i) bridge.Frame();
    }
    state.SetItemsProcessed(state.iterations() * kShatterFrames);
    state.counters["frame_us"] =
        benchmark::Counter(static_cast<double>(state.iterations() * kShatterFrames),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["break_frame_us"] = breakFrameUs / breaks;
}
BENCHMARK(BM_GlassBridgeShatteringFrame)->Unit(benchmark::kMillisecond)->Iterations(10);

// BreakIt alone: the shattered copy, its sound, the panel taken out.
void BM_GlassBreakOnePanel(benchmark::State& state) {
    SceneRun bridge = MakeBridge();
    bridge.Restart(kBridgeWarmUp);
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<BreakGlass*> panels = IntactFragilePanels(bridge.world());
        if (panels.empty()) {
            bridge.Restart(kBridgeWarmUp);
            panels = IntactFragilePanels(bridge.world());
        }
        state.ResumeTiming();
        panels.front()->BreakIt();
        state.PauseTiming();
        bridge.Frame();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_GlassBreakOnePanel)->Unit(benchmark::kMicrosecond)->Iterations(200);

// Loading the scene: the builder, then its first frame (every Start, the rows' set-up).
void BM_GlassBridgeSceneBuild(benchmark::State& state) {
    SceneRun bridge = MakeBridge();
    for (auto _ : state) {
        bridge.world().LoadScene(kGlassBridgeSceneName);
        bridge.world().ApplyPendingLoad();
        bridge.Frame();
    }
}
BENCHMARK(BM_GlassBridgeSceneBuild)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// Heap allocations of steady frames: 300 frames of a running level are counted, apart from the
// frames in which objects came or went (a bot broke a panel and its shattered copy was made, a
// fallen bot or old shards were removed).
void BM_GlassBridgeSteadyFrameAllocations(benchmark::State& state) {
    SceneRun bridge = MakeBridge();
    uint64_t total = 0, worst = 0, frames = 0, eventFrames = 0;
    constexpr int kCounted = 300;
    for (auto _ : state) {
        state.PauseTiming();
        // Twenty seconds on, every bot has jumped once: an animator binds a state's pose on first entry.
        bridge.Restart(kBridgeWarmUp + 1200);
        state.ResumeTiming();
        for (int i = 0; i < kCounted; ++i) {
            const size_t objects = bridge.world().objects().size();
            const AllocationScope frame;
            bridge.Frame();
            const uint64_t n = frame.allocations();
            if (bridge.world().objects().size() != objects) {
                ++eventFrames;
                continue;
            }
            total += n;
            worst = std::max(worst, n);
            ++frames;
        }
    }
    state.counters["allocs_per_frame"] = static_cast<double>(total) / static_cast<double>(frames);
    state.counters["worst_frame_allocs"] = static_cast<double>(worst);
    state.counters["event_frames"] = static_cast<double>(eventFrames);
}
BENCHMARK(BM_GlassBridgeSteadyFrameAllocations)->Iterations(2)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ft

BENCHMARK_MAIN();
