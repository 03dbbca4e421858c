// Trigger and collision pairs: which colliders meet, enter and exit in pairs, and what callbacks
// may do to the world.
#include <gtest/gtest.h>

#include <algorithm>

#include "physics_fixture.hpp"
#include "platform/physics/capsule_collider.hpp"
#include "platform/physics/sphere_collider.hpp"

namespace ft::test {
namespace {

using Events = std::vector<std::string>;

TEST_F(PhysicsTest, KinematicRunnerCrossingATriggerEntersAndExitsOnce) {
    BoxCollider* zone = Box("DeathZone", Vec3(0, 0, 0), Vec3(4, 2, 4), true);
    BoxCollider* runner = Box("Runner", Vec3(-5, 0, 0));
    Body(runner, true);
    // 7 units per second, as the runner walks, from one side to the other.
    for (int i = 0; i < 100; ++i) {
        runner->transform()->localPosition.x += 7 * 0.02f;
        Steps(1);
    }
    EXPECT_EQ(Rec(zone).Edges(), (Events{"enter:Runner", "exit:Runner"}));
    EXPECT_EQ(Rec(runner).Edges(), (Events{"enter:DeathZone", "exit:DeathZone"}));
    // Inside for about (4 + 1) / 7 seconds: one stay per step but the first.
    EXPECT_NEAR(Rec(zone).Count("stay:Runner"), 5.0f / 7 / 0.02f, 3);
    EXPECT_EQ(Rec(runner).Count("stay:DeathZone"), Rec(zone).Count("stay:Runner"));
    EXPECT_EQ(physics->touchingPairCount(), 0u);
}

// A round runner on a kinematic body walks through a zone in steps of 1 cm: it enters when its
// surface first reaches the zone's box and leaves when it no longer does, however the zone is turned.
struct CrossingCase {
    const char* name;
    bool capsule;   // else a sphere
    float zoneYaw;  // degrees about the vertical
    float reach;    // how far from the zone's centre along x the runner's centre is when it touches
};

class CrossingTest : public PhysicsTest, public ::testing::WithParamInterface<CrossingCase> {};

TEST_P(CrossingTest, ARoundRunnerEntersAndLeavesABoxZoneWhereTheirShapesMeet) {
    const CrossingCase& c = GetParam();
    BoxCollider* zone = Box("Zone", Vec3(0), Vec3(4, 2, 4), true);
    zone->transform()->SetLocalEulerAngles({0, c.zoneYaw, 0});
    GameObject* runner = world.CreateObject("Runner");
    runner->transform()->localPosition = {-4, 0, 0};
    Collider* shape = nullptr;
    if (c.capsule) {
        auto* capsule = runner->AddComponent<CapsuleCollider>();
        capsule->radius = 0.3f;
        capsule->height = 1.8f;
        shape = capsule;
    } else {
        auto* sphere = runner->AddComponent<SphereCollider>();
        sphere->radius = 0.5f;
        shape = sphere;
    }
    shape->isTrigger = true;
    Body(shape, true, false);
    Recorder& rec = *runner->AddComponent<Recorder>();
    float enteredAt = 0, leftAt = 0;
    for (int i = 0; i < 800; ++i) {
        runner->transform()->localPosition.x += 0.01f;
        const size_t before = rec.Edges().size();
        Steps(1);
        if (rec.Edges().size() == before) continue;
        (rec.Edges().back() == "enter:Zone" ? enteredAt : leftAt) = runner->transform()->localPosition.x;
    }
    EXPECT_EQ(rec.Edges(), (Events{"enter:Zone", "exit:Zone"})) << c.name;
    EXPECT_NEAR(enteredAt, -c.reach, 0.011f) << c.name;
    EXPECT_NEAR(leftAt, c.reach + 0.01f, 0.011f) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, CrossingTest,
    ::testing::Values(CrossingCase{"capsule, square zone", true, 0, 2.3f},
                      CrossingCase{"capsule, zone turned to a corner", true, 45, 2.8284f + 0.3f},
                      CrossingCase{"sphere, square zone", false, 0, 2.5f},
                      CrossingCase{"sphere, zone turned to a corner", false, 45, 2.8284f + 0.5f}));

TEST_F(PhysicsTest, AKinematicBodyWithOnlyATriggerIsOneObjectThatStillMovesAndMeets) {
    Box("Ground", Vec3(0, -1, 0), Vec3(10, 1, 10));
    BoxCollider* runner = Box("Runner", Vec3(0), Vec3(1), true);
    Rigidbody* body = Body(runner, true, false);
    Steps(1);
    EXPECT_EQ(physics->simulatedObjectCount(), 2u) << "the ground and the runner's trigger";
    EXPECT_EQ(Rec(runner).Count("enter:Ground"), 1);
    runner->transform()->localPosition.x += 0.1f;
    Steps(1);
    EXPECT_NEAR(body->velocity().x, 0.1f / 0.02f, 1e-3f) << "the velocity of its move by code";
    // Simulated, it falls whether or not it has a solid collider; without one it touches nothing, so
    // it flies with the free bodies and its trigger goes with it.
    body->isKinematic = false;
    body->useGravity = true;
    Steps(5);
    EXPECT_EQ(physics->freeBodyCount(), 1u);
    EXPECT_LT(runner->transform()->position().y, 0.0f);
    Steps(50);
    EXPECT_EQ(Rec(runner).Count("exit:Ground"), 1) << "the trigger fell through the ground with it";
}

struct PairingCase {
    const char* name;
    bool aTrigger, bTrigger;
    int aBody, bBody;  // 0 none, 1 kinematic, 2 simulated (gravity off)
    bool meet;
};

class PairingTest : public PhysicsTest, public ::testing::WithParamInterface<PairingCase> {};

TEST_P(PairingTest, OverlappingCollidersMeetByTheEngineRules) {
    const PairingCase& c = GetParam();
    BoxCollider* a = Box("A", Vec3(0, 0, 0), Vec3(1.0f), c.aTrigger);
    BoxCollider* b = Box("B", Vec3(0.5f, 0, 0), Vec3(1.0f), c.bTrigger);
    if (c.aBody) Body(a, c.aBody == 1, false);
    if (c.bBody) Body(b, c.bBody == 1, false);
    Steps(2);
    const bool trigger = c.aTrigger || c.bTrigger;
    const int met = Rec(a).Count(trigger ? "enter:B" : "hit:B");
    EXPECT_EQ(met, c.meet ? 1 : 0) << c.name;
    EXPECT_EQ(Rec(b).Count(trigger ? "enter:A" : "hit:A"), met) << c.name << ": both sides hear it";
}

INSTANTIATE_TEST_SUITE_P(
    Rules, PairingTest,
    ::testing::Values(PairingCase{"static and static", false, false, 0, 0, false},
                      PairingCase{"static trigger and static", true, false, 0, 0, false},
                      PairingCase{"static trigger and kinematic body", true, false, 0, 1, true},
                      PairingCase{"kinematic trigger and static", true, false, 1, 0, true},
                      PairingCase{"two triggers, one kinematic", true, true, 0, 1, true},
                      PairingCase{"kinematic and kinematic", false, false, 1, 1, false},
                      PairingCase{"kinematic and static", false, false, 1, 0, false},
                      PairingCase{"simulated and static", false, false, 2, 0, true},
                      PairingCase{"simulated and kinematic", false, false, 2, 1, true},
                      PairingCase{"static trigger and simulated", true, false, 0, 2, true}));

enum class Leave { DisableCollider, DeactivateObject, DestroyObject, DestroyCollider };

class LeavingTest : public PhysicsTest, public ::testing::WithParamInterface<Leave> {};

TEST_P(LeavingTest, ColliderLeavingInsideATriggerGivesItsExitAndLeavesNothingBehind) {
    BoxCollider* zone = Box("Zone", Vec3(0, 0, 0), Vec3(4), true);
    BoxCollider* runner = Box("Runner", Vec3(0, 0, 0));
    Body(runner, true);
    Steps(2);
    ASSERT_EQ(Rec(zone).Edges(), (Events{"enter:Runner"}));
    Recorder& zoneRec = Rec(zone);

    // The runner's own recorder may go with it; what it heard is checked before that.
    Recorder& runnerRec = Rec(runner);
    switch (GetParam()) {
        case Leave::DisableCollider:
            runner->SetEnabled(false);
            break;
        case Leave::DeactivateObject:
            runner->gameObject()->SetActive(false);
            break;
        case Leave::DestroyObject:
            world.Destroy(runner->gameObject());
            break;
        case Leave::DestroyCollider:
            world.Destroy(runner);
            break;
    }
    const bool deferred = GetParam() == Leave::DestroyObject || GetParam() == Leave::DestroyCollider;
    if (!deferred) {
        EXPECT_EQ(zoneRec.Edges(), (Events{"enter:Runner", "exit:Runner"})) << "at once, in OnDisable";
        EXPECT_EQ(runnerRec.Edges(), (Events{"enter:Zone", "exit:Zone"}));
    }
    Steps(3);
    EXPECT_EQ(zoneRec.Edges(), (Events{"enter:Runner", "exit:Runner"}));
    EXPECT_EQ(physics->touchingPairCount(), 0u);
    if (deferred) {
        EXPECT_FALSE(zoneRec.lastOther) << "the reference to the destroyed collider reads empty";
    }
}

INSTANTIATE_TEST_SUITE_P(Ways, LeavingTest,
                         ::testing::Values(Leave::DisableCollider, Leave::DeactivateObject,
                                           Leave::DestroyObject, Leave::DestroyCollider));

// Runners inside three zones go in two waves of one frame each; the zones sit between them in creation
// order, so each runner is the lower id of some of its pairs and the higher of others. A wave of one
// and a wave of many find their pairs in different ways. Before anything touches, loners that touch
// nothing leave in a crowd of their own, so that what was learnt about the pairs then is out of date.
class WaveTest : public PhysicsTest, public ::testing::WithParamInterface<int> {};

TEST_P(WaveTest, DestroyedRunnersEndEveryPairOnceAndOthersStayInside) {
    const int perWave = GetParam();
    // Ids come from slots that earlier tests freed, in no set order: the roles go by id once made.
    const int runnersPerZone = 2 * perWave / 3 + 1;
    std::vector<BoxCollider*> made;
    for (int i = 0; i < 3 * (runnersPerZone + 1); ++i) made.push_back(Box("Runner", Vec3(20)));
    std::sort(made.begin(), made.end(),
              [](const BoxCollider* a, const BoxCollider* b) { return a->id().index < b->id().index; });
    std::vector<BoxCollider*> zones, runners;
    for (size_t i = 0; i < made.size(); ++i) {
        BoxCollider* box = made[i];
        if (i % static_cast<size_t>(runnersPerZone + 1) == 0) {
            box->gameObject()->name = "Zone" + std::to_string(zones.size());
            box->transform()->localPosition = Vec3(0);
            box->size = Vec3(4);
            box->isTrigger = true;
            zones.push_back(box);
        } else {
            Body(runners.emplace_back(box), true);
        }
    }
    BoxCollider* stayer = Box("Stayer", Vec3(20));
    Body(stayer, true);
    bool runnerBelow = false, runnerAbove = false;
    for (BoxCollider* r : runners) {
        runnerBelow |= r->id().index < zones[1]->id().index;
        runnerAbove |= r->id().index > zones[1]->id().index;
    }
    ASSERT_TRUE(runnerBelow && runnerAbove);
    ASSERT_GE(runners.size(), static_cast<size_t>(2 * perWave));
    for (int i = 0; i < 8; ++i)
        world.Destroy(Box("Loner", Vec3(-20.0f * static_cast<float>(i + 1)))->gameObject());
    Steps(1);
    runners.push_back(stayer);
    for (BoxCollider* r : runners) r->transform()->localPosition = Vec3(0);
    runners.pop_back();
    Steps(2);
    ASSERT_EQ(physics->touchingPairCount(), 3 * (runners.size() + 1));

    for (int wave = 1; wave <= 2; ++wave) {
        // Every other runner, so that each wave takes pairs from all over the list.
        for (int i = 0; i < perWave; ++i)
            world.Destroy(runners[static_cast<size_t>(2 * i + wave - 1)]->gameObject());
        Steps(1);
        for (BoxCollider* zone : zones) {
            const std::string& name = zone->gameObject()->name;
            EXPECT_EQ(Rec(zone).Count("exit:Runner"), wave * perWave) << name;
            EXPECT_EQ(Rec(zone).Count("exit:Stayer"), 0) << name;
            EXPECT_EQ(Rec(stayer).Count("enter:" + name), 1);
        }
        EXPECT_EQ(Rec(stayer).Edges().size(), 3u) << "the stayer heard no exit";
        EXPECT_EQ(physics->touchingPairCount(),
                  3 * (runners.size() + 1 - static_cast<size_t>(wave * perWave)));
    }
    Steps(1);
    EXPECT_EQ(Rec(stayer).Count("stay:Zone1"), 4) << "the stayer's pairs go on between the waves";
}

INSTANTIATE_TEST_SUITE_P(Sizes, WaveTest, ::testing::Values(1, 12));

TEST_F(PhysicsTest, ReactivatedInsideATriggerEntersAgain) {
    BoxCollider* zone = Box("Zone", Vec3(0, 0, 0), Vec3(4), true);
    BoxCollider* runner = Box("Runner", Vec3(0, 0, 0));
    Body(runner, true);
    Steps(2);
    runner->gameObject()->SetActive(false);
    Steps(2);
    runner->gameObject()->SetActive(true);
    Steps(2);
    EXPECT_EQ(Rec(zone).Edges(), (Events{"enter:Runner", "exit:Runner", "enter:Runner"}));
}

TEST_F(PhysicsTest, BehavioursAddedOrRemovedWhileInsideAreHeardOrNot) {
    // Who hears a trigger is remembered between steps; changes to the components must show.
    struct Late : Recorder {};
    BoxCollider* zone = Box("Zone", Vec3(0, 0, 0), Vec3(4), true);
    BoxCollider* runner = Box("Runner", Vec3(0, 0, 0));
    Body(runner, true);
    Steps(3);
    auto* late = zone->gameObject()->AddComponent<Late>();
    Steps(2);
    EXPECT_EQ(late->Count("stay:Runner"), 2);
    world.Destroy(&Rec(zone));
    Steps(1);
    EXPECT_EQ(late->Count("stay:Runner"), 3);
    runner->transform()->localPosition.x = 10;
    Steps(1);
    EXPECT_EQ(late->Edges(), (Events{"exit:Runner"}));
}

struct ApproachCase {
    const char* name;
    Vec3 velocityA;
    bool bSimulated;
    Vec3 velocityB;
};

class ApproachTest : public PhysicsTest, public ::testing::WithParamInterface<ApproachCase> {};

TEST_P(ApproachTest, CollisionEnterReportsTheApproachVelocity) {
    const ApproachCase& c = GetParam();
    BoxCollider* a = Box("A", Vec3(-1.2f, 0, 0));
    BoxCollider* b = Box("B", Vec3(1.2f, 0, 0));
    Body(a, false, false)->SetVelocity(c.velocityA);
    if (c.bSimulated) Body(b, false, false)->SetVelocity(c.velocityB);
    for (int i = 0; i < 100 && Rec(a).hits.empty(); ++i) Steps(1);
    ASSERT_EQ(Rec(a).hits.size(), 1u) << c.name;
    ASSERT_EQ(Rec(b).hits.size(), 1u) << c.name;
    const Vec3 expected = c.velocityB - c.velocityA;  // the other side's velocity minus this side's
    const Collision& seenByA = Rec(a).hits[0];
    const Collision& seenByB = Rec(b).hits[0];
    EXPECT_NEAR(glm::length(seenByA.relativeVelocity - expected), 0.0f, 1e-3f) << c.name;
    EXPECT_NEAR(glm::length(seenByB.relativeVelocity + expected), 0.0f, 1e-3f) << c.name;
    EXPECT_EQ(seenByA.gameObject, b->gameObject());
    EXPECT_EQ(seenByA.collider, b);
    ASSERT_FALSE(seenByA.contacts.empty());
    // Contacts lie between the boxes; A's normals point from B toward A.
    EXPECT_NEAR(seenByA.contacts[0].point.x,
                (a->transform()->position().x + b->transform()->position().x) / 2, 0.1f);
    EXPECT_LT(seenByA.contacts[0].normal.x, -0.9f);
    EXPECT_GT(seenByB.contacts[0].normal.x, 0.9f);
    EXPECT_EQ(seenByA.contacts[0].thisCollider, a);
    EXPECT_EQ(seenByB.contacts[0].thisCollider, b);
}

INSTANTIATE_TEST_SUITE_P(Speeds, ApproachTest,
                         ::testing::Values(ApproachCase{"onto a wall", {5, 0, 0}, false, {}},
                                           ApproachCase{"head on", {3, 0, 0}, true, {-2, 0, 0}},
                                           ApproachCase{"glancing", {4, 1, 0}, true, {0, 0, 0.5f}}));

TEST_F(PhysicsTest, LandingRelativeSpeedMatchesTheFallSpeed) {
    Box("Glass", Vec3(0, -0.5f, 0), Vec3(4, 1, 4));
    BoxCollider* jumper = Box("Jumper", Vec3(0, 2.5f, 0));
    Rigidbody* rb = Body(jumper, false);
    float lastSpeed = 0;
    for (int i = 0; i < 100 && Rec(jumper).hits.empty(); ++i) {
        lastSpeed = -rb->velocity().y;
        Steps(1);
    }
    ASSERT_EQ(Rec(jumper).hits.size(), 1u);
    // Free fall of 2 units: about 6.3 units per second, plus at most one step of gravity.
    const float reported = Rec(jumper).hits[0].relativeVelocity.y;
    EXPECT_GT(reported, lastSpeed - 1e-3f);
    EXPECT_LT(reported, lastSpeed + 9.81f * 0.02f + 1e-3f);
    EXPECT_NEAR(reported, std::sqrt(2 * 9.81f * 2), 0.4f);
}

TEST_F(PhysicsTest, CallbacksMayDestroyAddBodiesAndReparent) {
    // In one trigger enter: destroy the runner, give another object a body, re-parent a third.
    struct Meddler : Behaviour {
        GameObject* victim = nullptr;
        GameObject* piece = nullptr;
        GameObject* moved = nullptr;
        void OnTriggerEnter(Collider&) override {
            Destroy(victim);
            piece->AddComponent<Rigidbody>();
            moved->transform()->SetParent(piece->transform());
        }
    };
    Box("Ground", Vec3(0, -0.5f, 0), Vec3(20, 1, 20));
    BoxCollider* zone = Box("Zone", Vec3(0, 0, 0), Vec3(2), true);
    BoxCollider* runner = Box("Runner", Vec3(-3, 0, 0));
    Body(runner, true);
    BoxCollider* piece = Box("Piece", Vec3(5, 3, 0));
    BoxCollider* moved = Box("Moved", Vec3(5, 4.2f, 0));
    auto* meddler = zone->gameObject()->AddComponent<Meddler>();
    meddler->victim = runner->gameObject();
    meddler->piece = piece->gameObject();
    meddler->moved = moved->gameObject();
    const Ref<BoxCollider> alive = runner;
    for (int i = 0; i < 40; ++i) {
        if (alive) alive->transform()->localPosition.x += 0.2f;
        Steps(1);
    }
    EXPECT_FALSE(alive);
    EXPECT_EQ(Rec(zone).Edges(), (Events{"enter:Runner", "exit:Runner"}));
    Steps(100);
    // The piece fell onto the ground with the re-parented box riding on it as part of its body.
    EXPECT_EQ(moved->attachedRigidbody(), piece->attachedRigidbody());
    EXPECT_NEAR(piece->transform()->position().y, 0.5f, 0.05f);
    EXPECT_NEAR(moved->transform()->position().y, 1.7f, 0.05f);
    EXPECT_EQ(physics->bodyCount(), 1u);
}

TEST_F(PhysicsTest, ResizingATriggerAtRunTimeChangesWhatIsInside) {
    BoxCollider* zone = Box("Zone", Vec3(0, 0, 0), Vec3(1), true);
    BoxCollider* runner = Box("Runner", Vec3(3, 0, 0));
    Body(runner, true);
    auto* sphere = world.CreateObject("Ball")->AddComponent<SphereCollider>();
    sphere->gameObject()->AddComponent<Recorder>();
    sphere->transform()->localPosition = Vec3(0, 0, 3);
    Body(sphere, true);
    Steps(2);
    EXPECT_TRUE(Rec(zone).Edges().empty());
    zone->size = Vec3(6.5f, 1, 1);
    Steps(2);
    EXPECT_EQ(Rec(zone).Edges(), (Events{"enter:Runner"}));
    zone->transform()->localScale = Vec3(1, 1, 7);  // the scale stretches it the other way too
    Steps(2);
    EXPECT_EQ(Rec(zone).Edges(), (Events{"enter:Runner", "enter:Ball"}));
    zone->size = Vec3(1);
    zone->transform()->localScale = Vec3(1);
    Steps(2);
    EXPECT_EQ(Rec(zone).Count("exit:Runner"), 1);
    EXPECT_EQ(Rec(zone).Count("exit:Ball"), 1);
}

TEST_F(PhysicsTest, RaycastFindsTheNearestColliderAndItsBody) {
    BoxCollider* near = Box("Near", Vec3(0, 0, 5));
    Body(near, true);
    Box("Far", Vec3(0, 0, 9));
    RaycastHit hit;
    ASSERT_TRUE(physics->Raycast(Vec3(0, 0, 0), Vec3(0, 0, 2), 100, hit));
    EXPECT_EQ(hit.collider, near);
    EXPECT_EQ(hit.rigidbody(), near->attachedRigidbody());
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
    EXPECT_FALSE(physics->Raycast(Vec3(0, 0, 0), Vec3(0, 0, 1), 4, hit)) << "beyond the maximum distance";
    // Moved by code since the last step: the ray sees it where it is now.
    near->transform()->localPosition.x = 10;
    ASSERT_TRUE(Physics::Raycast(Vec3(0, 0, 0), Vec3(0, 0, 1), hit));
    EXPECT_EQ(hit.collider->gameObject()->name, "Far");
}

}  // namespace
// A scene load clears the broadphase of what it destroys in one pass; what survives keeps its touches,
// also a body asleep on the floor, whose pair the broadphase would not look for again.
TEST_F(PhysicsTest, ASceneLoadLeavesTheTouchesOfSurvivorsAlone) {
    world.RegisterScene("next", [] {});
    BoxCollider* floor = Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
    BoxCollider* crate = Box("Crate", {0, 0.5f, 0});
    Body(crate, false);
    Box("Doomed", {0, 0.5f, 0}, Vec3(2.0f), true);
    DontDestroyOnLoad(floor->gameObject());
    DontDestroyOnLoad(crate->gameObject());
    Steps(200);  // the crate settles and falls asleep
    ASSERT_EQ(Rec(crate).Edges(), (std::vector<std::string>{"hit:Floor", "enter:Doomed"}));

    world.LoadScene("next");
    Steps(5);
    EXPECT_EQ(Rec(crate).Edges(), (std::vector<std::string>{"hit:Floor", "enter:Doomed", "exit:Doomed"}));
    EXPECT_EQ(Rec(floor).Edges(), std::vector<std::string>{"hit:Crate"});
}

}  // namespace ft::test
