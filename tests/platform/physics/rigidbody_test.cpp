/*
 * Checks how bodies move under the physics step: forces by mode, falling and resting, sliding,
 * velocities written in callbacks, switches to kinematic and bodies under a moving parent. Each
 * test builds a small scene from the fixture's boxes and bodies, runs steps of 0.02 s, then reads
 * back velocities, transforms or recorded callbacks. Expected values come from closed formulas or
 * from the geometry of the scene, with a tolerance for what the solver and the step size add.
 */
#include "platform/physics/rigidbody.hpp"

#include <gtest/gtest.h>

#include "physics_fixture.hpp"

namespace ft::test {
namespace {

// One AddForce call on a body at rest and the velocity it must give. The modes that ignore mass
// run with masses of 5 and 7, so a stray division would show: 3 / 7 is 0.43, not 3.
struct ForceCase {
    const char* name;
    ForceMode mode;
    Vec3 amount;
    float mass;
    uint32_t constraints;
    Vec3 expectedVelocity;  // after one 0.02 s step, gravity off
};

class ForceTest : public PhysicsTest, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForceTest, OneStepChangesVelocityByTheMode) {
    const ForceCase& c = GetParam();
    Rigidbody* rb = Body(Box("Body", Vec3(0, 10, 0)), false, false);
    rb->mass = c.mass;
    rb->constraints = c.constraints;
    rb->AddForce(c.amount, c.mode);
    EXPECT_EQ(rb->velocity(), Vec3(0.0f)) << "forces wait for the step";
    Steps(1);
    const Vec3 v = rb->velocity();
    EXPECT_NEAR(v.x, c.expectedVelocity.x, 1e-4f) << c.name;
    EXPECT_NEAR(v.y, c.expectedVelocity.y, 1e-4f) << c.name;
    EXPECT_NEAR(v.z, c.expectedVelocity.z, 1e-4f) << c.name;
    // Nothing is added before this second step. A force that stayed queued would count again and
    // take the first case from 1 to 2 along z.
    Steps(1);
    EXPECT_NEAR(glm::length(rb->velocity() - v), 0.0f, 1e-4f) << c.name << ": a force lasts one step only";
}

INSTANTIATE_TEST_SUITE_P(
    Modes, ForceTest,
    ::testing::Values(
        // F × 0.02 / m
        ForceCase{"force", ForceMode::Force, {0, 0, 100}, 2, kConstraintsNone, {0, 0, 1.0f}},
        ForceCase{"force, jump of the bridge",
                  ForceMode::Force,
                  {-90, 230, 320},
                  1,
                  kConstraintsNone,
                  {-1.8f, 4.6f, 6.4f}},
        // a × 0.02 whatever the mass
        ForceCase{"acceleration", ForceMode::Acceleration, {0, -70, 0}, 5, kConstraintsNone, {0, -1.4f, 0}},
        // I / m
        ForceCase{"impulse", ForceMode::Impulse, {6, 0, 0}, 3, kConstraintsNone, {2, 0, 0}},
        ForceCase{"velocity change", ForceMode::VelocityChange, {0, 3, 0}, 7, kConstraintsNone, {0, 3, 0}},
        ForceCase{"frozen axis", ForceMode::Impulse, {4, 4, 0}, 1, kFreezePositionX, {0, 4, 0}}));

TEST_F(PhysicsTest, AccelerationRequestedEachFrameIsAppliedAtTheNextStep) {
    Rigidbody* rb = Body(Box("Body", Vec3(0, 10, 0)), false, false);
    // Two frames of 0.01 s make one 0.02 s step: both requests reach it.
    for (int frame = 0; frame < 2; ++frame) {
        rb->AddForce(Vec3(0, 10, 0), ForceMode::Acceleration);
        world.Frame(0.01f);
    }
    // 0.4 in all. Had the second request replaced the first, or the first been dropped at the end
    // of its frame, this would be 0.2.
    EXPECT_NEAR(rb->velocity().y, 2 * 10 * 0.02f, 1e-4f);
}

TEST_F(PhysicsTest, DroppedBoxComesToRestOnTheGround) {
    Box("Ground", Vec3(0, -0.5f, 0), Vec3(20, 1, 20));
    BoxCollider* box = Box("Crate", Vec3(0.3f, 3, -0.2f));
    Rigidbody* rb = Body(box, false);
    // Three seconds. The fall of 2.5 units takes about 0.7 s, so the rest of the run tests that
    // the crate stays at rest.
    Steps(150);
    EXPECT_NEAR(box->transform()->position().y, 0.5f, 0.03f);
    EXPECT_NEAR(box->transform()->position().x, 0.3f, 0.01f);
    EXPECT_LT(glm::length(rb->velocity()), 0.05f);
    // A contact that broke and formed again while resting would add "unhit:Ground" and a second
    // "hit:Ground".
    EXPECT_EQ(Rec(box).Edges(), (std::vector<std::string>{"hit:Ground"}));
    EXPECT_EQ(physics->touchingPairCount(), 1u) << "resting contact stays one pair";
}

TEST_F(PhysicsTest, VelocityWrittenInACollisionCallbackReplacesTheSolvers) {
    // The landing rule of the bridge: on contact the body keeps a fraction of its approach velocity.
    struct Slowdown : Behaviour {
        Rigidbody* rb = nullptr;
        Vec3 approach{0.0f};
        // Runs before the step is solved, so it still holds the velocity of the approach when the
        // contact callback comes.
        void FixedUpdate() override { approach = rb->velocity(); }
        void OnCollisionEnter(const Collision&) override { rb->SetVelocity(approach * 0.6f); }
    };
    Box("Ground", Vec3(0, -0.5f, 0), Vec3(20, 1, 20));
    BoxCollider* box = Box("Jumper", Vec3(0, 0.7f, 0));
    Rigidbody* rb = Body(box, false, false);
    rb->SetVelocity(Vec3(1, -4, 0));
    auto* slow = box->gameObject()->AddComponent<Slowdown>();
    // Must be set before the first step, as FixedUpdate reads through it.
    slow->rb = rb;
    // The gap under the box is 0.2 and it closes by 0.08 a step, so the hit comes within a few
    // steps; 20 is only a bound. Stopping at the first hit reads the velocity before later steps
    // can change it.
    for (int i = 0; i < 20 && Rec(box).hits.empty(); ++i) Steps(1);
    ASSERT_EQ(Rec(box).hits.size(), 1u);
    // With gravity off the approach is still (1, -4, 0), and 0.6 of it is (0.6, -2.4, 0). The
    // solver alone would have stopped the downward part.
    EXPECT_NEAR(rb->velocity().x, 0.6f, 1e-4f);
    EXPECT_NEAR(rb->velocity().y, -2.4f, 1e-4f);
}

TEST_F(PhysicsTest, AngularVelocityIsCappedAndBodiesChangeKinematicAtRunTime) {
    Rigidbody* rb = Body(Box("Spinner", Vec3(0, 5, 0)), false, false);
    rb->maxAngularVelocity = 30;
    rb->SetAngularVelocity(Vec3(0, 100, 0));
    Steps(1);
    EXPECT_NEAR(glm::length(rb->angularVelocity()), 30.0f, 1e-3f);

    rb->isKinematic = true;
    rb->useGravity = true;
    // Lets the switch take effect before the place to hold is read.
    Steps(1);
    const Vec3 held = rb->transform()->position();
    Steps(10);
    EXPECT_EQ(rb->transform()->position(), held) << "a kinematic body moves only by its transform";
    rb->isKinematic = false;
    // Ten steps from rest fall about 0.2 units, twice what the check asks for.
    Steps(10);
    EXPECT_LT(rb->transform()->position().y, held.y - 0.1f) << "simulated again, it falls";
}

TEST_F(PhysicsTest, FrictionOfBothSidesDecidesHowFarABodySlides) {
    // Three boxes pushed along the same floor: the floor's friction times each box's own.
    BoxCollider* floor = Box("Floor", Vec3(0, -0.5f, 0), Vec3(40, 1, 40));
    floor->friction = 1.0f;
    float slid[3];
    const float frictions[3] = {0.25f, 1.0f, 2.0f};
    for (int i = 0; i < 3; ++i) {
        // Ten units apart in x, so the boxes never touch each other as they slide along z.
        BoxCollider* box = Box("Box", Vec3(-10.0f + 10.0f * static_cast<float>(i), 0.5f, -15), Vec3(1.0f));
        box->friction = frictions[i];
        // Without this, friction at the base could tip a box, and its path would no longer follow
        // the sliding formula.
        Body(box, false)->constraints = kFreezeRotation;
    }
    // Settles the boxes on the floor, so that friction acts from the start of the slide.
    Steps(10);
    std::vector<Rigidbody*> bodies;
    // The floor has no body and is passed over. The bodies must come in the order they were
    // created, since slid[i] is compared with the result for frictions[i].
    for (const auto& o : world.objects())
        if (auto* rb = o->GetComponent<Rigidbody>()) bodies.push_back(rb);
    ASSERT_EQ(bodies.size(), 3u);
    for (Rigidbody* rb : bodies) rb->SetVelocity({0, 0, 5});
    // The slowest to stop has μ = 0.25 and needs 5 / (0.25 × 9.81), about 2 s, of these 3 s.
    Steps(150);
    for (int i = 0; i < 3; ++i) slid[i] = bodies[static_cast<size_t>(i)]->transform()->position().z + 15;
    // v² / (2 μ g) for μ = 0.25, 1 and 2.
    EXPECT_NEAR(slid[0], 25.0f / (2 * 0.25f * 9.81f), 0.4f);
    // The three distances are about 5.1, 1.27 and 0.64.
    EXPECT_NEAR(slid[1], 25.0f / (2 * 1.0f * 9.81f), 0.2f);
    EXPECT_NEAR(slid[2], 25.0f / (2 * 2.0f * 9.81f), 0.2f);
}

TEST_F(PhysicsTest, ABodyMadeKinematicHoldsWhatRestsOnIt) {
    // It was simulated for a step: what it learnt of its inertia then must not make it give way.
    Rigidbody* floor = Body(Box("Floor", Vec3(0, 0, 0), Vec3(2, 1, 2)), false, false);
    Steps(1);
    floor->isKinematic = true;
    // Off the floor's centre, so its weight would turn a floor that still had a finite inertia,
    // not just push it down.
    BoxCollider* crate = Box("Crate", Vec3(0.5f, 2, 0), Vec3(0.5f));
    Body(crate, false);
    Steps(150);
    // The floor's top is at 0.5 and the crate is 0.25 from centre to base. A rotation w of 1 means
    // that it did not tilt.
    EXPECT_NEAR(crate->transform()->position().y, 0.75f, 0.01f);
    EXPECT_NEAR(crate->transform()->rotation().w, 1.0f, 1e-3f);
}

TEST_F(PhysicsTest, ChildCollidersMoveWithTheirBodyAndCallBothObjects) {
    Box("Ground", Vec3(0, -0.5f, 0), Vec3(20, 1, 20));
    GameObject* member = world.CreateObject("Member");
    member->transform()->localPosition = Vec3(0, 3, 0);
    member->AddComponent<Recorder>();
    auto* rb = member->AddComponent<Rigidbody>();
    GameObject* foot = world.CreateObject("Foot", member->transform());
    foot->transform()->localPosition = Vec3(0, -1, 0);
    auto* box = foot->AddComponent<BoxCollider>();
    foot->AddComponent<Recorder>();
    // Already true before any step: the foot has no body of its own, so its collider belongs to
    // the one on its parent.
    EXPECT_EQ(box->attachedRigidbody(), rb);
    Steps(150);
    // The foot's box (half a unit high) rests on the ground, one unit below the body.
    EXPECT_NEAR(member->transform()->position().y, 1.5f, 0.03f);
    EXPECT_EQ(Rec(box).Count("hit:Ground"), 1);
    EXPECT_EQ(Rec(rb).Count("hit:Ground"), 1);
}

TEST_F(PhysicsTest, ABodyWrittenBackAfterItsMovingParentKeepsItsOwnWorldPlace) {
    // Registered in this order, the parent is written back between its two children: the second is
    // placed under where the parent stands now, not where it stood when the first was written.
    GameObject* parent = world.CreateObject("Parent");
    parent->transform()->localPosition = Vec3(0, 10, 0);
    // Uneven on purpose: once the parent has turned, undoing its scale and its rotation in the
    // wrong order gives another local position.
    parent->transform()->localScale = Vec3(2, 1, 0.5f);
    GameObject* first = world.CreateObject("First", parent->transform());
    first->transform()->localPosition = Vec3(5, 0, 0);
    Body(first->AddComponent<BoxCollider>(), false, false);
    Rigidbody* carrier = Body(parent->AddComponent<BoxCollider>(), false, false);
    carrier->SetVelocity(Vec3(3, 0, 0));
    carrier->SetAngularVelocity(Vec3(0, 1, 0));
    GameObject* second = world.CreateObject("Second", parent->transform());
    second->transform()->localPosition = Vec3(-5, 0, 0);
    Body(second->AddComponent<BoxCollider>(), false, false);
    // The parent's scale of 2 puts this at x = -10. The body has no velocity and no gravity, so it
    // must stay there while its parent moves and turns.
    const Vec3 secondAt = second->transform()->position();
    Steps(50);
    EXPECT_GT(parent->transform()->position().x, 2.5f) << "the parent flew on";
    EXPECT_LT(glm::length(second->transform()->position() - secondAt), 1e-3f);
}

}  // namespace
}  // namespace ft::test
