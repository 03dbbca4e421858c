// Moving triggers of a layer kept from itself stay out of Bullet's broadphase: they hear the same
// enters, stays and exits in the same order as they would inside it, rays still meet them, and they
// move in and out as the layer table changes without a pair flickering.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>

#include "physics_fixture.hpp"
#include "platform/physics/capsule_collider.hpp"
#include "platform/physics/layer_table.hpp"
#include "platform/physics/mesh_collider.hpp"
#include "platform/physics/sphere_collider.hpp"

namespace ft::test {
namespace {

using Events = std::vector<std::string>;
constexpr int kCrowd = 5;

// Writes every trigger and collision callback its object hears into one log shared by all, under the
// number of the step.
class Listener : public Behaviour {
public:
    Events* log = nullptr;
    const int* step = nullptr;
    void OnTriggerEnter(Collider& c) override { Note("enter", c); }
    void OnTriggerStay(Collider& c) override { Note("stay", c); }
    void OnTriggerExit(Collider& c) override { Note("exit", c); }
    void OnCollisionEnter(const Collision& c) override { Note("hit", *c.collider); }
    void OnCollisionExit(const Collision& c) override { Note("unhit", *c.collider); }

private:
    void Note(const char* what, const Collider& c) {
        char at[8];
        std::snprintf(at, sizeof at, "%03d ", *step);
        log->push_back(at + gameObject()->name + " " + what + ":" + c.gameObject()->name);
    }
};

CapsuleCollider* Runner(World& world, const std::string& name, Vec3 at) {
    GameObject* o = world.CreateObject(name);
    o->transform()->localPosition = at;
    auto* capsule = o->AddComponent<CapsuleCollider>();
    capsule->center = {0, 0.9f, 0};
    capsule->radius = 0.3f;
    capsule->height = 1.8f;
    capsule->isTrigger = true;
    capsule->layer = kCrowd;
    auto* body = o->AddComponent<Rigidbody>();
    body->isKinematic = true;
    body->useGravity = false;
    o->AddComponent<Recorder>();
    return capsule;
}

struct ZoneCase {
    const char* name;
    std::function<void(GameObject&)> build;  // what the runners cross, on an object at the origin
    // Whether every step must match. Bullet holds a contact point of a manifold, stale, for as long
    // as its pair cache keeps the pair, which its lazy clean-up decides some steps after the bounds
    // part; outside it the pair ends as the bounds part. Enters still match step for step.
    bool exact = true;
};

Events Only(const std::string& kind, const Events& log) {
    Events out;
    for (const std::string& e : log)
        if (e.find(" " + kind + ":") != std::string::npos) out.push_back(e);
    return out;
}

// Three runners abreast cross the zone, passing a ball that rolls across their lanes; the zone is
// switched off and on while they are inside, one runner is switched off and on, another destroyed.
// Returns every callback that the runners, the zone and the ball heard, by step, and the most
// triggers that were kept out of Bullet's broadphase at once. Within a step the callbacks come in the
// order of the colliders' ids, which differ from one World to the next: each step's are sorted.
Events Crossing(const ZoneCase& c, bool secluded, size_t& secludedSeen) {
    World world;
    world.AddSystem(std::make_unique<PhysicsWorld>());
    PhysicsWorld& physics = *world.GetSystem<PhysicsWorld>();
    if (secluded) physics.IgnoreLayerCollision(kCrowd, kCrowd);
    Events log;
    GameObject* zone = world.CreateObject("Zone");
    zone->SetActive(false);  // registers its collider once built
    c.build(*zone);
    zone->SetActive(true);
    std::vector<CapsuleCollider*> runners;
    for (int i = 0; i < 3; ++i)
        runners.push_back(Runner(world, "Runner" + std::to_string(i), Vec3(-4.0f, -0.9f, i - 1.0f)));
    GameObject* ball = world.CreateObject("Ball");
    ball->transform()->localPosition = {-3, 0, -1};
    ball->AddComponent<SphereCollider>()->radius = 0.4f;
    auto* rolling = ball->AddComponent<Rigidbody>();
    rolling->useGravity = false;
    rolling->SetVelocity(Vec3(0, 0, 1));
    int step = 0;
    for (GameObject* o :
         {zone, ball, runners[0]->gameObject(), runners[1]->gameObject(), runners[2]->gameObject()}) {
        auto* listener = o->AddComponent<Listener>();
        listener->log = &log;
        listener->step = &step;
    }
    for (; step < 170; ++step) {
        for (CapsuleCollider*& r : runners)
            if (r) r->transform()->localPosition.x += 0.05f;
        if (step == 70) zone->SetActive(false);
        if (step == 73) zone->SetActive(true);
        if (step == 80) runners[1]->SetEnabled(false);
        if (step == 84) runners[1]->SetEnabled(true);
        if (step == 90) world.Destroy(runners[2]->gameObject());
        world.Frame(0.02f);
        if (step == 90) runners[2] = nullptr;
        secludedSeen = std::max(secludedSeen, physics.secludedTriggerCount());
    }
    std::sort(log.begin(), log.end());
    return log;
}

class SecludedCrossingTest : public ::testing::TestWithParam<ZoneCase> {};

TEST_P(SecludedCrossingTest, RunnersHearWhatTheyWouldHearInBulletsBroadphase) {
    const ZoneCase& c = GetParam();
    size_t inBullet = 0, outside = 0;
    const Events expected = Crossing(c, false, inBullet);
    const Events seen = Crossing(c, true, outside);
    EXPECT_EQ(inBullet, 0u) << c.name << ": a layer that meets itself stays in Bullet";
    EXPECT_EQ(outside, 3u) << c.name;
    if (c.exact) {
        EXPECT_EQ(seen, expected) << c.name;
    } else {
        EXPECT_EQ(Only("enter", seen), Only("enter", expected)) << c.name;
        EXPECT_EQ(Only("exit", seen).size(), Only("exit", expected).size()) << c.name;
    }
    const auto count = [&](const std::string& e) {
        return std::count_if(seen.begin(), seen.end(),
                             [&](const std::string& s) { return s.substr(4) == e; });
    };
    // What the comparison rests on: every way a pair begins and ends happened.
    EXPECT_GE(count("Zone enter:Runner0"), 1) << c.name;
    EXPECT_EQ(count("Runner0 enter:Zone"), count("Runner0 exit:Zone")) << c.name;
    EXPECT_GE(count("Runner1 enter:Zone"), 2) << c.name << ": again after it came back itself";
    EXPECT_GE(count("Runner2 exit:Zone"), 1) << c.name << ": as it was destroyed inside";
    EXPECT_EQ(count("Runner0 enter:Ball"), 1) << c.name << ": the rolling ball met the crowd";
    EXPECT_EQ(count("Ball exit:Runner0"), 1) << c.name;
}

std::vector<Vec3> Quad() {
    return {{0, -1, -3}, {0, -1, 3}, {0, 3, 3}, {0, 3, -3}};
}

INSTANTIATE_TEST_SUITE_P(Zones, SecludedCrossingTest,
                         ::testing::Values(ZoneCase{"box zone",
                                                    [](GameObject& o) {
                                                        auto* box = o.AddComponent<BoxCollider>();
                                                        box->size = {3, 2, 4};
                                                        box->isTrigger = true;
                                                    }},
                                           ZoneCase{"sphere zone",
                                                    [](GameObject& o) {
                                                        auto* sphere = o.AddComponent<SphereCollider>();
                                                        sphere->radius = 1.8f;
                                                        sphere->isTrigger = true;
                                                    }},
                                           ZoneCase{"capsule zone lying across",
                                                    [](GameObject& o) {
                                                        auto* capsule = o.AddComponent<CapsuleCollider>();
                                                        capsule->radius = 0.8f;
                                                        capsule->height = 5;
                                                        capsule->direction = 2;
                                                        capsule->isTrigger = true;
                                                    },
                                                    false},
                                           ZoneCase{"solid mesh wall",
                                                    [](GameObject& o) {
                                                        auto* mesh = o.AddComponent<MeshCollider>();
                                                        mesh->SetMesh(Quad(), {0, 1, 2, 0, 2, 3});
                                                    },
                                                    false}),
                         [](const ::testing::TestParamInfo<ZoneCase>& info) {
                             std::string name = info.param.name;
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

class SecludedTriggerTest : public PhysicsTest {
protected:
    SecludedTriggerTest() { physics->IgnoreLayerCollision(kCrowd, kCrowd); }
};

TEST_F(SecludedTriggerTest, RaysAndPressesMeetThemWhereCodeLastPutThem) {
    Box("Wall", Vec3(0, 1, 10), Vec3(10, 4, 1));
    CapsuleCollider* runner = Runner(world, "Runner", Vec3(0, 0, 5));
    Steps(1);
    ASSERT_EQ(physics->secludedTriggerCount(), 1u);
    RaycastHit hit;
    ASSERT_TRUE(physics->Raycast(Vec3(0, 0.9f, 0), Vec3(0, 0, 1), 100, hit));
    EXPECT_EQ(hit.collider, runner);
    EXPECT_NEAR(hit.distance, 4.7f, 1e-3f);
    EXPECT_EQ(hit.rigidbody(), runner->attachedRigidbody());

    runner->transform()->localPosition.x = 3;  // no step since
    ASSERT_TRUE(physics->Raycast(Vec3(0, 0.9f, 0), Vec3(0, 0, 1), 100, hit));
    EXPECT_EQ(hit.collider->gameObject()->name, "Wall") << "where the runner was, the ray passes";
    EXPECT_TRUE(physics->PressAt(Vec3(3, 0.9f, 0), Vec3(0, 0, 1)));
    EXPECT_EQ(Rec(runner).Count("press"), 1);
}

TEST_F(SecludedTriggerTest, APairCarriesOnAsTheTableMovesTheTriggerInAndOutOfBullet) {
    BoxCollider* zone = Box("Zone", Vec3(0), Vec3(4), true);
    CapsuleCollider* runner = Runner(world, "Runner", Vec3(0));
    Steps(2);
    EXPECT_EQ(physics->secludedTriggerCount(), 1u);
    physics->IgnoreLayerCollision(kCrowd, kCrowd, false);
    Steps(2);
    EXPECT_EQ(physics->secludedTriggerCount(), 0u);
    physics->IgnoreLayerCollision(kCrowd, kCrowd);
    Steps(2);
    EXPECT_EQ(physics->secludedTriggerCount(), 1u);
    EXPECT_EQ(Rec(zone).Edges(), (Events{"enter:Runner"}));
    EXPECT_EQ(Rec(runner).Count("stay:Zone"), 5);
    physics->IgnoreLayerCollision(kCrowd, 0);  // the zone's layer
    Steps(1);
    EXPECT_EQ(Rec(runner).Edges(), (Events{"enter:Zone", "exit:Zone"}));
}

}  // namespace
}  // namespace ft::test
