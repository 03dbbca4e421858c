// Bodies whose layer meets no layer are stepped outside Bullet's world: they fly as Bullet would fly
// them, rays and box queries still find them, and they join the collision world as soon as their
// layer or the table lets them meet something.
#include <gtest/gtest.h>

#include "physics_fixture.hpp"
#include "platform/physics/layer_table.hpp"

namespace ft::test {
namespace {

// Helpers place a box in this layer to make its body free; layer 0 is the one that still meets
// other things.
constexpr int kLoner = 7;  // meets no layer once Isolate() ran

class FreeBodyTest : public PhysicsTest {
protected:
    // The loop includes kLoner itself, so two bodies in the layer do not meet each other either.
    // It has to run before the first step of a test that expects a free body.
    void Isolate() {
        for (int layer = 0; layer < LayerTable::kLayerCount; ++layer)
            physics->IgnoreLayerCollision(kLoner, layer);
    }
};

// One flight, given alike to a free body and to one in Bullet's world; the two results are
// compared with each other, so no expected end position is stored.
struct FlightCase {
    const char* name;
    Vec3 size;  // unequal sides, as a shard's
    Vec3 velocity;
    Vec3 spin;
    float drag;
    float angularDrag;
    float maxAngularVelocity;
    bool gravity;
    uint32_t constraints;
    // Added again before each of the 120 frames. With the mass of 0.5 that Launch() sets, a push
    // of (2, 3, -1) accelerates by (4, 6, -2) before constraints and drag.
    Vec3 pushEachStep;  // ForceMode::Force
};

class FlightTest : public FreeBodyTest, public ::testing::WithParamInterface<FlightCase> {
protected:
    // Builds both bodies of a comparison, so that they differ in nothing but name, place and
    // layer. A property set on one of them outside this function would make the comparison
    // meaningless.
    Rigidbody* Launch(const char* name, Vec3 at, int layer) {
        const FlightCase& c = GetParam();
        BoxCollider* box = Box(name, at, c.size);
        box->layer = layer;
        Rigidbody* rb = Body(box, false, c.gravity);
        // A mass other than 1 matters: a free path that forgot to divide a force by the mass would
        // still pass with 1.
        rb->mass = 0.5f;
        rb->drag = c.drag;
        rb->angularDrag = c.angularDrag;
        rb->maxAngularVelocity = c.maxAngularVelocity;
        rb->constraints = c.constraints;
        rb->SetVelocity(c.velocity);
        rb->SetAngularVelocity(c.spin);
        return rb;
    }
};

// Flies the same case twice, once outside Bullet and once inside, and demands the same place,
// turn, velocity, spin and sleep state after 120 frames, which is 2.4 seconds.
TEST_P(FlightTest, AFreeBodyFollowsTheTrajectoryBulletGivesIt) {
    const FlightCase& c = GetParam();
    Isolate();
    // Far apart, so the one in Bullet's world meets nothing either.
    const Vec3 apart(100, 0, 0);
    Rigidbody* free = Launch("Free", Vec3(0, 50, 0), kLoner);
    Rigidbody* simulated = Launch("Simulated", Vec3(0, 50, 0) + apart, 0);
    Steps(1);
    // Guards the comparison: were both bodies in Bullet's world, or both free, they would agree
    // trivially and the checks below would prove nothing.
    ASSERT_EQ(physics->freeBodyCount(), 1u) << c.name;
    for (int i = 0; i < 120; ++i) {
        free->AddForce(c.pushEachStep);
        simulated->AddForce(c.pushEachStep);
        world.Frame(0.02f);
    }
    const Transform& f = *free->transform();
    const Transform& s = *simulated->transform();
    // Both started at the same height with `apart` between them, so adding it to the free body's
    // position should land on the simulated one.
    EXPECT_LT(glm::length(f.position() + apart - s.position()), 1e-3f) << c.name;
    // A quaternion and its negative are the same rotation, hence the absolute value. The dot
    // product is the cosine of half the angle between them, so 1 - 1e-5 allows about 0.009
    // radians, or half a degree.
    EXPECT_GT(std::abs(glm::dot(f.rotation(), s.rotation())), 1 - 1e-5f) << c.name;
    EXPECT_LT(glm::length(free->velocity() - simulated->velocity()), 1e-3f) << c.name;
    EXPECT_LT(glm::length(free->angularVelocity() - simulated->angularVelocity()), 1e-3f) << c.name;
    // Agreement is all that is checked, so a case need not state whether its body should be asleep
    // at the end.
    EXPECT_EQ(free->IsSleeping(), simulated->IsSleeping()) << c.name;
}

// Rows fill FlightCase by position, so a field inserted or moved there shifts the values here. The
// cases separate the terms of the motion: the capped one, for example, asks for a spin of (20, 0,
// 15), length 25, against a cap of 6, with no angular drag to slow it.
INSTANTIATE_TEST_SUITE_P(Cases, FlightTest,
                         ::testing::Values(FlightCase{"a shard's tumble",
                                                      {0.3f, 0.02f, 0.5f},
                                                      {0.4f, -0.4f, 0.6f},
                                                      {3, -2, 4},
                                                      0,
                                                      0.05f,
                                                      7,
                                                      true,
                                                      kConstraintsNone,
                                                      {0, 0, 0}},
                                           FlightCase{"drag and angular drag",
                                                      {1, 0.2f, 0.6f},
                                                      {5, 8, 0},
                                                      {1, 2, -1},
                                                      0.4f,
                                                      0.7f,
                                                      7,
                                                      true,
                                                      kConstraintsNone,
                                                      {0, 0, 0}},
                                           FlightCase{"spin held to the cap",
                                                      {0.8f, 0.1f, 0.3f},
                                                      {0, 0, 0},
                                                      {20, 0, 15},
                                                      0,
                                                      0,
                                                      6,
                                                      true,
                                                      kConstraintsNone,
                                                      {0, 0, 0}},
                                           FlightCase{"pushed, axes frozen, no gravity",
                                                      {0.5f, 0.5f, 0.2f},
                                                      {1, 1, 1},
                                                      {0, 3, 0},
                                                      0.1f,
                                                      0.05f,
                                                      7,
                                                      false,
                                                      kFreezePositionY | kFreezeRotationX,
                                                      {2, 3, -1}},
                                           FlightCase{"at rest without gravity, asleep",
                                                      {1, 1, 1},
                                                      {0.01f, 0, 0},
                                                      {0, 0, 0},
                                                      0,
                                                      0.05f,
                                                      7,
                                                      false,
                                                      kConstraintsNone,
                                                      {0, 0, 0}}),
                         [](const ::testing::TestParamInfo<FlightCase>& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, and they must be unique. "a shard's tumble" becomes
                             // "a_shard_s_tumble"; two names that differ only in punctuation would
                             // clash.
                             std::string name = info.param.name;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

struct MeetCase {
    const char* name;
    // A plain function pointer, so the lambdas given here cannot capture; what they change has to
    // come in through the two arguments.
    void (*letMeet)(PhysicsWorld&, Collider&);
};

class MeetTest : public FreeBodyTest, public ::testing::WithParamInterface<MeetCase> {};

// Lets a body fall free, changes the rules in mid-air through the case's function, and then
// expects an ordinary landing.
TEST_P(MeetTest, AFreeBodyThatMayMeetSomethingAgainCollides) {
    Isolate();
    Box("Ground", Vec3(0, -0.5f, 0), Vec3(20, 1, 20));
    BoxCollider* shard = Box("Shard", Vec3(0, 3, 0), Vec3(0.5f));
    shard->layer = kLoner;
    Rigidbody* rb = Body(shard, false);
    Steps(10);
    ASSERT_EQ(physics->freeBodyCount(), 1u);
    // Taken while the shard is still free, so the later count must be greater by exactly the
    // shard.
    const size_t inBullet = physics->simulatedObjectCount();
    const float fallen = 3 - shard->transform()->position().y;
    // Ten steps are 0.2 seconds, in which a gravity of 9.81 gives a drop of about 0.2. The shard
    // is therefore still well above the ground when the rules change.
    EXPECT_GT(fallen, 0.1f) << "it falls while free";

    GetParam().letMeet(*physics, *shard);
    Steps(100);
    EXPECT_EQ(physics->freeBodyCount(), 0u);
    EXPECT_EQ(physics->simulatedObjectCount(), inBullet + 1);
    // The ground's top lies at -0.5 + 0.5 = 0, and half of the shard's side of 0.5 puts its centre
    // at 0.25.
    EXPECT_NEAR(shard->transform()->position().y, 0.25f, 0.03f)
        << GetParam().name << ": it rests on the ground";
    // Comparing the whole list also rules out a repeated hit, or an exit, caused by the move into
    // Bullet's world.
    EXPECT_EQ(Rec(shard).Edges(), (std::vector<std::string>{"hit:Ground"})) << GetParam().name;
    EXPECT_LT(glm::length(rb->velocity()), 0.05f);
}

// The first way lifts just the pair of kLoner and layer 0, the second leaves the table as it is
// and moves the collider, and the third undoes all that Isolate() set.
INSTANTIATE_TEST_SUITE_P(Ways, MeetTest,
                         ::testing::Values(MeetCase{"the table lets its layer meet the ground's",
                                                    [](PhysicsWorld& p, Collider&) {
                                                        p.IgnoreLayerCollision(kLoner, 0, false);
                                                    }},
                                           MeetCase{"its collider moves to the ground's layer",
                                                    [](PhysicsWorld&, Collider& c) { c.layer = 0; }},
                                           MeetCase{"the table is reset", [](PhysicsWorld& p, Collider&) {
                                                        p.ResetLayerCollisions();
                                                    }}));

// A body without a collider touches nothing, whatever the table says; the first solid collider on it
// puts it in Bullet's world, in that collider's layer.
TEST_F(FreeBodyTest, ABodyWithoutAColliderFliesFreeUntilASolidOneJoinsIt) {
    Box("Ground", Vec3(0, -0.5f, 0), Vec3(20, 1, 20));
    GameObject* bare = world.CreateObject("Bare");
    bare->transform()->localPosition = Vec3(0, 3, 0);
    // Isolate() is not called here: the missing collider alone has to keep this body free.
    bare->AddComponent<Rigidbody>();
    Steps(10);
    EXPECT_EQ(physics->freeBodyCount(), 1u);
    EXPECT_LT(bare->transform()->position().y, 2.9f) << "it falls while free";

    // Joins in mid-fall and is sized before the next step. The landing height of 0.25 below is
    // again half this side.
    bare->AddComponent<BoxCollider>()->size = Vec3(0.5f);
    Steps(100);
    EXPECT_EQ(physics->freeBodyCount(), 0u);
    EXPECT_NEAR(bare->transform()->position().y, 0.25f, 0.03f) << "it rests on the ground";
}

// A body of unequal sides keeps the spin it was given, in Bullet's world as out of it: only drag and the
// cap change a spin, and no precession turns its axis.
TEST_F(FreeBodyTest, AnUnevenBodyKeepsItsSpinInOrOutOfBulletsWorld) {
    Isolate();
    // Its length is about 5.4. The cap stays as the body was created with, so a spin longer than
    // that cap would be cut and fail the test.
    const Vec3 spin(3, -2, 4);
    std::vector<Rigidbody*> bodies;
    // The layer number also sets the distance: layer 0 puts its body at x = 0 and kLoner at x =
    // 700.
    for (int layer : {0, kLoner}) {
        BoxCollider* shard =
            Box("Shard", Vec3(100.0f * static_cast<float>(layer), 50, 0), {0.3f, 0.02f, 0.5f});
        shard->layer = layer;
        Rigidbody* rb = Body(shard, false, false);
        // Drag would slow the spin, and the check below expects it unchanged after 120 steps.
        rb->angularDrag = 0;
        rb->SetAngularVelocity(spin);
        bodies.push_back(rb);
    }
    Steps(120);
    // Shows that the pair really covers both paths, one body free and the other in Bullet's world.
    ASSERT_EQ(physics->freeBodyCount(), 1u);
    for (Rigidbody* rb : bodies) EXPECT_LT(glm::length(rb->angularVelocity() - spin), 1e-4f);
}

// Each query is made twice, where the shard is now and where it started, so a stale position would
// fail one of the two.
TEST_F(FreeBodyTest, RaysAndBoxQueriesFindAFreeBodyWhereItFlewTo) {
    Isolate();
    Box("Wall", Vec3(0, 0, 10), Vec3(10, 10, 1));
    BoxCollider* shard = Box("Shard", Vec3(0, 0, 5), Vec3(1));
    shard->layer = kLoner;
    Rigidbody* rb = Body(shard, false, false);
    rb->SetVelocity(Vec3(5, 0, 0));
    Steps(50);  // one second on: at x = 5
    ASSERT_EQ(physics->freeBodyCount(), 1u);

    RaycastHit hit;
    ASSERT_TRUE(physics->Raycast(Vec3(5, 0, 0), Vec3(0, 0, 1), 100, hit));
    EXPECT_EQ(hit.collider, shard) << "the shard stands in front of the wall";
    // The shard's near face is at 5 - 0.5 = 4.5; the wall's is at 9.5, so the nearest hit has to
    // be the shard.
    EXPECT_NEAR(hit.distance, 4.5f, 0.05f);
    EXPECT_EQ(hit.rigidbody(), rb);
    ASSERT_TRUE(physics->Raycast(Vec3(0, 0, 0), Vec3(0, 0, 1), 100, hit));
    EXPECT_EQ(hit.collider->gameObject()->name, "Wall") << "where the shard was, the ray passes";
    EXPECT_TRUE(physics->PressAt(Vec3(5, 0, 0), Vec3(0, 0, 1)));
    EXPECT_EQ(Rec(shard).Count("press"), 1);

    std::vector<Collider*> found;
    found.reserve(4);
    // The arguments are the lowest and highest corners. This box surrounds the shard at (5, 0, 5)
    // and ends at z = 6, short of the wall; the next one surrounds its starting place.
    EXPECT_EQ(physics->OverlapBox(Vec3(4, -1, 4), Vec3(6, 1, 6), found), 1u);
    EXPECT_EQ(found, (std::vector<Collider*>{shard}));
    found.clear();
    EXPECT_EQ(physics->OverlapBox(Vec3(-1, -1, 4), Vec3(1, 1, 6), found), 0u);
}

TEST_F(FreeBodyTest, AFreeBodyLeavesAndComesBackWithItsVelocity) {
    Isolate();
    BoxCollider* a = Box("A", Vec3(0, 0, 0));
    BoxCollider* b = Box("B", Vec3(5, 0, 0));
    // B shares the layer and stays enabled, so the counts tell one body leaving from all of them
    // leaving.
    a->layer = b->layer = kLoner;
    Rigidbody* ra = Body(a, false, false);
    Body(b, false, false);
    ra->SetVelocity(Vec3(0, 1, 0));
    Steps(1);
    ASSERT_EQ(physics->freeBodyCount(), 2u);
    ra->SetEnabled(false);
    // No step runs in between: disabling and enabling must change the count at once.
    EXPECT_EQ(physics->freeBodyCount(), 1u);
    Steps(5);
    // Read after the disabled steps, so the distance below covers just the flight after the
    // return.
    const float y = a->transform()->position().y;
    ra->SetEnabled(true);
    EXPECT_EQ(physics->freeBodyCount(), 2u);
    Steps(50);
    // 50 steps of 0.02 seconds at speed 1 make 1.0. The velocity is not set again, so it has to
    // survive the time away.
    EXPECT_NEAR(a->transform()->position().y, y + 1.0f, 1e-3f) << "it flies on at the speed it had";
    world.Destroy(b->gameObject());
    // The count after a destroy is read once a step has run, unlike after the enabled flag
    // changes.
    Steps(1);
    EXPECT_EQ(physics->freeBodyCount(), 1u);
}

}  // namespace
}  // namespace ft::test
