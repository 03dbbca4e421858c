/*
 * Checks how the render queue turns the renderers of a world into draw lists for one camera. Each
 * test places objects through the fixture, calls Build and reads the result: opaque batches that
 * own their instance arrays, and transparent ranges that index one shared, sorted array. The tests
 * cover which renderers are taken, how they are grouped by mesh, sub-mesh and material, and which
 * mesh is used at a distance. The last two hold the queue to reusing its storage between builds
 * and to letting go of batches that stay unused.
 */
#include "platform/render/render_queue.hpp"

#include <gtest/gtest.h>

#include "platform/core/transform.hpp"
#include "platform/core/world.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/mesh_builders.hpp"
#include "platform/render/mesh_renderer.hpp"

namespace ft {
namespace {

struct QueueFixture : ::testing::Test {
    World world;
    // Created from world, so it must stay declared after it: members are initialised in
    // declaration order.
    Camera* camera = world.CreateObject("Camera")->AddComponent<Camera>();
    MeshPtr box = MakeBox();
    MaterialPtr red = MakeMaterial(Color::Red());
    RenderQueue queue;

    // A null mesh selects the shared box. A test that wants a renderer without a mesh has to clear
    // the field afterwards, while a null material is passed through as it is.
    MeshRenderer* Add(Vec3 at, MaterialPtr m, MeshPtr mesh = nullptr) {
        GameObject* o = world.CreateObject("Thing");
        o->transform()->localPosition = at;
        return AddMeshRenderer(o, mesh ? mesh : box, std::move(m));
    }
    // Sums over all opaque batches, so a test can count what was queued without knowing how it was
    // split.
    size_t OpaqueInstances() const {
        size_t n = 0;
        for (const DrawBatch* b : queue.opaque()) n += b->instances.size();
        return n;
    }
};

TEST_F(QueueFixture, RenderersSharingMeshAndMaterialFormOneBatch) {
    // A grid well inside the view: x -6..6 at 40 to 59 in front of the camera.
    for (int i = 0; i < 500; ++i)
        Add({static_cast<float>(i % 25) * 0.5f - 6, 0, static_cast<float>(40 + i / 25)}, red);
    const MaterialPtr blue = MakeMaterial({0, 0, 1, 1});
    // Twenty boxes at the very same place still count as twenty instances; the queue does not fold
    // duplicates together.
    for (int i = 0; i < 20; ++i) Add({0, 2, 5}, blue);
    queue.Build(*camera);
    ASSERT_EQ(queue.opaque().size(), 2u);
    EXPECT_EQ(OpaqueInstances(), 520u);
    for (const DrawBatch* b : queue.opaque()) EXPECT_EQ(b->instances.size(), b->material == red ? 500u : 20u);
}

TEST_F(QueueFixture, OnlyLiveRenderersWithMeshAndMaterialAreQueued) {
    Add({0, 0, 5}, red);
    Add({0, 0, 6}, red)->SetEnabled(false);
    Add({0, 0, 7}, red)->gameObject()->SetActive(false);
    Add({0, 0, 8}, nullptr);
    Add({0, 0, 9}, red)->mesh = nullptr;
    MeshRenderer* destroyed = Add({0, 0, 10}, red);
    world.Destroy(destroyed->gameObject());
    // Runs a frame between Destroy and Build, so the queue is built from a world that has
    // processed the removal.
    world.Frame(0.016f);
    queue.Build(*camera);
    EXPECT_EQ(OpaqueInstances(), 1u);
}

// The camera stands at the origin looking along +z with a portrait view (9:16, 60 degrees high).
TEST_F(QueueFixture, OnlyRenderersReachingIntoTheViewAreQueued) {
    struct Case {
        Vec3 at;
        Vec3 scale;
        bool seen;
    };
    const Case cases[] = {
        {{0, 0, 5}, Vec3(1), true},      // straight ahead
        {{0, 0, -5}, Vec3(1), false},    // behind
        {{0, 0, 0.5f}, Vec3(1), true},   // the box reaches past the near plane
        {{4, 0, 5}, Vec3(1), false},     // beside the view, portrait width at 5 ahead is about 1.6
        {{4, 0, 5}, Vec3(6), true},      // scaled up, its corner comes into view
        {{0, 0, 1200}, Vec3(1), false},  // beyond the far plane
    };
    // With a box one unit wide, scale 6 at x 4, z 5 spans x 1 to 7 and z 2 to 8. The view is about
    // 2.6 to each side at z 8, so a far corner is inside although the centre is not.
    for (const Case& c : cases) {
        MeshRenderer* r = Add(c.at, red);
        r->transform()->localScale = c.scale;
        queue.Build(*camera);
        EXPECT_EQ(OpaqueInstances(), c.seen ? 1u : 0u) << "at " << c.at.x << ", " << c.at.z;
        // Each case must leave the world empty of renderers again, or the next count would include
        // this one.
        world.Destroy(r->gameObject());
        world.Frame(0.016f);
    }
}

TEST_F(QueueFixture, TheCoarseMeshStandsInFromItsDistanceOn) {
    const MeshPtr coarse = MakeBox(Vec3(0.9f));
    // The switch is inclusive: 14.9 keeps the fine mesh and 15.0 already takes the coarse one.
    // With the extra box at 40 below, that makes three fine and two coarse instances.
    for (const float z : {5.0f, 14.9f, 15.0f, 40.0f}) {
        MeshRenderer* r = Add({0, 0, z}, red);
        r->lodMesh = coarse;
        r->lodDistance = 15;
    }
    Add({0, 0, 40}, red);  // without a coarse mesh it keeps its own at any distance
    queue.Build(*camera);
    size_t near = 0, far = 0, coarseShadows = 0;
    for (const DrawBatch* b : queue.opaque()) {
        (b->mesh == coarse ? far : near) += b->instances.size();
        // Four of the five renderers have a coarse mesh, and all four cast with it, including the
        // two that are drawn fine.
        coarseShadows += b->shadowMesh == coarse ? b->instances.size() : 0;
        EXPECT_TRUE(b->shadowMesh) << "every batch has a mesh for the shadow";
    }
    EXPECT_EQ(near, 3u);
    EXPECT_EQ(far, 2u);
    EXPECT_EQ(coarseShadows, 4u) << "the shadow is drawn coarse near and far alike";
}

TEST_F(QueueFixture, InstancesCarryTheWorldMatrixAndItsNormalMatrix) {
    MeshRenderer* r = Add({1, 2, 3}, red);
    r->transform()->localScale = {2, 1, 1};
    queue.Build(*camera);
    ASSERT_EQ(OpaqueInstances(), 1u);
    const InstanceData& d = queue.opaque()[0]->instances[0];
    // Column 3 of the model matrix is the translation, as glm stores matrices by column.
    EXPECT_EQ(Vec3(d.model[3]), Vec3(1, 2, 3));
    // A face normal along X stays along X under the stretch, at unit length once normalised.
    EXPECT_NEAR(d.normal0.x, 0.5f, 1e-6f);
}

TEST_F(QueueFixture, MaterialSlotsPaintTheirSubMeshAndExtraSlotsRepaintTheLast) {
    auto body = std::make_shared<Mesh>();
    body->Append(*MakeBox());
    body->Append(*MakeSphere());
    MeshRenderer* r = Add({0, 0, 5}, red, body);
    const MaterialPtr skin = MakeMaterial(Color::White()), outline = MakeMaterial(Color::Black());
    // Three slots meet two sub-meshes: red paints sub-mesh 0, skin paints 1, and outline, having
    // no sub-mesh of its own, paints 1 again.
    r->materials = {red, skin, outline};
    queue.Build(*camera);
    ASSERT_EQ(queue.opaque().size(), 3u);
    for (const DrawBatch* b : queue.opaque()) EXPECT_EQ(b->subMesh, b->material == red ? 0 : 1);
}

TEST_F(QueueFixture, TransparentInstancesAreDrawnFarthestFirstAndNeighboursMerge) {
    const MaterialPtr glass = MakeMaterial({1, 1, 1, 0.5f});
    glass->transparent = true;
    const MaterialPtr tinted = MakeMaterial({0, 1, 0, 0.5f});
    tinted->transparent = true;
    Add({0, 0, 4}, glass);
    Add({0, 0, 30}, glass);
    Add({0, 0, 20}, glass);
    Add({0, 0, 10}, tinted);
    Add({0, 0, -50}, glass);  // behind the camera: nearest in view depth, drawn last
    Add({0, 0, 5}, red);
    queue.Build(*camera);
    EXPECT_EQ(OpaqueInstances(), 1u);
    const auto& all = queue.transparentInstances();
    // The glass behind the camera is counted here, though an opaque box behind the camera is left
    // out of its list.
    ASSERT_EQ(all.size(), 5u);
    std::vector<float> z;
    for (const InstanceData& d : all) z.push_back(d.model[3].z);
    EXPECT_EQ(z, (std::vector<float>{30, 20, 10, 4, -50}));
    ASSERT_EQ(queue.transparent().size(), 3u) << "30 and 20 merge, 10 splits, 4 and -50 merge";
    EXPECT_EQ(queue.transparent()[0].count, 2u);
    EXPECT_EQ(queue.transparent()[1].material, tinted.get());
    // Ranges follow one another in the shared array: two instances, then one, so the third starts
    // at index 3.
    EXPECT_EQ(queue.transparent()[2].first, 3u);
}

TEST_F(QueueFixture, SteadyFramesReuseTheirBatchesAndArrays) {
    for (int i = 0; i < 200; ++i) Add({0, 0, static_cast<float>(i)}, red);
    queue.Build(*camera);
    const DrawBatch* batch = queue.opaque()[0];
    // Comparing addresses rather than contents is what reveals a batch or an array that was
    // rebuilt with equal values.
    const InstanceData* storage = batch->instances.data();
    for (int frame = 0; frame < 10; ++frame) queue.Build(*camera);
    ASSERT_EQ(queue.opaque().size(), 1u);
    EXPECT_EQ(queue.opaque()[0], batch);
    EXPECT_EQ(queue.opaque()[0]->instances.data(), storage) << "the instance array was reallocated";
}

TEST_F(QueueFixture, BatchesUnusedForLongAreDropped) {
    MeshRenderer* r = Add({0, 0, 5}, red);
    queue.Build(*camera);
    r->SetEnabled(false);
    // The limit is exact: after this many builds without an instance the batch still exists, and
    // the one that follows removes it.
    for (uint64_t i = 0; i < RenderQueue::kKeepUnusedFrames; ++i) queue.Build(*camera);
    EXPECT_EQ(queue.batchCount(), 1u) << "kept for a while";
    queue.Build(*camera);
    EXPECT_EQ(queue.batchCount(), 0u);
}

}  // namespace
}  // namespace ft
