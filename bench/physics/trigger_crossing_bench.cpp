// The cost of one physics step with many kinematic runners crossing one trigger, enter and exit
// reported, through our layer (transforms, components, callbacks) and through plain Bullet (bodies
// moved by hand, a ghost object as the trigger, its overlaps diffed by hand), in the same run.
// The last lines print our time over plain Bullet's for each count.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "bench/common/ghost_trigger.hpp"
#include "bench/common/ratio_reporter.hpp"
#include "platform/core/world.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigidbody.hpp"

namespace ft {
namespace {

constexpr float kStep = 0.02f;
constexpr float kTrack = 40;  // runners go from -20 to 20 along x and start over
constexpr float kSpeed = 7;

// Runner i walks its own lane, so that runners never overlap each other; only the trigger meets them.
Vec3 RunnerAt(int i, int step) {
    const float phase = static_cast<float>(i) * 0.37f;
    const float x =
        std::fmod(static_cast<float>(step) * kStep * kSpeed + phase * kTrack, kTrack) - kTrack / 2;
    return {x, 0, static_cast<float>(i) * 1.5f};
}

float TriggerDepth(int n) {
    return static_cast<float>(n) * 1.5f + 2;
}

struct Counts {
    long enters = 0, exits = 0;
};

class Counter : public Behaviour {
public:
    Counts* counts = nullptr;
    void OnTriggerEnter(Collider&) override { ++counts->enters; }
    void OnTriggerExit(Collider&) override { ++counts->exits; }
};

void Report(benchmark::State& state, const Counts& c) {
    state.counters["enters/step"] =
        benchmark::Counter(static_cast<double>(c.enters) / static_cast<double>(state.iterations()));
    state.counters["exits/step"] =
        benchmark::Counter(static_cast<double>(c.exits) / static_cast<double>(state.iterations()));
}

void OurLayer(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    World world;
    world.AddSystem(std::make_unique<PhysicsWorld>());
    PhysicsWorld* physics = world.GetSystem<PhysicsWorld>();
    Counts counts;
    GameObject* zone = world.CreateObject("Zone");
    zone->transform()->localPosition = Vec3(0, 0, TriggerDepth(n) / 2 - 1);
    auto* box = zone->AddComponent<BoxCollider>();
    box->size = Vec3(8, 2, TriggerDepth(n));
    box->isTrigger = true;
    zone->AddComponent<Counter>()->counts = &counts;
    std::vector<Transform*> runners;
    for (int i = 0; i < n; ++i) {
        GameObject* o = world.CreateObject("Runner");
        o->transform()->localPosition = RunnerAt(i, 0);
        o->AddComponent<BoxCollider>();
        o->AddComponent<Rigidbody>()->isKinematic = true;
        runners.push_back(o->transform());
    }
    int step = 0;
    for (int warm = 0; warm < 50; ++warm, ++step) physics->FixedStep(kStep);
    counts = {};
    for (auto _ : state) {
        ++step;
        for (int i = 0; i < n; ++i) runners[static_cast<size_t>(i)]->localPosition = RunnerAt(i, step);
        physics->FixedStep(kStep);
    }
    Report(state, counts);
}

// The same scene in Bullet alone, written the way a Bullet user would.
void PlainBullet(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher(&config);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
    GhostTrigger zone(world, btVector3(4, 1, TriggerDepth(n) / 2), btVector3(0, 0, TriggerDepth(n) / 2 - 1));

    btBoxShape runnerShape(btVector3(0.5f, 0.5f, 0.5f));
    std::vector<std::unique_ptr<btRigidBody>> runners;
    for (int i = 0; i < n; ++i) {
        btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, &runnerShape);
        auto body = std::make_unique<btRigidBody>(info);
        const Vec3 p = RunnerAt(i, 0);
        body->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
        body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        body->setActivationState(DISABLE_DEACTIVATION);
        world.addRigidBody(body.get());
        runners.push_back(std::move(body));
    }
    auto stepOnce = [&](int step) {
        for (int i = 0; i < n; ++i) {
            const Vec3 p = RunnerAt(i, step);
            runners[static_cast<size_t>(i)]->setWorldTransform(
                btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
        }
        world.stepSimulation(kStep, 0, kStep);
        zone.Diff();
    };
    int step = 0;
    for (int warm = 0; warm < 50; ++warm) stepOnce(++step);
    zone.enters = zone.exits = 0;
    for (auto _ : state) stepOnce(++step);
    Report(state, {zone.enters, zone.exits});
    for (auto& body : runners) world.removeRigidBody(body.get());
}

BENCHMARK(OurLayer)->Arg(100)->Arg(456)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(PlainBullet)->Arg(100)->Arg(456)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ft

int main(int argc, char** argv) {
    std::vector<ft::RatioReporter::Pair> pairs;
    for (const int n : {100, 456, 1000}) {
        const std::string count = std::to_string(n);
        pairs.push_back(
            {count + " kinematic bodies, us per step", "OurLayer/" + count, "PlainBullet/" + count});
    }
    return ft::RunWithRatios(argc, argv, std::move(pairs));
}
