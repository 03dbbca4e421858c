// The navigation mesh of the glass bridge as the game builds it: every panel and platform of the
// scene voxelised, polygons and jump links made, at the bridge's default length and at its longest.
#include <benchmark/benchmark.h>

#include <memory>

#include "glassbridge/glass_bridge_scene.hpp"
#include "platform/core/world.hpp"
#include "platform/nav/nav_mesh.hpp"
#include "platform/nav/nav_mesh_surface.hpp"
#include "platform/nav/nav_world.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/store/memory_store.hpp"
#include "platform/store/store.hpp"

namespace ft {
namespace {

void BM_BridgeMeshBuild(benchmark::State& state) {
    Store::Use(std::make_unique<MemoryStore>());
    World world;
    world.AddSystem(std::make_unique<PhysicsWorld>());
    world.AddSystem(std::make_unique<NavWorld>());
    GlassBridgeTuning tuning = GlassBridgeTuning::Load();
    tuning.rows = static_cast<int>(state.range(0));
    world.RegisterScene(kGlassBridgeSceneName, [&] { BuildGlassBridgeScene(tuning); });
    world.LoadScene(kGlassBridgeSceneName);
    world.ApplyPendingLoad();
    NavMeshSurface* surface = world.Find("NavMesh")->GetComponent<NavMeshSurface>();
    for (auto _ : state) benchmark::DoNotOptimize(surface->BuildNavMesh());
    const NavMesh& mesh = *world.GetSystem<NavWorld>()->navMesh();
    state.counters["areas"] = mesh.areaCount();
    state.counters["polygons"] = mesh.polygonCount();
    state.counters["links"] = static_cast<double>(mesh.links().size());
}
BENCHMARK(BM_BridgeMeshBuild)->Arg(8)->Arg(GlassBridgeTuning::kMaxRows)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ft

BENCHMARK_MAIN();
