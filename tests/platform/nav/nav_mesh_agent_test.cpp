/*
 * Walks NavMeshAgents over small sets of flat tops joined by jump links and checks where their
 * feet end up. A fixture lays the ground in SetUp, a test places an agent and gives it a
 * destination, and the world then runs for a time or until a condition holds. On the mesh the
 * agent moves a kinematic body, and off it, or when disabled, the body belongs to physics again.
 * Later tests take areas away under, ahead of or beside a walking agent. The last one builds a
 * surface in a world without navigation.
 */
#include "platform/nav/nav_mesh_agent.hpp"

#include "platform/core/log.hpp"
#include "tests/platform/nav/nav_world_fixture.hpp"

namespace ft::test {
namespace {

// Two tops one metre apart along z, joined by a jump link.
class AgentTest : public NavWorldTest {
protected:
    // The tops are given by centre and size, so they cover z from -1 to 1 and from 2 to 4, leaving
    // the gap between 1 and 2.
    void SetUp() override { Ground({{{0, 0, 0}, {2, 2}}, {{0, 0, 3}, {2, 2}}}); }
    const Vec3 kGoal{0, 0, 3.5f};
};

TEST_F(AgentTest, ReachesItsDestinationAcrossTheLinkInAnArcAndStops) {
    NavMeshAgent* agent = Agent({0, 0, -0.5f});
    agent->SetDestination(kGoal);
    // Starts below any height the feet should reach, so an agent that never passes over the gap
    // fails the check on the arc.
    float highestOverGap = -1;
    bool kinematicThroughout = true;
    const bool arrived = RunUntil(
        [&] {
            const Vec3 p = Feet(agent);
            // Samples only the middle of the gap, a little away from both edges, where the feet
            // may still be level with a top.
            if (p.z > 1.1f && p.z < 1.9f) highestOverGap = std::max(highestOverGap, p.y);
            kinematicThroughout &= agent->GetComponent<Rigidbody>()->isKinematic;
            // Both conditions are needed, because the remaining distance can reach zero while the
            // agent is still slowing down.
            return agent->remainingDistance() == 0 && glm::length(agent->velocity()) < 0.01f;
        },
        10);
    ASSERT_TRUE(arrived);
    EXPECT_NEAR(glm::distance(Feet(agent), kGoal), 0, 0.1f);
    EXPECT_GT(highestOverGap, 0.2f) << "the gap is jumped, not walked on the level";
    EXPECT_TRUE(kinematicThroughout);
    EXPECT_TRUE(agent->isOnNavMesh());
}

TEST_F(AgentTest, StopsShortByItsStoppingDistance) {
    NavMeshAgent* agent = Agent({0, 0, -0.5f});
    agent->stoppingDistance = 0.5f;
    agent->SetDestination({0, 0, 0.8f});
    ASSERT_TRUE(RunUntil([&] { return agent->remainingDistance() == 0; }, 5));
    Run(1);  // it slows down within its acceleration
    // The agent has to rest between 0.3 and 0.7 from the goal, so running on to the goal itself
    // fails as well.
    EXPECT_NEAR(glm::distance(Feet(agent), Vec3(0, 0, 0.8f)), 0.5f, 0.2f);
}

TEST_F(AgentTest, IsStoppedHaltsItAndKeepsTheDestination) {
    NavMeshAgent* agent = Agent({0, 0, -0.8f});
    agent->SetDestination(kGoal);
    Run(0.3f);
    agent->isStopped = true;
    // Gives it time to brake, so that the position noted next is one of rest.
    Run(1);
    const Vec3 halted = Feet(agent);
    Run(1);
    EXPECT_LT(glm::distance(Feet(agent), halted), 0.01f);
    EXPECT_EQ(agent->destination(), kGoal);

    agent->isStopped = false;
    EXPECT_TRUE(RunUntil([&] { return glm::distance(Feet(agent), kGoal) < 0.1f; }, 10));
}

TEST_F(AgentTest, FrozenWhileTheTimeScaleIsZero) {
    NavMeshAgent* agent = Agent({0, 0, -0.8f});
    agent->SetDestination(kGoal);
    Run(0.2f);
    Time::timeScale = 0;
    const Vec3 before = Feet(agent);
    const Vec3 velocity = agent->velocity();
    Run(2);
    EXPECT_EQ(Feet(agent), before);
    // The velocity is kept and not set to zero, so the agent goes on as before once time runs
    // again.
    EXPECT_EQ(agent->velocity(), velocity);
    Time::timeScale = 1;
    Run(0.5f);
    EXPECT_GT(Feet(agent).z, before.z + 0.2f);
}

TEST_F(AgentTest, DisabledItLeavesTheBodyToPhysics) {
    NavMeshAgent* agent = Agent({0, 0.5f, -0.5f});  // placed from above, onto the mesh
    Run(0.1f);
    auto* body = agent->GetComponent<Rigidbody>();
    EXPECT_TRUE(agent->isOnNavMesh());
    EXPECT_TRUE(body->isKinematic);
    EXPECT_NEAR(Feet(agent).y, 0, 0.05f);

    agent->SetEnabled(false);
    // Set while the agent is disabled and not repeated later. It has to be remembered, since
    // enabling the agent is enough to make it walk to this goal.
    agent->SetDestination(kGoal);
    EXPECT_FALSE(agent->isOnNavMesh());
    EXPECT_FALSE(body->isKinematic);
    Run(1);
    EXPECT_NEAR(Feet(agent).z, -0.5f, 0.01f) << "no longer steered";

    agent->SetEnabled(true);
    EXPECT_TRUE(RunUntil([&] { return glm::distance(Feet(agent), kGoal) < 0.1f; }, 10));
}

TEST_F(AgentTest, AnAgentAwayFromTheMeshIsNotPlaced) {
    // Far outside both tops, so there is no mesh near enough to put it on. It stays an ordinary
    // body, and SetDestination reports failure.
    NavMeshAgent* agent = Agent({10, 0, 10});
    Run(0.5f);
    EXPECT_FALSE(agent->isOnNavMesh());
    EXPECT_FALSE(agent->GetComponent<Rigidbody>()->isKinematic);
    EXPECT_FALSE(agent->SetDestination(kGoal));
}

// Three tops in a row; the middle one goes away while the agent walks.
class AreaOffTest : public NavWorldTest {
protected:
    // The tops cover z from -1 to 1, 2 to 4 and 5 to 7. Areas are numbered in this order, so the
    // middle one is area 1 and grounds[1].
    void SetUp() override { Ground({{{0, 0, 0}, {2, 2}}, {{0, 0, 3}, {2, 2}}, {{0, 0, 6}, {2, 2}}}); }

    // Walks toward the far top, calls off() once the agent stands on the middle one (or before it
    // reaches it, when early), then runs on, checking every frame that an agent on the mesh stands
    // on an area that is on.
    void Walk(NavMeshAgent* agent, bool early, const std::function<void()>& off) {
        agent->SetDestination({0, 0, 6.5f});
        const NavMesh& mesh = *nav->navMesh();
        ASSERT_TRUE(
            RunUntil([&] { return early ? Feet(agent).z > -0.2f : mesh.AreaAt(Feet(agent)) == 1; }, 10));
        off();
        for (int i = 0; i < 300; ++i) {
            world.Frame(kFrame);
            // An agent on a link is over the gap, where there is no area to stand on, so it is
            // left out of the check.
            if (agent->isOnNavMesh() && !agent->isOnOffMeshLink()) {
                // A failed ASSERT returns from Walk only, and the test that called it carries on
                // with its own checks.
                ASSERT_GE(mesh.AreaAt(Feet(agent)), 0) << "standing on air at " << Feet(agent).z;
            }
        }
    }
};

TEST_F(AreaOffTest, AgentOnTheAreaFallsWhenItsColliderGoes) {
    NavMeshAgent* agent = Agent({0, 0, -0.5f});
    Walk(agent, false, [&] { Destroy(grounds[1]); });
    EXPECT_FALSE(agent->isOnNavMesh());
    EXPECT_FALSE(agent->GetComponent<Rigidbody>()->isKinematic);
    EXPECT_LT(Feet(agent).y, -3.0f) << "it fell";
}

TEST_F(AreaOffTest, AgentOnAnAreaSwitchedOffByHandLosesItsFooting) {
    NavMeshAgent* agent = Agent({0, 0, -0.5f});
    Walk(agent, false, [&] { nav->SetAreaEnabled(1, false); });
    EXPECT_FALSE(agent->isOnNavMesh());
    // Within 1 of the middle top's centre, so still inside its span from 2 to 4. Being moved to
    // either neighbour would fail.
    EXPECT_NEAR(Feet(agent).z, 3, 1.0f) << "it did not snap to the next area";
}

TEST_F(AreaOffTest, AgentBeforeTheGapStopsAtItsEdge) {
    NavMeshAgent* agent = Agent({0, 0, -0.8f});
    Walk(agent, true, [&] { Destroy(grounds[1]); });
    EXPECT_TRUE(agent->isOnNavMesh());
    EXPECT_LT(glm::length(agent->velocity()), 0.05f);
    EXPECT_GT(Feet(agent).z, 0.3f);
    // The first top ends at z = 1. The agent has to walk on toward the gap and come to rest before
    // that edge.
    EXPECT_LT(Feet(agent).z, 1.0f);
}

TEST_F(AreaOffTest, AgentWaitsAtTheEdgeAndGoesOnWhenTheWayComesBack) {
    NavMeshAgent* agent = Agent({0, 0, -0.8f});
    Walk(agent, true, [&] { nav->SetAreaEnabled(1, false); });
    EXPECT_LT(Feet(agent).z, 1.0f);
    nav->SetAreaEnabled(1, true);
    // No new destination is given, so the agent must have kept the old one while it waited.
    EXPECT_TRUE(RunUntil([&] { return glm::distance(Feet(agent), Vec3(0, 0, 6.5f)) < 0.15f; }, 15));
}

TEST_F(AreaOffTest, AgentInTheAirLandingOnAnAreaThatGoesFalls) {
    NavMeshAgent* agent = Agent({0, 0, -0.5f});
    agent->SetDestination({0, 0, 3});
    // Waits for the jump itself, so that the landing area goes while the agent is between the
    // tops.
    ASSERT_TRUE(RunUntil([&] { return agent->isOnOffMeshLink(); }, 5));
    nav->SetAreaEnabled(1, false);
    Run(0.1f);
    // Checked 0.1 after the switch: the agent has to give the body back to physics instead of
    // finishing the jump onto an area that is off.
    EXPECT_FALSE(agent->isOnNavMesh());
    EXPECT_FALSE(agent->GetComponent<Rigidbody>()->isKinematic);
}

// Two columns of tops between a start and an end, as on a bridge.
class DetourTest : public NavWorldTest {
protected:
    void SetUp() override {
        // The columns cover x from -2.35 to -0.45 and from 0.45 to 2.35, and their rows z from 0.7
        // to 3.3 and from 3.9 to 6.5. That leaves 0.9 between columns and 0.6 between rows.
        Ground({{{0, 0, -2}, {5, 3}},
                {{-1.4f, 0, 2}, {1.9f, 2.6f}},
                {{1.4f, 0, 2}, {1.9f, 2.6f}},
                {{-1.4f, 0, 5.2f}, {1.9f, 2.6f}},
                {{1.4f, 0, 5.2f}, {1.9f, 2.6f}},
                {{0, 0, 9}, {5, 3}}});
    }
};

TEST_F(DetourTest, WhenTheWayAheadGoesItTakesTheOnlyJumpLeftCornerToCorner) {
    NavMeshAgent* agent = Agent({1.4f, 0, 2});
    agent->radius = 0.3f;
    agent->SetDestination({0, 0, 9});
    // Lets it set out along its own column first, so the route has to change on the way.
    Run(0.2f);
    Destroy(grounds[4]);  // straight ahead
    // What remains is the near top on the right and the far one on the left. The jump goes from
    // corner (0.45, 3.3) to corner (-0.45, 3.9), about 1.1 long.
    Destroy(grounds[1]);  // beside it
    bool crossedOver = false;
    EXPECT_TRUE(RunUntil(
        [&] {
            // True only over the far left top or beyond it on that side, so it tells the detour
            // from a way straight ahead.
            crossedOver |= Feet(agent).x < -0.5f && Feet(agent).z > 4.0f;
            return glm::distance(Feet(agent), Vec3(0, 0, 9)) < 0.15f;
        },
        15));
    EXPECT_TRUE(crossedOver) << "by the other column";
    EXPECT_TRUE(agent->isOnNavMesh());
}

TEST(NavMeshSurface, ReportsWhenTheWorldHasNoNavigation) {
    World world;
    LogCapture log;
    auto* surface = world.CreateObject("Surface")->AddComponent<NavMeshSurface>();
    world.Frame(1.0f / 60);
    EXPECT_FALSE(surface->BuildNavMesh());
    // The message is expected twice over the frame and the explicit build together.
    EXPECT_EQ(log.Count("has no navigation"), 2);
}

}  // namespace
}  // namespace ft::test
