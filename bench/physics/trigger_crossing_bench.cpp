// The cost of one physics step with many kinematic runners crossing one trigger, enter and exit
// reported, through our layer (transforms, components, callbacks) and through plain Bullet (bodies
// moved by hand, a ghost object as the trigger, its overlaps diffed by hand), in the same run.
// The last lines print our time over plain Bullet's for each count.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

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
    btGhostPairCallback ghostPairs;
    broadphase.getOverlappingPairCache()->setInternalGhostPairCallback(&ghostPairs);
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);

    btBoxShape zoneShape(btVector3(4, 1, TriggerDepth(n) / 2));
    btPairCachingGhostObject zone;
    zone.setCollisionShape(&zoneShape);
    zone.setWorldTransform(
        btTransform(btQuaternion::getIdentity(), btVector3(0, 0, TriggerDepth(n) / 2 - 1)));
    zone.setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE);
    world.addCollisionObject(&zone, btBroadphaseProxy::SensorTrigger,
                             btBroadphaseProxy::AllFilter & ~btBroadphaseProxy::SensorTrigger);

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
    Counts counts;
    std::vector<const btCollisionObject*> inside, before;
    auto stepOnce = [&](int step) {
        for (int i = 0; i < n; ++i) {
            const Vec3 p = RunnerAt(i, step);
            runners[static_cast<size_t>(i)]->setWorldTransform(
                btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
        }
        world.stepSimulation(kStep, 0, kStep);
        inside.clear();
        for (int i = 0; i < zone.getNumOverlappingObjects(); ++i)
            inside.push_back(zone.getOverlappingObject(i));
        std::sort(inside.begin(), inside.end());
        // Entered: inside now and not before; left: before and not now.
        size_t a = 0, b = 0;
        while (a < inside.size() || b < before.size()) {
            if (b == before.size() || (a < inside.size() && inside[a] < before[b])) {
                ++counts.enters, ++a;
            } else if (a == inside.size() || before[b] < inside[a]) {
                ++counts.exits, ++b;
            } else {
                ++a, ++b;
            }
        }
        inside.swap(before);
    };
    int step = 0;
    for (int warm = 0; warm < 50; ++warm) stepOnce(++step);
    counts = {};
    for (auto _ : state) stepOnce(++step);
    Report(state, counts);
    for (auto& body : runners) world.removeRigidBody(body.get());
    world.removeCollisionObject(&zone);
}

// Prints the usual table, then our time over plain Bullet's per runner count.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const std::string name = run.benchmark_name();
            times_[name] = run.GetAdjustedRealTime();
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        for (const int n : {100, 456, 1000}) {
            char ourName[32], plainName[32];
            std::snprintf(ourName, sizeof ourName, "OurLayer/%d", n);
            std::snprintf(plainName, sizeof plainName, "PlainBullet/%d", n);
            const auto ours = Find(ourName), plain = Find(plainName);
            if (ours == times_.end() || plain == times_.end()) continue;
            std::printf(
                "%4d kinematic bodies: our layer %.1f us, plain Bullet %.1f us per step, ratio %.2f\n", n,
                ours->second, plain->second, ours->second / plain->second);
        }
    }

private:
    // The median of repetitions when there are some, else the single run.
    std::map<std::string, double>::const_iterator Find(const std::string& name) const {
        const auto median = times_.find(name + "_median");
        return median != times_.end() ? median : times_.find(name);
    }
    std::map<std::string, double> times_;
};

BENCHMARK(OurLayer)->Arg(100)->Arg(456)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(PlainBullet)->Arg(100)->Arg(456)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ft

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    ft::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
