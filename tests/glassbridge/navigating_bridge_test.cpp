// The navigating bots on the real bridge, as the game builds it, over twenty seeded runs of a level
// whose rows are laid out at random: each bot crosses and dances, or falls through a panel that
// broke; none ever stands above a gap.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "glassbridge/bot_contoller.hpp"
#include "glassbridge/break_glass.hpp"
#include "platform/nav/nav_mesh_agent.hpp"
#include "platform/physics/box_collider.hpp"
#include "tests/glassbridge/glass_fixture.hpp"

namespace ft::testing {
namespace {

constexpr int kRandomLevel = 3;  // past every row's table

struct Watched {
    Ref<BotContoller> bot;
    std::string name;
    bool danced = false;
    bool fell = false;
    bool brokeIt = false;  // its own landing broke the panel (not a gap another made mid-jump)
    float lostAt = -1;     // game time at which its agent let go without a dance
    Vec3 lostOver{0.0f};
};

class NavigatingBridgeTest : public GlassBridgeFixture {
protected:
    // Whole ground under a point: a panel or platform still there, its top at the feet.
    bool OverWhole(Vec3 feet) const {
        for (const Ref<BoxCollider>& g : ground) {
            if (!g || !g->isActiveAndEnabled()) continue;
            const Vec3 c = g->transform()->position(), half = g->size * 0.5f;
            if (std::abs(feet.x - c.x) <= half.x && std::abs(feet.z - c.z) <= half.z &&
                std::abs(feet.y - (c.y + half.y)) < 0.3f)
                return true;
        }
        return false;
    }

    void Watch() {
        ground.clear();
        bots.clear();
        for (const auto& o : world.objects()) {
            if (auto* b = o->GetComponent<BotContoller>()) bots.push_back({b, o->name});
            if (o->GetComponent<Platform>()) ground.emplace_back(o->GetComponent<BoxCollider>());
        }
    }

    // One frame's look at every bot; false once something is wrong (the failure already reported).
    bool Check(float now) {
        for (Watched& w : bots) {
            if (!w.bot) {
                EXPECT_GE(w.lostAt, 0) << w.name << " was destroyed without losing its agent first";
                w.fell = true;
                continue;
            }
            const auto* agent = w.bot->GetComponent<NavMeshAgent>();
            const Vec3 feet = w.bot->transform()->position();
            w.danced = w.bot->IS_Dance;
            if (agent->isOnNavMesh() && !agent->isOnOffMeshLink() && !OverWhole(feet)) {
                ADD_FAILURE() << w.name << " walks on air at " << feet.x << ", " << feet.y << ", " << feet.z;
                return false;
            }
            if (!agent->enabled() && !w.danced && w.lostAt < 0) {
                w.lostAt = now;
                w.lostOver = feet;
                w.brokeIt = w.bot->GetComponent<BoxCollider>()->size.x < 0.1f;
            }
        }
        return true;
    }

    bool AllDone() const {
        for (const Watched& w : bots)
            if (!w.danced && !w.fell) return false;
        return true;
    }

    // Starts the level and watches until every bot has danced or fallen; false when one walked on air.
    bool Cross() {
        Watch();
        EXPECT_EQ(bots.size(), 2u) << "two by default";
        if (!StartAndCountDown()) return false;
        for (float now = 0; now < 150 && !AllDone(); now += 1.0f / 60) {
            Step();
            if (!Check(now)) return false;
        }
        return true;
    }

    std::vector<Ref<BoxCollider>> ground;
    std::vector<Watched> bots;
};

TEST_F(NavigatingBridgeTest, EveryBotCrossesAndDancesOrFallsThroughABrokenPanel) {
    int danced = 0, brokeAndFell = 0, fellMidJump = 0;
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        Random::InitState(seed);
        LoadBridge(kRandomLevel);
        ASSERT_TRUE(Cross());
        for (const Watched& w : bots) {
            EXPECT_TRUE(w.danced || w.fell) << w.name << " neither danced nor fell";
            danced += w.danced;
            if (!w.fell) continue;
            EXPECT_FALSE(OverWhole(w.lostOver)) << w.name << " fell where the ground is still whole";
            (w.brokeIt ? brokeAndFell : fellMidJump) += 1;
        }
    }
    std::printf(
        "navigating bots over 20 runs: %d danced, %d broke a panel and fell, %d fell into a gap "
        "that opened mid-jump\n",
        danced, brokeAndFell, fellMidJump);
    EXPECT_GT(brokeAndFell, 0);
}

TEST_F(NavigatingBridgeTest, OnABridgeOfSturdyPanelsBothCrossAndDanceOnTheFinish) {
    Random::InitState(3);
    LoadBridge(kRandomLevel);
    for (int row = 0; row < tuning.rows; ++row)
        for (Player::Direction side : {Player::Direction::left, Player::Direction::right}) {
            Panel(row, side)->GetComponent<BreakGlass>()->BreakByImpulse = false;
            Panel(row, side)->GetComponent<Platform>()->type = PlatformType::Sturdy;
        }
    ASSERT_TRUE(Cross());
    RunFor(1);
    const float finishStart = world.Find("FinishPlatform")->transform()->position().z - 5;
    for (const Watched& w : bots) {
        ASSERT_TRUE(w.danced) << w.name;
        EXPECT_GT(w.bot->transform()->position().z, finishStart) << w.name;
        EXPECT_TRUE(w.bot->BotAnimator->IsInState("Dance")) << w.name;
    }
}

}  // namespace
}  // namespace ft::testing
