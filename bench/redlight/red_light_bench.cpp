// What a frame of the red-light scene costs with a field of bots, headless as the program runs it
// (all game logic, animation, physics, the null renderer), next to the physics step alone inside the
// same frames; the same crowd in plain Bullet as its peer (kinematic bodies set by hand, a ghost
// object as the death zone, nothing else in the world but the ground); how many heap allocations a
// steady frame of a running level makes; and what loading, playing a few seconds of and unloading
// the scene costs as the field grows. The last lines print the red-light frame over the peer's.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "bench/common/alloc_counter.hpp"
#include "bench/common/ghost_trigger.hpp"
#include "bench/common/ratio_reporter.hpp"
#include "bench/redlight/red_light_level.hpp"
#include "platform/core/random.hpp"
#include "platform/core/time.hpp"
#include "redlight/red_light_layout.hpp"
#include "redlight/red_light_runners.hpp"

namespace ft {
namespace {

using namespace red_light_layout;
using bench::kFrame;
using bench::kFramesPerLevel;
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

// The crowd in Bullet alone: every bot a kinematic capsule walking from its spawn point to the end
// point at its own speed each frame, fixed steps of the game's length, the death zone a ghost
// object read by bounding boxes alone. Bots never stop for a red light here, so the peer moves at
// least as much as the game; and its zone is a box test of bounds, cheaper than the game's exact one.
class PlainBulletCrowd {
public:
    explicit PlainBulletCrowd(int bots)
        : world_(&dispatcher_, &broadphase_, &solver_, &config_),
          zone_(world_, btVector3(kFieldHalfWidth, 1.5f, (kFinishZ - kDeathZoneStart) / 2),
                btVector3(0, 1.5f, (kFinishZ + kDeathZoneStart) / 2), GhostTrigger::Overlaps::BoundsOnly) {
        const float back = kBackWallZ, front = kDollZ + 15.0f;
        ground_.setWorldTransform(
            btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, (front + back) / 2)));
        world_.addRigidBody(&ground_);
        const float speed = RedLightTuning::Load().botSpeed;
        for (int i = 0; i < bots; ++i) {
            btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, &capsule_);
            Bot bot{std::make_unique<btRigidBody>(info), BotSpawnPosition(i),
                    speed - Random::Range(0.0f, 1.0f)};
            bot.body->setCollisionFlags(bot.body->getCollisionFlags() |
                                        btCollisionObject::CF_KINEMATIC_OBJECT);
            bot.body->setActivationState(DISABLE_DEACTIVATION);
            world_.addRigidBody(bot.body.get());
            bots_.push_back(std::move(bot));
        }
        Restart();
    }
    ~PlainBulletCrowd() {
        for (Bot& bot : bots_) world_.removeRigidBody(bot.body.get());
        world_.removeRigidBody(&ground_);
    }

    void Restart() {
        for (Bot& bot : bots_) {
            bot.at = BotSpawnPosition(static_cast<int>(&bot - bots_.data()));
            Place(bot);
        }
        played_ = 0;
    }

    void Frame() {
        const Vec3 end{0, 0, kTargetEndZ};
        for (Bot& bot : bots_) {
            bot.at = MoveTowards(bot.at, end, bot.speed * kFrame);
            Place(bot);
        }
        for (clock_ += kFrame; clock_ >= Time::fixedDeltaTime; clock_ -= Time::fixedDeltaTime) {
            world_.stepSimulation(Time::fixedDeltaTime, 0, Time::fixedDeltaTime);
            zone_.Diff();
        }
        ++played_;
    }
    int played() const { return played_; }
    long enters() const { return zone_.enters; }

private:
    struct Bot {
        std::unique_ptr<btRigidBody> body;
        Vec3 at;
        float speed;
    };
    static void Place(Bot& bot) {
        bot.body->setWorldTransform(
            btTransform(btQuaternion::getIdentity(), btVector3(bot.at.x, bot.at.y + 0.9f, bot.at.z)));
    }

    btDefaultCollisionConfiguration config_;
    btCollisionDispatcher dispatcher_{&config_};
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_;
    GhostTrigger zone_;
    btBoxShape groundShape_{btVector3(kFieldHalfWidth + 4, 0.5f, (kDollZ + 15.0f - kBackWallZ) / 2)};
    btRigidBody ground_{0, nullptr,
                        &groundShape_};  // static: Bullet keeps it from other static and kinematic objects
    btCapsuleShape capsule_{0.3f, 1.2f};
    std::vector<Bot> bots_;
    float clock_ = 0;
    int played_ = 0;
};

void BM_PlainBulletCrowdFrame(benchmark::State& state) {
    Random::InitState(3);
    PlainBulletCrowd crowd(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        if (crowd.played() >= kFramesPerLevel) {
            state.PauseTiming();
            crowd.Restart();
            state.ResumeTiming();
        }
        crowd.Frame();
    }
    state.counters["zone_enters_per_level"] =
        static_cast<double>(crowd.enters()) * kFramesPerLevel / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PlainBulletCrowdFrame)
    ->ArgName("bots")
    ->Arg(40)
    ->Arg(456)
    ->Arg(1000)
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

int main(int argc, char** argv) {
    std::vector<ft::RatioReporter::Pair> pairs;
    for (const int n : {40, 456, 1000}) {
        const std::string bots = std::to_string(n);
        pairs.push_back({bots + " bots, red-light frame over plain Bullet (us per frame)",
                         "BM_RedLightFrame/bots:" + bots + "/animated:1/min_time:3.000",
                         "BM_PlainBulletCrowdFrame/bots:" + bots + "/min_time:3.000"});
    }
    return ft::RunWithRatios(argc, argv, std::move(pairs));
}
