// What a frame of the tug of war costs headless (game logic, both teams, the rope with collisions,
// physics, the null renderer): a match at the largest teams with a tap every 6 frames, a fall frame at
// time scale 2 after the cut, the rope alone at 32, 64 and 128 particles, and the heap allocations of
// the cut frame; beside the red-light frame at 456 bots in the same run.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/common/alloc_counter.hpp"
#include "bench/redlight/red_light_level.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/physics.hpp"
#include "platform/rope/rope.hpp"
#include "platform/ui/slider.hpp"
#include "shell/saved_keys.hpp"
#include "tugofwar/tap_slider_logic.hpp"
#include "tugofwar/tug_war_game_manager.hpp"
#include "tugofwar/tug_war_scene.hpp"
#include "tugofwar/tug_war_team.hpp"

namespace ft {
namespace {

using bench::kFrame;
using bench::kScreen;

constexpr int kTapEvery = 6;
constexpr int kLargestTeam = 12;  // the data file's limit
constexpr int kFallFrames = 60;

// One tug-of-war match at the largest teams, every slot of the player's team filled.
class TugWarMatch {
public:
    explicit TugWarMatch(int ropeParticles) {
        Store::Use(std::make_unique<MemoryStore>());
        Random::InitState(3);
        tuning_.playerSlots = tuning_.opponents = kLargestTeam;
        tuning_.ropeParticles = ropeParticles;
        tuning_.levelTime = {3600};
        for (int slot = 0; slot < kLargestTeam; ++slot)
            Store::SetInt(std::string(keys::TEAM_SLOT_PREFIX) + std::to_string(slot + 1),
                          slot % kMemberGrades + 1);
        world_.AddSystem(std::make_unique<PhysicsWorld>());
        world_.RegisterScene(kTugWarSceneName, [this] { BuildTugWarScene(tuning_); });
    }
    ~TugWarMatch() { Physics::gravity = kEarthGravity; }

    void Restart() {
        world_.LoadScene(kTugWarSceneName);
        world_.ApplyPendingLoad();
        Frame();
        TugWar_GameManager::instance->BT_TAP_TO_Start();
        for (int i = 0; i < bench::kWarmUpFrames; ++i) PlayFrame();
    }

    void Frame() {
        bench::HeadlessFrame(world_, renderer_, kFrame, kScreen);
        ++frames_;
    }

    // A frame of the match: a tap every few frames, the rope kept near its start so the match goes on.
    void PlayFrame() {
        if (frames_ % kTapEvery == 0) Slider().BT_TAP_TAP_Slider();
        Transform* assembly = Slider().Rope_Object->transform();
        if (assembly->localPosition.z > 40) assembly->localPosition.z = 0;
        Frame();
    }

    // Plays a won match up to the frame before the cut.
    void PlayToCut() {
        Restart();
        const TugWar_GameManager& manager = *TugWar_GameManager::instance;
        while (manager.IS_GAME_RUNNING) {
            if (Slider().Tap_To_Move->value() < 74) Slider().BT_TAP_TAP_Slider();
            Frame();
        }
        // The cut lands about 1.5 s of game time after the end.
        const double end = Time::time;
        while (Time::time < end + 1.4) Frame();
    }

    bool cut() const { return TugWar_GameManager::instance->ropeCut(); }

private:
    Tap_Slider_Logic& Slider() const {
        return *world_.Find("Tap_Slider_Logic")->GetComponent<Tap_Slider_Logic>();
    }

    World world_;
    TugWarTuning tuning_ = TugWarTuning::Load();
    NullRenderer renderer_;
    long frames_ = 0;
};

void BM_TugWarMatchFrame(benchmark::State& state) {
    TugWarMatch match(64);
    match.Restart();
    const AllocationScope allocations;
    for (auto _ : state) match.PlayFrame();
    state.counters["members"] = 2 * kLargestTeam;
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations.allocations()) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_TugWarMatchFrame)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

void BM_TugWarFallFrame(benchmark::State& state) {
    TugWarMatch match(64);
    int sinceCut = kFallFrames;
    double scale = 0;
    for (auto _ : state) {
        if (sinceCut >= kFallFrames) {
            state.PauseTiming();
            match.PlayToCut();
            while (!match.cut()) match.Frame();
            sinceCut = 0;
            state.ResumeTiming();
        }
        scale += Time::timeScale;
        match.Frame();
        ++sinceCut;
    }
    state.counters["time_scale"] = scale / static_cast<double>(state.iterations());
}
BENCHMARK(BM_TugWarFallFrame)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

void BM_TugWarCutFrameAllocations(benchmark::State& state) {
    TugWarMatch match(64);
    uint64_t total = 0;
    for (auto _ : state) {
        state.PauseTiming();
        match.PlayToCut();
        state.ResumeTiming();
        // Frame by frame up to and including the one in which the blade parts the rope.
        uint64_t last = 0;
        while (!match.cut()) {
            const AllocationScope frame;
            match.Frame();
            last = frame.allocations();
        }
        total += last;
    }
    state.counters["cut_frame_allocs"] = static_cast<double>(total) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_TugWarCutFrameAllocations)->Iterations(3)->Unit(benchmark::kMillisecond);

// The rope alone over two platforms, collisions on, one physics step per iteration.
void BM_RopeStep(benchmark::State& state) {
    World world;
    world.AddSystem(std::make_unique<PhysicsWorld>());
    world.BeginBuild();
    for (float z : {-450.0f, 450.0f}) {
        GameObject* block = world.CreateObject("Platform");
        block->transform()->localPosition = {0, -300, z};
        block->AddComponent<BoxCollider>()->size = {700, 600, 500};
    }
    GameObject* a = world.CreateObject("A");
    GameObject* b = world.CreateObject("B");
    a->transform()->localPosition = {0, 100, -600};
    b->transform()->localPosition = {0, 100, 600};
    auto* rope = world.CreateObject("Rope")->AddComponent<Rope>();
    rope->startPoint = a->transform();
    rope->endPoint = b->transform();
    rope->particleCount = static_cast<int>(state.range(0));
    rope->slack = 1.1f;
    rope->thickness = 3;
    rope->SetCollisions(state.range(1) != 0);
    world.EndBuild();
    world.Frame(kFrame);
    for (auto _ : state) rope->Simulate(0.02f);
    state.counters["obstacles"] = rope->obstacleCount();
}
BENCHMARK(BM_RopeStep)
    ->ArgsProduct({{32, 64, 128}, {1, 0}})
    ->ArgNames({"particles", "collisions"})
    ->Unit(benchmark::kMicrosecond);

void BM_RedLightFrame456(benchmark::State& state) {
    bench::RedLightLevel level(456, true);
    for (auto _ : state) {
        if (level.levelOver()) {
            state.PauseTiming();
            level.Restart();
            state.ResumeTiming();
        }
        level.Frame();
    }
}
BENCHMARK(BM_RedLightFrame456)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace
}  // namespace ft

BENCHMARK_MAIN();
