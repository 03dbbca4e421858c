/*
 * Walks a character controller over boxes in fixed physics steps and checks grounding, walls,
 * steps, slopes, triggers and moving obstacles. A test places its boxes, makes a runner, sets its
 * input and runs steps; the walker then turns that input into one Move per step, whose speed
 * depends on whether it was grounded before. Positions are of the feet, since the controller's
 * centre is raised by 1.
 */
#include "platform/physics/character_controller.hpp"

#include <gtest/gtest.h>

#include "physics_fixture.hpp"

namespace ft::test {
namespace {

// The runner's mover: 7 units per second on the ground, sinking at 10 in the air.
class Walker : public Behaviour {
public:
    // Direction on the ground, set by the tests; y is not used.
    Vec3 input{0.0f};
    // Must be set before the first step, since FixedUpdate reads it at once.
    CharacterController* cc = nullptr;
    void FixedUpdate() override {
        Vec3 move(input.x, -10, input.z);
        // Scales the downward part too: a grounded step presses down by 10 * 7 * 0.02 = 1.4, a
        // step in the air by 0.2.
        if (cc->isGrounded()) move *= 7.0f;
        cc->Move(move * 0.02f);
    }
};

class ControllerTest : public PhysicsTest {
protected:
    ControllerTest() { Box("Ground", Vec3(0, -0.5f, 0), Vec3(100, 1, 100)); }

    Walker* Runner(Vec3 feet) {
        GameObject* o = world.CreateObject("Player");
        o->transform()->localPosition = feet;
        auto* cc = o->AddComponent<CharacterController>();
        cc->center = Vec3(0, 1, 0);  // feet at the object's origin
        o->AddComponent<Recorder>();
        auto* w = o->AddComponent<Walker>();
        w->cc = cc;
        return w;
    }
    static float Feet(const Walker* w) { return w->transform()->position().y; }
};

TEST_F(ControllerTest, GroundedOnTheGroundAndNotInTheAir) {
    Walker* w = Runner(Vec3(0, 3, 0));
    Steps(1);
    EXPECT_FALSE(w->cc->isGrounded()) << "three units up";
    Steps(40);  // sinks at 10 per second
    EXPECT_TRUE(w->cc->isGrounded());
    EXPECT_NEAR(Feet(w), 0.0f, 0.05f);
    w->input = Vec3(0, 0, 1);
    Steps(50);
    EXPECT_TRUE(w->cc->isGrounded());
    EXPECT_NEAR(w->transform()->position().z, 7.0f, 0.2f) << "7 units per second for one second";
    EXPECT_NEAR(Feet(w), 0.0f, 0.05f);
    EXPECT_NEAR(w->cc->velocity().z, 7.0f, 0.1f);
    // Off the edge of a ledge: in the air again.
    w->transform()->localPosition = Vec3(0, 5, 0);
    // Even a step still scaled as grounded drops it by 1.4, to 3.6, well clear of the ground.
    Steps(1);
    EXPECT_FALSE(w->cc->isGrounded());
}

TEST_F(ControllerTest, WallsStopItAndItSlidesAlongThem) {
    Box("Wall", Vec3(0, 1, 5), Vec3(20, 2, 1));
    Walker* w = Runner(Vec3(0, 0.01f, 0));
    w->input = Vec3(0.5f, 0, 1);
    Steps(100);
    EXPECT_NEAR(w->transform()->position().z, 4.5f - 0.5f, 0.05f) << "against the wall's face";
    // Unhindered it would cover 0.5 * 7 * 2 s = 7 units in x.
    EXPECT_GT(w->transform()->position().x, 3.0f) << "sliding along it";
    EXPECT_TRUE(w->cc->isGrounded());
}

struct StepCase {
    const char* name;
    float height;
    bool climbs;
};

class StepTest : public ControllerTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(StepTest, StepsUpToTheStepOffsetAreClimbed) {
    const StepCase& c = GetParam();
    // 40 deep around z = 23, so its face stands at z = 3 and its top runs to z = 43, beyond the 14
    // units walked in 100 steps.
    Box("Step", Vec3(0, c.height / 2, 23), Vec3(10, c.height, 40));
    Walker* w = Runner(Vec3(0, 0.01f, 0));
    w->cc->stepOffset = 0.3f;
    w->input = Vec3(0, 0, 1);
    Steps(100);
    if (c.climbs) {
        EXPECT_GT(w->transform()->position().z, 5.0f) << c.name;
        EXPECT_NEAR(Feet(w), c.height, 0.05f) << c.name;
    } else {
        EXPECT_NEAR(w->transform()->position().z, 3.0f - 0.5f, 0.05f) << c.name;
        EXPECT_NEAR(Feet(w), 0.0f, 0.05f) << c.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Heights, StepTest,
                         ::testing::Values(StepCase{"kerb", 0.2f, true},
                                           StepCase{"at the offset", 0.29f, true},
                                           StepCase{"too high", 0.6f, false}));

struct SlopeCase {
    const char* name;
    float degrees;
    bool climbs;
};

class SlopeTest : public ControllerTest, public ::testing::WithParamInterface<SlopeCase> {};

TEST_P(SlopeTest, SlopesUpToTheLimitAreWalkable) {
    const SlopeCase& c = GetParam();
    // A long ramp rising along +z from z = 2.
    BoxCollider* ramp = Box("Ramp", Vec3(0, 0, 0), Vec3(10, 0.2f, 20));
    const float rad = glm::radians(c.degrees);
    // The negative angle about x lifts the +z end.
    ramp->transform()->localRotation = glm::angleAxis(-rad, Vec3(1, 0, 0));
    // Moves the centre half the ramp's length up the slope, so that its low end stays at z = 2 on
    // the ground: for 20 degrees the centre is at y = 3.42, z = 11.40.
    ramp->transform()->localPosition = Vec3(0, 10 * std::sin(rad), 2 + 10 * std::cos(rad));
    Walker* w = Runner(Vec3(0, 0.01f, 0));
    w->cc->slopeLimit = 45;
    w->cc->stepOffset = 0.1f;
    w->input = Vec3(0, 0, 1);
    Steps(100);
    if (c.climbs)
        EXPECT_GT(Feet(w), 1.0f) << c.name;
    else
        EXPECT_LT(Feet(w), 0.4f) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Angles, SlopeTest,
                         ::testing::Values(SlopeCase{"gentle", 20, true}, SlopeCase{"steep", 60, false}));

TEST_F(ControllerTest, EntersTriggersLikeABody) {
    BoxCollider* finish = Box("FinishLine", Vec3(0, 1, 5), Vec3(10, 2, 1), true);
    Walker* w = Runner(Vec3(0, 0.01f, 0));
    w->input = Vec3(0, 0, 1);
    Steps(100);
    // The zone spans z from 4.5 to 5.5, and a walk of 14 units goes right through.
    EXPECT_EQ(Rec(finish).Edges(), (std::vector<std::string>{"enter:Player", "exit:Player"}));
    EXPECT_EQ(Rec(w).Edges(), (std::vector<std::string>{"enter:FinishLine", "exit:FinishLine"}));
    EXPECT_GT(w->transform()->position().z, 6.0f) << "a trigger does not block";
}

TEST_F(ControllerTest, KinematicObstaclesBlockAndPushOut) {
    BoxCollider* gate = Box("Gate", Vec3(0, 1, 3), Vec3(10, 2, 0.5f));
    Body(gate, true);
    Walker* w = Runner(Vec3(0, 0.01f, 0));
    w->input = Vec3(0, 0, 1);
    Steps(50);
    EXPECT_NEAR(w->transform()->position().z, 3 - 0.25f - 0.5f, 0.05f);
    // The gate moves onto the runner: it is pushed out instead of staying inside.
    w->input = Vec3(0.0f);
    // Its near face comes to 2.25, where the runner's centre stood, so the runner has to give way
    // to about 1.75.
    gate->transform()->localPosition.z = 2.5f;
    Steps(2);
    EXPECT_LT(w->transform()->position().z, 2.5f - 0.25f - 0.45f);
}

}  // namespace
}  // namespace ft::test
