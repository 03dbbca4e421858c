// One frame's navigation step (crowd steering, links, the agents' transforms) for a few agents to a
// crowd; the bridge's mesh build is measured with its scene, in bench/glassbridge.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/core/random.hpp"
#include "platform/core/time.hpp"
#include "platform/core/world.hpp"
#include "platform/nav/nav_mesh.hpp"
#include "platform/nav/nav_mesh_agent.hpp"
#include "platform/nav/nav_world.hpp"

namespace ft {
namespace {

NavSurface Top(Vec3 centre, Vec2 size) {
    return BoxSurface(glm::translate(Mat4(1.0f), centre - Vec3(0, 0.1f, 0)), Vec3(0.0f),
                      Vec3(size.x, 0.2f, size.y));
}

// Agents wandering a 40 x 40 floor, each sent somewhere new when it arrives.
void BM_AgentStep(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    World world;
    world.AddSystem(std::make_unique<NavWorld>());
    NavWorld& nav = *world.GetSystem<NavWorld>();
    NavMeshSource floor;
    floor.surfaces.push_back(Top({0, 0, 0}, {40, 40}));
    floor.settings.cellSize = 0.2f;
    nav.SetNavMesh(NavMesh::Build(floor));
    Random::InitState(7);
    auto somewhere = [] { return Vec3(Random::Range(-18.0f, 18.0f), 0, Random::Range(-18.0f, 18.0f)); };
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < n; ++i) {
        GameObject* o = world.CreateObject("Agent" + std::to_string(i));
        o->transform()->localPosition = somewhere();
        agents.push_back(o->AddComponent<NavMeshAgent>());
        agents.back()->radius = 0.3f;
    }
    Time::deltaTime = 1.0f / 60;
    nav.BeforeUpdate();  // places them
    for (NavMeshAgent* a : agents) a->SetDestination(somewhere());
    for (int i = 0; i < 120; ++i) nav.BeforeUpdate();  // under way
    for (auto _ : state) {
        nav.BeforeUpdate();
        state.PauseTiming();
        for (NavMeshAgent* a : agents)
            if (a->remainingDistance() == 0) a->SetDestination(somewhere());
        state.ResumeTiming();
    }
    state.counters["agents"] = static_cast<double>(n);
}
BENCHMARK(BM_AgentStep)->Arg(2)->Arg(20)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ft

BENCHMARK_MAIN();
