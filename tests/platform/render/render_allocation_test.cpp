// Counts heap allocations to hold a settled frame of the renderer to none: the batches, instance
// arrays, text textures and interface items of the last frame are reused.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "platform/particles/particle_system.hpp"
#include "platform/render/light.hpp"
#include "platform/render/mesh_builders.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/render_queue.hpp"
#include "platform/render/text_mesh.hpp"
#include "platform/ui/ui_builder.hpp"
#include "tests/platform/render/gl_fixture.hpp"

namespace {
bool gCounting = false;
long gAllocations = 0;
}  // namespace

// The replacements pair malloc with free on purpose; GCC cannot see that once they are inlined.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    if (gCounting) ++gAllocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
// The GL driver allocates with the nothrow forms: they must pair with the same heap as the others.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    if (gCounting) ++gAllocations;
    return std::malloc(size ? size : 1);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}

namespace ft {
namespace {

long AllocationsDuring(const std::function<void()>& fn) {
    gAllocations = 0;
    gCounting = true;
    fn();
    gCounting = false;
    return gAllocations;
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
        AddMeshRenderer(o, box, i % 3 ? red : glass);
    }
    world.CreateObject("Sun")->AddComponent<Light>();
    GameObject* sign = world.CreateObject("Sign");
    sign->transform()->localPosition = {0, 2, 6};
    sign->AddComponent<TextMesh>()->text = "00:42";
    auto* sparks = world.CreateObject("Sparks")->AddComponent<ParticleSystem>();
    sparks->transform()->localPosition = {0, 0, 4};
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
    EXPECT_GT(renderer->stats().particles, 0);
    EXPECT_EQ(AllocationsDuring([&] {
                  for (int i = 0; i < 5; ++i) renderer->Render(world, window.SizeInPixels());
              }),
              0);
}

}  // namespace
}  // namespace ft
