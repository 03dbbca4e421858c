// Scenes and references: what survives a load, what reads empty afterwards, and prefabs.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/log.hpp"
#include "tests/platform/core/probe.hpp"

namespace ft::test {
namespace {

using Journal = std::vector<std::string>;

// A reference held across scenes, as a static instance field would be.
Ref<Probe> gStaticInstance;

// Starts each test with scene A loaded and an empty journal. Either scene builds two objects, a
// root carrying a probe and a child below it.
class Scenes : public CoreTest {
protected:
    Scenes() {
        for (const char* name : {"A", "B"}) {
            // The builder runs at load time, long after this loop. It captures name by value, and
            // the pointer stays good because it points at a string literal.
            world.RegisterScene(name, [this, name] {
                ++builds[name];
                Probe* p = world.CreateObject(std::string(name) + "-root")->AddComponent<Probe>();
                p->label = name;
                world.CreateObject(std::string(name) + "-child", p->transform());
            });
        }
        world.LoadScene("A");
        // LoadScene only files a request. Applying it here brings up A without running a frame,
        // and the journal is then emptied so tests see their own entries alone.
        world.ApplyPendingLoad();
        TakeJournal();
    }
    // The reference is a global and outlives the fixture, so it is cleared before the base class
    // goes and nothing carries over to the next test.
    ~Scenes() override { gStaticInstance = nullptr; }

    std::map<std::string, int> builds;
};

TEST_F(Scenes, LoadReplacesTheSceneAtTheEndOfTheFrame) {
    Ref<GameObject> oldRoot = world.Find("A-root");
    ASSERT_TRUE(oldRoot);
    gStaticInstance = oldRoot->GetComponent<Probe>();
    world.LoadScene("B");
    EXPECT_TRUE(oldRoot);  // not yet
    Frames(1);
    EXPECT_FALSE(oldRoot);
    EXPECT_FALSE(gStaticInstance);
    EXPECT_EQ(world.sceneName(), "B");
    EXPECT_NE(world.Find("B-root"), nullptr);
    EXPECT_NE(world.Find("B-child"), nullptr);
    EXPECT_EQ(world.Find("A-child"), nullptr);
    // Two objects are the root and child of B, so nothing of A is left over.
    EXPECT_EQ(world.objects().size(), 2u);
}

TEST_F(Scenes, RefStaysEmptyWhenItsSlotIsReused) {
    Probe* p = Spawn("first");
    Ref<Probe> ref = p;
    Destroy(p->gameObject());
    Frames(1);
    for (int i = 0; i < 50; ++i) Spawn("filler" + std::to_string(i));  // reuses the freed ids
    EXPECT_FALSE(ref);
    EXPECT_EQ(ref.get(), nullptr);
}

TEST_F(Scenes, DontDestroyOnLoadSurvivesTwoLoadsWithItsChildrenAndSequences) {
    Probe* keeper = Spawn("keeper");
    GameObject* child = world.CreateObject("keeper-child", keeper->transform());
    Ref<GameObject> childRef = child;
    gStaticInstance = keeper;
    // Only the keeper is named. Its child has to survive because it hangs below it.
    DontDestroyOnLoad(keeper->gameObject());
    int ticks = 0;
    keeper->onUpdate = [&](Probe&) { ++ticks; };
    Frames(1);
    for (const char* scene : {"B", "A"}) {
        world.LoadScene(scene);
        Frames(1);
        ASSERT_TRUE(gStaticInstance) << "after loading " << scene;
        EXPECT_TRUE(childRef);
        EXPECT_EQ(world.sceneName(), scene);
    }
    // One tick comes from the frame before the loads and one from each of the two loading frames,
    // 1 + 2 = 3, so a load costs the survivor no update.
    EXPECT_EQ(ticks, 3);
    Journal j = TakeJournal();
    EXPECT_EQ(std::count(j.begin(), j.end(), "keeper.OnDestroy"), 0);
    // The journal covers the keeper's whole life, so a single Start shows that a load does not
    // start it again.
    EXPECT_EQ(std::count(j.begin(), j.end(), "keeper.Start"), 1);
}

TEST_F(Scenes, DontDestroyOnLoadOfAChildTakesItOutOfTheDoomedTree) {
    GameObject* child = world.Find("A-child");
    Ref<GameObject> childRef = child;
    DontDestroyOnLoad(child);
    // A child left under A-root would be destroyed along with it, so the call has to detach it and
    // make it a root.
    EXPECT_EQ(child->transform()->parent(), nullptr);
    world.LoadScene("B");
    Frames(1);
    EXPECT_TRUE(childRef);
    EXPECT_EQ(world.Find("A-root"), nullptr);
}

TEST_F(Scenes, UnknownSceneIsLoggedAndChangesNothing) {
    LogCapture log;
    Ref<GameObject> root = world.Find("A-root");
    world.LoadScene("B");
    world.LoadScene("Nowhere");  // the earlier valid request stands
    Frames(1);
    EXPECT_EQ(log.Count("Nowhere"), 1);
    EXPECT_EQ(world.sceneName(), "B");
    EXPECT_FALSE(root);

    Ref<GameObject> bRoot = world.Find("B-root");
    // Emptied so that the size check below counts the messages of the second failed request alone.
    log.lines.clear();
    world.LoadScene("Nowhere");
    Frames(1);
    EXPECT_EQ(log.lines.size(), 1u);
    EXPECT_THAT(log.lines[0], testing::HasSubstr("\"Nowhere\""));
    EXPECT_TRUE(bRoot);
    EXPECT_EQ(world.sceneName(), "B");
    // The builder of B ran just once, so a failed request does not rebuild the scene that is
    // already loaded.
    EXPECT_EQ(builds["B"], 1);
    EXPECT_FALSE(world.HasScene("Nowhere"));
}

// A small prefab: a root with a probe and a child offset by one unit up.
GameObject* Turret() {
    // Instantiate gets this function without a world to pass on, so the prefab builds into the
    // current one.
    World& w = World::Current();
    GameObject* root = w.CreateObject("turret");
    // The label is set after AddComponent returns, yet the test below expects Awake to have seen
    // it. Awake therefore has to wait until the whole prefab is built.
    root->AddComponent<Probe>()->label = "turret";
    GameObject* barrel = w.CreateObject("barrel", root->transform());
    barrel->transform()->localPosition = {0, 1, 0};
    barrel->AddComponent<Probe>()->label = "barrel";
    return root;
}

TEST_F(Scenes, InstantiatePlacesAFreshCopyBeforeItAwakes) {
    const Vec3 where{5, 0, -2};
    const Quat turn = EulerToQuat({0, 90, 0});
    GameObject* a = Instantiate(Turret, where, turn);
    GameObject* b = Instantiate(Turret, where + Vec3(10, 0, 0), kIdentityRotation);
    ASSERT_NE(a, b);
    EXPECT_EQ(a->transform()->position(), where);
    // A yaw of 90 degrees turns forward from +Z to +X.
    EXPECT_LT(glm::length(a->transform()->forward() - Vec3(1, 0, 0)), 1e-5f);
    auto* probe = a->GetComponent<Probe>();
    EXPECT_EQ(probe->positionSeenInAwake, where);  // placed first, then awoken
    EXPECT_EQ(probe->labelSeenInAwake, "turret");
    Transform* barrel = a->transform()->Find("barrel");
    ASSERT_NE(barrel, nullptr);
    // The barrel's offset lies along the axis of the yaw, so the turn leaves it straight above the
    // root.
    EXPECT_LT(glm::length(barrel->position() - (where + Vec3(0, 1, 0))), 1e-5f);
    EXPECT_EQ(barrel->GetComponent<Probe>()->labelSeenInAwake, "barrel");
    Journal j = TakeJournal();
    // Two copies were made, and each barrel awakes once.
    EXPECT_EQ(std::count(j.begin(), j.end(), "barrel.Awake"), 2);
}

TEST_F(Scenes, InstantiateUnderAParentTakesAWorldPosition) {
    GameObject* holder = world.CreateObject("holder");
    holder->transform()->localPosition = {100, 0, 0};
    holder->transform()->localScale = Vec3(2.0f);
    // To stand at (1, 2, 3) under this holder the local position has to be (-49.5, 1, 1.5). Used
    // directly as a local position, (1, 2, 3) would end up at (102, 4, 6).
    GameObject* t = Instantiate(Turret, {1, 2, 3}, kIdentityRotation, holder->transform());
    EXPECT_EQ(t->transform()->parent(), holder->transform());
    EXPECT_LT(glm::length(t->transform()->position() - Vec3(1, 2, 3)), 1e-4f);
}

}  // namespace
}  // namespace ft::test
