// Counts heap allocations to hold a settled frame of the renderer to none: the batches, instance
// arrays, text textures and interface items of the last frame are reused.
#include <gtest/gtest.h>

#include "bench/common/alloc_counter.hpp"

#include "platform/particles/particle_system.hpp"
#include "platform/render/light.hpp"
#include "platform/render/mesh_builders.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/render_queue.hpp"
#include "platform/render/text_mesh.hpp"
#include "platform/ui/ui_builder.hpp"
#include "tests/platform/render/gl_fixture.hpp"

namespace ft {
namespace {

// The caller's lambda is turned into a std::function before the scope opens, so an allocation made
// for that conversion is not counted. The count is read while the scope is still alive.
long AllocationsDuring(const std::function<void()>& fn) {
    const AllocationScope scope;
    fn();
    return static_cast<long>(scope.allocations());
}

// A bit of everything the renderer draws: opaque crowd, glass, a world text, sparks, interface.
void BuildBusyScene(World& world) {
    const MeshPtr box = MakeBox();
    const MaterialPtr red = MakeMaterial(Color::Red());
    MaterialPtr glass = MakeMaterial({0.6f, 0.8f, 1, 0.4f});
    glass->transparent = true;
    for (int i = 0; i < 300; ++i) {
        GameObject* o = world.CreateObject("Thing");
        o->transform()->localPosition = {static_cast<float>(i % 20) - 10.0f, 0,
                                         5.0f + static_cast<float>(i / 20)};
        // Every third box is glass, which gives 200 opaque and 100 transparent instances in 15
        // rows of 20.
        AddMeshRenderer(o, box, i % 3 ? red : glass);
    }
    world.CreateObject("Sun")->AddComponent<Light>();
    GameObject* sign = world.CreateObject("Sign");
    sign->transform()->localPosition = {0, 2, 6};
    sign->AddComponent<TextMesh>()->text = "00:42";
    auto* sparks = world.CreateObject("Sparks")->AddComponent<ParticleSystem>();
    sparks->transform()->localPosition = {0, 0, 4};
    // The sparks come from the explicit Emit below, so their number does not depend on the system
    // starting by itself.
    sparks->playOnAwake = false;
    sparks->Emit(50);
    GameObject* canvas = MakeCanvas("HUD");
    MakeImage("Bar", canvas, UILayout::Span({0, 0.9f}, {1, 1}), nullptr, {0, 1, 0, 1});
    MakeText("Level", canvas, UILayout::Span({0, 0}, {1, 0.1f}), "Level - 3", 60);
}

TEST(RenderAllocation, SettledBatchingAllocatesNothing) {
    World world;
    Camera* camera = world.CreateObject("Camera")->AddComponent<Camera>();
    BuildBusyScene(world);
    RenderQueue queue;
    // The first build may allocate its batches and arrays. It runs outside the count, and the five
    // measured builds see the same unchanged scene.
    queue.Build(*camera);
    EXPECT_EQ(AllocationsDuring([&] {
                  for (int i = 0; i < 5; ++i) queue.Build(*camera);
              }),
              0);
}

class RenderAllocationGl : public test::GlFixture {};

TEST_F(RenderAllocationGl, SettledGlFrameAllocatesNothing) {
    BuildBusyScene(world);
    for (int i = 0; i < 3; ++i) Draw();
    // Guards against an empty success: a renderer that skipped the sparks could also report zero
    // allocations.
    EXPECT_GT(renderer->stats().particles, 0);
    // Calls the renderer directly instead of the fixture's Draw, and does not step the world in
    // between, so the count covers rendering alone.
    EXPECT_EQ(AllocationsDuring([&] {
                  for (int i = 0; i < 5; ++i) renderer->Render(world, window.SizeInPixels());
              }),
              0);
}

}  // namespace
}  // namespace ft
