// The rope on a scene: held by its holders, pushed out of solid colliders while its collisions are on,
// cut at an index, and stepped without allocating.
#include <gtest/gtest.h>

#include "bench/common/alloc_counter.hpp"
#include "platform/core/log.hpp"
#include "platform/core/time.hpp"
#include "platform/core/world.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/rope/rope.hpp"

namespace ft {
namespace {

class RopeTest : public ::testing::Test {
protected:
    // Time is shared static state, so it is reset to keep one test's clock out of the next. The
    // physics system is added before Build creates the block's collider.
    RopeTest() {
        Time::Reset();
        world.AddSystem(std::make_unique<PhysicsWorld>());
    }

    // A rope of n particles from (0, 0, 0) to (10, 0, 0) with a little slack, and a box under its middle.
    Rope* Build(int particles, bool boxOnABody = false) {
        // The holders, particle count, slack and other fields are all assigned before EndBuild
        // closes the build.
        world.BeginBuild();
        GameObject* box = world.CreateObject("Block");
        box->transform()->localPosition = {5, -2, 0};
        // Centred at -2 with a height of 2, the block has its top at -1 and its bottom at -3; the
        // height checks below rely on this.
        box->AddComponent<BoxCollider>()->size = {2, 2, 2};
        if (boxOnABody) box->AddComponent<Rigidbody>()->isKinematic = true;
        GameObject* a = world.CreateObject("HolderA");
        GameObject* b = world.CreateObject("HolderB");
        b->transform()->localPosition = {10, 0, 0};
        auto* rope = world.CreateObject("Rope")->AddComponent<Rope>();
        rope->startPoint = a->transform();
        rope->endPoint = b->transform();
        rope->particleCount = particles;
        rope->slack = 1.3f;
        rope->thickness = 0.1f;
        rope->material = MakeMaterial(Color::White());
        world.EndBuild();
        return rope;
    }

    // Whole frames at 60 per second, with a remainder cut off: 0.1 seconds runs 6 frames.
    void RunFor(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) world.Frame(1.0f / 60.0f);
    }

    // For 21 particles this is index 10, the true middle, which hangs above the block.
    float MiddleHeight(const Rope& rope) const { return rope.solver().position(rope.solver().count() / 2).y; }

    World world;
};

TEST_F(RopeTest, CollisionsSwitchOnAndOffWhileTheRopeRuns) {
    Rope* rope = Build(21);
    rope->SetCollisions(true);
    RunFor(2);
    EXPECT_EQ(rope->obstacleCount(), 1);
    EXPECT_NEAR(MiddleHeight(*rope), -1 + 0.1f, 0.05f);  // rests on the block's top face

    rope->SetCollisions(false);
    RunFor(2);
    EXPECT_EQ(rope->obstacleCount(), 0);
    // A height below -2.5 is well under the top face at -1, so the rope cannot still be resting
    // there.
    EXPECT_LT(MiddleHeight(*rope), -2.5f);  // has fallen through it
}

// Gives the block a kinematic body and changes nothing else: the same collider then no longer
// counts as an obstacle.
TEST_F(RopeTest, BodiesDoNotStopTheRope) {
    Rope* rope = Build(21, /*boxOnABody=*/true);
    rope->SetCollisions(true);
    RunFor(2);
    EXPECT_EQ(rope->obstacleCount(), 0);
    EXPECT_LT(MiddleHeight(*rope), -2.5f);
}

TEST_F(RopeTest, EndsFollowTheirHolders) {
    Rope* rope = Build(16);
    world.Find("HolderB")->transform()->localPosition = {8, 3, 1};
    RunFor(0.1f);
    // Exact equality is intended, since an end is placed at its holder and not pulled toward it.
    // Index 15 is the last of 16 particles.
    EXPECT_EQ(rope->solver().position(15), Vec3(8, 3, 1));
    EXPECT_EQ(rope->solver().position(0), Vec3(0, 0, 0));
}

TEST_F(RopeTest, ACutHidesItsSegmentAndAnIndexOutOfRangeIsLogged) {
    Rope* rope = Build(16);
    RunFor(0.1f);
    std::vector<MeshRenderer*> segments;
    rope->gameObject()->GetComponentsInChildren(segments);
    ASSERT_EQ(segments.size(), 15u);
    for (const MeshRenderer* s : segments) {
        EXPECT_EQ(s->mesh, segments.front()->mesh);  // one mesh and one material: one instanced batch
        EXPECT_EQ(s->material(), segments.front()->material());
    }

    LogCapture log;
    // Index i cuts between particles i and i + 1, so 16 particles allow 0 to 14. Both refused
    // calls log, which makes the count 2.
    EXPECT_FALSE(rope->CutAt(15));
    EXPECT_FALSE(rope->CutAt(-1));
    EXPECT_EQ(log.Count("Rope: no place to cut"), 2);
    EXPECT_TRUE(rope->CutAt(7));
    EXPECT_FALSE(segments[7]->enabled());
    EXPECT_TRUE(segments[6]->enabled());
    RunFor(1);
    // A segment starts out 13 / 15, about 0.87, long. A gap of over 3 shows that the two pieces
    // have really swung apart.
    EXPECT_GT(glm::length(rope->solver().position(8) - rope->solver().position(7)), 3.0f);
}

TEST_F(RopeTest, StepsAndTheCutAllocateNothing) {
    Rope* rope = Build(64);
    rope->SetCollisions(true);
    // Lets the rope and its obstacles settle first, so that allocations made while starting up
    // stay out of the count.
    RunFor(0.5f);
    const AllocationScope scope;
    // Simulate is called directly to leave the rest of the world's frame out. The cut falls inside
    // the scope, and the steps after it run on the parted rope.
    for (int i = 0; i < 30; ++i) rope->Simulate(0.02f);
    rope->CutAt(30);
    for (int i = 0; i < 30; ++i) rope->Simulate(0.02f);
    EXPECT_EQ(scope.allocations(), 0u);
}

}  // namespace
}  // namespace ft
