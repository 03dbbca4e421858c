// Frame cost of a crowd of characters made of 10 primitive parts each, through the offscreen GL
// driver with the sun's shadow on and off, and the CPU side alone (sorting renderers into batches).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "platform/core/transform.hpp"
#include "platform/core/world.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/gl_renderer.hpp"
#include "platform/render/light.hpp"
#include "platform/render/mesh_builders.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/render_queue.hpp"
#include "platform/render/render_settings.hpp"
#include "platform/render/sdl_window.hpp"

namespace ft {
namespace {

constexpr int kCharacters = 1000;

// One piece of a character, placed and scaled relative to the character's root. The material
// number is resolved in BuildCrowd: 0 is the character's shirt, 1 is skin and any other value is
// pants.
struct Part {
    MeshPtr mesh;
    Vec3 offset;
    Vec3 scale;
    int material;
};

// A figure of boxes, a head sphere and capsule limbs; four shirt colours spread over the crowd.
void BuildCrowd(World& world, int characters = kCharacters) {
    // Meshes and materials are made once and shared by the whole crowd, so the number of distinct
    // mesh and material pairs does not grow with it. Four shirts give 11 pairs: box and limb in
    // each shirt (8), the sphere in skin, and limb and box in pants.
    const MeshPtr box = MakeBox(), sphere = MakeSphere(0.5f, 12, 8), limb = MakeCapsule(0.5f, 2.0f, 8, 3);
    const MaterialPtr skin = MakeMaterial({0.9f, 0.75f, 0.6f, 1}),
                      pants = MakeMaterial({0.1f, 0.1f, 0.2f, 1});
    const MaterialPtr shirts[4] = {MakeMaterial({0.1f, 0.6f, 0.5f, 1}), MakeMaterial({0.8f, 0.2f, 0.3f, 1}),
                                   MakeMaterial({0.9f, 0.8f, 0.2f, 1}), MakeMaterial({0.3f, 0.3f, 0.9f, 1})};
    const Part parts[10] = {{box, {0, 1.2f, 0}, {0.5f, 0.6f, 0.3f}, 0},
                            {sphere, {0, 1.75f, 0}, Vec3(0.35f), 1},
                            {limb, {-0.35f, 1.2f, 0}, {0.12f, 0.3f, 0.12f}, 0},
                            {limb, {0.35f, 1.2f, 0}, {0.12f, 0.3f, 0.12f}, 0},
                            {limb, {-0.13f, 0.45f, 0}, {0.14f, 0.4f, 0.14f}, 2},
                            {limb, {0.13f, 0.45f, 0}, {0.14f, 0.4f, 0.14f}, 2},
                            {box, {-0.13f, 0.05f, 0.05f}, {0.15f, 0.1f, 0.25f}, 2},
                            {box, {0.13f, 0.05f, 0.05f}, {0.15f, 0.1f, 0.25f}, 2},
                            {box, {0, 0.85f, 0}, {0.5f, 0.12f, 0.3f}, 2},
                            {box, {0, 2.0f, 0}, {0.2f, 0.1f, 0.2f}, 2}};
    for (int i = 0; i < characters; ++i) {
        GameObject* root = world.CreateObject("Runner");
        // Rows of 40, one unit apart. The division is done on integers, so a whole row shares one
        // z: character 85 stands at x = -15 (85 % 40 = 5) and z = 7 (85 / 40 = 2).
        root->transform()->localPosition = {static_cast<float>(i % 40) - 20.0f, 0,
                                            5.0f + static_cast<float>(i / 40)};
        for (const Part& p : parts) {
            GameObject* o = world.CreateObject("Part", root->transform());
            o->transform()->localPosition = p.offset;
            o->transform()->localScale = p.scale;
            // As 40 is a multiple of 4, everyone in the same column wears the same shirt;
            // character 85 gets shirt 1.
            const MaterialPtr& m = p.material == 0 ? shirts[i % 4] : (p.material == 1 ? skin : pants);
            AddMeshRenderer(o, p.mesh, m);
        }
    }
    GameObject* cam = world.CreateObject("Main Camera");
    cam->tag = "MainCamera";
    cam->transform()->localPosition = {0, 8, -8};
    cam->transform()->SetLocalEulerAngles({30, 0, 0});
    cam->AddComponent<Camera>();
    world.CreateObject("Sun")->AddComponent<Light>()->transform()->SetLocalEulerAngles({50, 30, 0});
    // RenderSettings is static and outlives the World, which is why both benchmarks reset it when
    // they finish.
    RenderSettings::skybox = MakeSky({0.2f, 0.4f, 0.9f, 1}, {0.8f, 0.85f, 0.9f, 1}, {0.3f, 0.3f, 0.3f, 1});
}

void BM_CrowdFrameGl(benchmark::State& state) {
    // The last argument, 0, keeps a driver already chosen in the environment. This must come
    // before Open, as SDL reads the variable when its video starts.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    SdlWindow window;
    if (!window.Open("render bench", true)) {
        state.SkipWithError("no GL context");
        return;
    }
    window.Resize(405, 720);
    // Declared after the window and so destroyed before it, while the window's context still
    // exists.
    GlRenderer renderer(window.gles());
    World world;
    BuildCrowd(world, static_cast<int>(state.range(0)));
    // The shadow map's size in texels for every crowd, 0 for no shadow.
    RenderSettings::shadows.enabled = state.range(1) != 0;
    // Both sizes get the same value, so the map does not shrink if the reduced one is picked.
    RenderSettings::shadows.mapSize = RenderSettings::shadows.reducedMapSize =
        static_cast<int>(state.range(1));
    for (auto _ : state) {
        renderer.Render(world, window.SizeInPixels());
        window.Swap();
    }
    // Read once after the loop: these are the last frame's figures, and they stand for the run
    // because nothing in the loop changes the crowd.
    state.counters["draw_calls"] = renderer.stats().drawCalls;
    state.counters["instances"] = renderer.stats().instances;
    state.counters["triangles"] = renderer.stats().triangles;
    state.counters["shadow_casters"] = renderer.stats().shadowCasters;
    state.counters["shadow_map"] = renderer.stats().shadowMapSize;
    RenderSettings::Reset();
}
BENCHMARK(BM_CrowdFrameGl)
    ->ArgNames({"characters", "shadow_map"})
    ->ArgsProduct({{456, 1000}, {0, 512, 1024}})
    ->Unit(benchmark::kMillisecond);

// Needs no window or GL context: only the queue's Build is timed, on the default crowd of 1000
// characters, 10,000 parts in all.
void BM_CrowdBatchingCpu(benchmark::State& state) {
    World world;
    BuildCrowd(world);
    RenderQueue queue;
    for (auto _ : state) {
        // Relies on the camera that BuildCrowd tags as MainCamera. The queue is kept between
        // iterations, so storage it holds on to can be reused.
        queue.Build(*Camera::main());
        benchmark::DoNotOptimize(queue.opaque().data());
    }
    state.counters["batches"] = static_cast<double>(queue.opaque().size());
    RenderSettings::Reset();
}
BENCHMARK(BM_CrowdBatchingCpu)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ft

BENCHMARK_MAIN();
