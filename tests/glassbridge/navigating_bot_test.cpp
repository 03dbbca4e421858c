// The navigating bot on a small bridge of the bridge's own parts: a start platform, one panel and the
// finish, with their landing volumes, the death volume below and the mesh over them.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "glassbridge/bot_contoller.hpp"
#include "glassbridge/break_glass.hpp"
#include "glassbridge/navigating_bots.hpp"
#include "glassbridge/platform.hpp"
#include "platform/core/log.hpp"
#include "platform/core/random.hpp"
#include "platform/nav/nav_mesh_surface.hpp"
#include "platform/nav/nav_world.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/capsule_collider.hpp"
#include "platform/physics/physics_world.hpp"
#include "tests/shell/game_fixture.hpp"

namespace ft::testing {
namespace {

constexpr float kFrame = 1.0f / 60;

// The defaults describe a bridge the bot can cross; each test changes only the part it is about.
struct MiniBridge {
    bool fragilePanel = false;
    bool startZone = true;       // a landing volume where the bot stands
    bool zoneOnPlatform = true;  // false: that volume belongs to no platform
    // Runs once the bot is built and before its first frame, so parts can be removed before any of
    // its code has used them.
    std::function<void(GameObject& bot)> alterBot;
};

GameObject* Slab(const char* name, Vec3 topCentre, Vec3 size, PlatformType type) {
    GameObject* o = NewObject(name);
    o->tag = "Platform";
    // The position is the box's centre, half a height below the surface asked for: the panel, 0.12
    // thick with its top at 0, is placed at -0.06.
    o->transform()->localPosition = topCentre - Vec3(0, size.y / 2, 0);
    o->AddComponent<BoxCollider>()->size = size;
    o->AddComponent<Platform>()->type = type;
    return o;
}

GameObject* Volume(const char* tag, Transform* parent, Vec3 position, Vec3 size) {
    GameObject* o = NewObject(tag, parent);
    o->tag = tag;
    // Set in world space after parenting, so the same coordinates work with or without a platform
    // as parent.
    o->transform()->SetPosition(position);
    auto* box = o->AddComponent<BoxCollider>();
    box->size = size;
    box->isTrigger = true;
    return o;
}

class NavBotTest : public GameFixture {
protected:
    // The scene builder reads the scene member when the scene is loaded, not when it is
    // registered, which is what lets one registration serve every set-up.
    NavBotTest() {
        world.AddSystem(std::make_unique<PhysicsWorld>());
        world.AddSystem(std::make_unique<NavWorld>());
        world.RegisterScene("MiniBridge", [this] { BuildMiniBridge(); });
    }

    // Start z -4..0, the panel z 1.2..3.2 (its volume over it), the finish z 4.4..10.
    void BuildMiniBridge() {
        GameObject* start = Slab("StartPlatform", {0, 0, -2}, {4, 0.2f, 4}, PlatformType::Sturdy);
        // Covers z -4 to -2, around the bot's place at -3. The platform is found through the
        // parent, so without one the volume still reports a landing but leads to no panel.
        if (scene.startZone)
            Volume("TriggerZone", scene.zoneOnPlatform ? start->transform() : nullptr, {0, 1, -3}, {4, 2, 2});
        GameObject* glass = Slab("Panel", {0, 0, 2.2f}, {2, 0.12f, 2},
                                 scene.fragilePanel ? PlatformType::Fragile : PlatformType::Sturdy);
        glass->AddComponent<BreakGlass>()->BreakByVelocity = false;
        // Reaches from z 1.6 to 2.8, shorter than the panel, so the bot is well over the glass
        // when the landing is reported.
        Volume("TriggerZone", glass->transform(), {0, 1, 2.2f}, {2, 2, 1.2f});
        panel = glass;
        GameObject* finish = Slab("FinishPlatform", {0, 0, 7.2f}, {4, 0.2f, 5.6f}, PlatformType::Sturdy);
        Volume("FinishTrigger", nullptr, {0, 1, 7.8f}, {4, 2, 4});
        // Its top is at y -5, far below the slabs, so that only a bot that has dropped can touch
        // it.
        Volume("DeathTrigger", nullptr, {0, -6, 3}, {30, 2, 30});
        auto* surface = NewObject("NavMesh")->AddComponent<NavMeshSurface>();
        surface->settings.cellSize = 0.1f;
        // Baked with the bot's own radius and jump distance. The slabs are 1.2 apart on both sides
        // of the panel, so the mesh must be joined by jumps for a path to the target to exist.
        surface->settings.agentRadius = tuning.radius;
        surface->settings.jumpDistance = tuning.jumpDistance;
        for (GameObject* g : {start, glass, finish})
            surface->sources.emplace_back(g->GetComponent<BoxCollider>());
        GameObject* target = NewObject("Target");
        target->transform()->localPosition = {0, 0, 8};
        GameObject* botObject = BuildNavigatingBot(0, {0, 0, -3}, target->transform(), tuning);
        if (scene.alterBot) scene.alterBot(*botObject);
        bot = botObject->GetComponent<BotContoller>();
    }

    // The set-up is stored before the load, because the builder reads it and sets bot and panel
    // while loading. A second call in the same test replaces the earlier bridge.
    void Build(MiniBridge setup) {
        scene = std::move(setup);
        Load("MiniBridge");
    }
    NavMeshAgent* agent() const { return bot->GetComponent<NavMeshAgent>(); }
    Vec3 position() const { return bot->transform()->position(); }
    // Seconds of game time until done() holds, or -1 within the limit.
    float SecondsUntil(const std::function<bool()>& done, float limit) {
        // The condition is tested after each step, so the shortest answer is one frame and never
        // 0. That is why callers can take anything above 0 as success.
        for (int frame = 1; frame <= static_cast<int>(limit / kFrame); ++frame) {
            Step();
            if (done()) return static_cast<float>(frame) * kFrame;
        }
        return -1;
    }
    // The bot's landing volumes report through IsGrounded: it turns true on entering one.
    float UntilItLands(float limit) {
        // The bot may still be grounded in the volume it starts from, so it first has to leave
        // that one. The time of this wait is dropped, and the result counts only from there to the
        // landing.
        SecondsUntil([&] { return !bot->IsGrounded; }, limit);
        return SecondsUntil([&] { return bot->IsGrounded; }, limit);
    }
    // A fragile landing takes the agent away at once (and the volume with the panel, the same step).
    float UntilItDrops(float limit) {
        // The bot is tested first, as its agent cannot be asked for once the bot has been
        // destroyed.
        return SecondsUntil([&] { return !bot || !agent() || !agent()->enabled(); }, limit);
    }

    NavBotTuning tuning;
    MiniBridge scene;
    // References rather than plain pointers: they turn false when the object is destroyed, which
    // is how the tests see a broken panel or a lost bot.
    Ref<GameObject> panel;
    Ref<BotContoller> bot;
};

TEST_F(NavBotTest, StandsStillWhileTimeIsFrozenThenLeavesAfterItsPause) {
    for (uint64_t seed : {1, 2, 3, 4, 5}) {
        SCOPED_TRACE(seed);
        Random::InitState(seed);
        // Frozen before the scene is built, so no game time has passed towards the pause when the
        // clock is let go.
        Time::timeScale = 0;
        Build({});
        const Vec3 spawned = position();
        RunFor(3);
        EXPECT_LT(glm::distance(position(), spawned), 0.05f) << "placed on the mesh, and no further";
        ASSERT_TRUE(agent()->isOnNavMesh());
        // Joining the mesh may shift the bot a little, so its leaving is measured from here and
        // not from where it was spawned.
        const Vec3 placed = position();

        Time::timeScale = 1;
        const float left = SecondsUntil([&] { return glm::distance(position(), placed) > 0.02f; }, 6);
        // A few tenths before the stop plus a pause of 2 to 4 s gives about 2.3 to 4.3 s; the rest
        // of the upper limit covers the first 2 cm of the walk.
        EXPECT_GE(left, 2.3f);
        EXPECT_LE(left, 4.4f);
    }
}

TEST_F(NavBotTest, PausesOnASturdyPanelAfterAFewTenthsForTwoToFourSeconds) {
    Random::InitState(8);
    Build({});
    // The first landing after the start is the panel, as it is the next platform on the way.
    ASSERT_GT(UntilItLands(10), 0) << "onto the panel";
    const float stops = SecondsUntil([&] { return agent()->isStopped; }, 2);
    EXPECT_NEAR(stops, 0.3f, 0.05f);
    const float paused = SecondsUntil([&] { return !agent()->isStopped; }, 6);
    // One frame of slack on each side, because both the stop and the restart are only seen at the
    // end of a step.
    EXPECT_GE(paused, 2.0f - kFrame);
    EXPECT_LE(paused, 4.0f + kFrame);
    ASSERT_TRUE(panel);
    EXPECT_FALSE(panel->GetComponent<BreakGlass>()->broken());
}

TEST_F(NavBotTest, BreaksAFragilePanelLosesItsAgentAndFallsToItsEnd) {
    Random::InitState(8);
    LogCapture log;
    Build({.fragilePanel = true});
    ASSERT_GT(UntilItDrops(10), 0);
    ASSERT_TRUE(bot);
    // The panel begins at z 1.2, so the agent was lost over the glass and not back on the start
    // platform.
    EXPECT_GT(position().z, 1.2f) << "over the panel";
    EXPECT_FLOAT_EQ(bot->BotRigidbody->mass, 100);
    // A box this small can drop through the gap without catching on an edge.
    EXPECT_EQ(bot->GetComponent<BoxCollider>()->size, Vec3(0.05f));
    EXPECT_FALSE(panel) << "broken: gone at the end of the frame";
    // Physics must move the body from here on; a kinematic body would hang in the air without its
    // agent.
    EXPECT_FALSE(bot->BotRigidbody->isKinematic);

    EXPECT_GT(SecondsUntil([&] { return !bot; }, 4), 0) << "destroyed in the death volume";
    EXPECT_EQ(log.Count("Bot finish"), 0);
}

TEST_F(NavBotTest, AfterTheFinishItWaitsTwoToFiveSecondsThenDancesForGood) {
    Random::InitState(4);
    LogCapture log;
    Build({});
    // From this log line on, the wait before the dance is timed.
    ASSERT_GT(SecondsUntil([&] { return log.Count("Bot finish") == 1; }, 20), 0);
    const float waited = SecondsUntil([&] { return bot->IS_Dance; }, 6);
    EXPECT_GE(waited, 2.0f - kFrame);
    EXPECT_LE(waited, 5.0f + kFrame);
    // Lets the bot come to rest before its place is noted, so that only later drifting is caught.
    RunFor(1);
    const Vec3 dancing = position();
    RunFor(10);
    EXPECT_TRUE(bot->IS_Dance);
    EXPECT_FALSE(agent()->enabled());
    EXPECT_TRUE(bot->BotAnimator->IsInState("Dance"));
    EXPECT_LT(glm::distance(position(), dancing), 0.05f);
}

TEST_F(NavBotTest, AwayFromEveryLandingVolumeItNeverMoves) {
    Build({.startZone = false});
    // One frame first, for the agent to be placed on the mesh; that shift must not count as
    // moving.
    Step();
    const Vec3 placed = position();
    RunFor(10);
    EXPECT_LT(glm::distance(position(), placed), 0.01f);
    EXPECT_TRUE(agent()->isStopped);
}

TEST_F(NavBotTest, MissingReferencesAreSkipped) {
    {
        SCOPED_TRACE("a landing volume on no platform: nothing to pause on, nothing to follow");
        LogCapture log;
        Build({.zoneOnPlatform = false});
        // Longer than the 4.3 s or so that the delay and the longest pause take together, so a bot
        // that was going to leave would have done so.
        RunFor(6);
        EXPECT_TRUE(bot->IsGrounded);
        EXPECT_TRUE(agent()->isStopped);
        EXPECT_EQ(log.Count("kontrol1"), 0);
    }
    {
        SCOPED_TRACE("no agent set: the pause has nothing to stop or start");
        LogCapture log;
        Build({.alterBot = [](GameObject& b) {
            // The reference is cleared as well as the component destroyed, so the bot has no agent
            // by either way.
            b.GetComponent<BotContoller>()->myNavMeshAgent = nullptr;
            Destroy(b.GetComponent<NavMeshAgent>());
        }});
        RunFor(5);
        // The first message shows that the pause began and the missing second one that it stopped
        // there, without ever sending the bot on.
        EXPECT_EQ(log.Count("kontrol1"), 1);
        EXPECT_EQ(log.Count("kontrol2"), 0);
    }
    {
        SCOPED_TRACE("no box to shrink: the rest of the drop still happens");
        Build({.fragilePanel = true, .alterBot = [](GameObject& b) {
                   Destroy(b.GetComponent<BoxCollider>());
                   // The capsule takes the box's place, so the bot still has a collider with which
                   // to enter the landing and death volumes.
                   auto* capsule = b.AddComponent<CapsuleCollider>();
                   capsule->radius = 0.25f;
                   capsule->center = {0, 0.9f, 0};
               }});
        ASSERT_GT(UntilItDrops(10), 0);
        ASSERT_TRUE(bot);
        EXPECT_FALSE(panel);
        EXPECT_GT(SecondsUntil([&] { return !bot; }, 4), 0);
    }
}

}  // namespace
}  // namespace ft::testing
