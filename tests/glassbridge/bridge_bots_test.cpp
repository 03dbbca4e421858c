// The walking bots on the real bridge: their release, their crossing and falls, the landing pause,
// the jump volumes' choice, and their stop when the level ends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "glassbridge/ai_jump_trigger.hpp"
#include "glassbridge/ai_walking_jump.hpp"
#include "glassbridge/break_glass.hpp"
#include "glassbridge/glass_bridge_layout.hpp"
#include "platform/core/log.hpp"
#include "platform/core/time.hpp"
#include "platform/physics/box_collider.hpp"
#include "tests/glassbridge/glass_fixture.hpp"

namespace ft::testing {
namespace {

using Side = Player::Direction;

class BridgeBotsTest : public GlassBridgeFixture {
protected:
    // The walking bots alone: the navigating ones would break panels and take their share of the
    // random draws that these runs count on.
    void SetUp() override { tuning.navBots.count = 0; }
    std::vector<Ref<AI_Walking_Jump>> Bots() const {
        std::vector<Ref<AI_Walking_Jump>> bots;
        for (const Ref<GameObject>& bot : manager->GetComponent<UI>()->ALL_AI_BOT)
            bots.push_back(bot ? bot->GetComponent<AI_Walking_Jump>() : nullptr);
        return bots;
    }
    // Seconds after the controls went to the player at which each bot first walked; -1 never.
    std::vector<double> ReleaseTimes(float seconds) {
        const auto bots = Bots();
        std::vector<double> at(bots.size(), -1);
        if (!StepUntil([this] { return player->ISGAME_Running; }, 6)) return at;
        const double start = Time::time;
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            for (size_t i = 0; i < bots.size(); ++i)
                if (at[i] < 0 && bots[i] && bots[i]->IS_Run) at[i] = Time::time - start;
            Step();
        }
        return at;
    }
};

TEST_F(BridgeBotsTest, BotsLeaveInOrderFourSecondsApartAndTheStartActsOnce) {
    tuning.bots = 3;
    LoadBridge();
    const Vec3 before = Bots()[0]->transform()->position();
    Step(200);
    EXPECT_EQ(Bots()[0]->transform()->position(), before) << "nothing moves before the start button";
    EXPECT_FALSE(Bots()[0]->IS_Run);
    manager->BT_TAP_TO_Start();
    Step(30);
    manager->BT_TAP_TO_Start();
    const std::vector<double> at = ReleaseTimes(10);
    ASSERT_EQ(at.size(), 3u);
    for (size_t i = 0; i < at.size(); ++i)
        EXPECT_NEAR(at[i], 4.0 * static_cast<double>(i), 0.05) << "bot " << i;
    EXPECT_EQ(manager->GetComponent<UI>()->TEMP_BOT, 2);
}

TEST_F(BridgeBotsTest, EmptyAndFallenEntriesKeepTheirTurnAndReleaseNothing) {
    tuning.bots = 3;
    LoadBridge();
    auto& list = manager->GetComponent<UI>()->ALL_AI_BOT;
    Destroy(list[1].get());
    list.insert(list.begin(), Ref<GameObject>{});
    Step();
    ASSERT_TRUE(Press("BT_TAP_TO_Start"));
    const std::vector<double> at = ReleaseTimes(13);
    ASSERT_EQ(at.size(), 4u);
    EXPECT_NEAR(at[0 + 1], 4.0, 0.05);
    EXPECT_LT(at[2], 0);
    EXPECT_NEAR(at[3], 12.0, 0.05);
}

TEST_F(BridgeBotsTest, BotsCrossToTheFinishOrFallThroughTheFragilePanelsTheyPick) {
    LogCapture log;
    int finished = 0, fallen = 0;
    for (uint64_t seed : {1u, 2u, 3u}) {
        Random::InitState(seed);
        tuning.bots = 4;
        LoadBridge(static_cast<int>(seed));
        manager->LevelTime = {1000};
        ASSERT_TRUE(Press("BT_TAP_TO_Start"));
        std::vector<bool> sturdy;
        for (int row = 0; row < tuning.rows; ++row)
            for (Side side : {Side::left, Side::right}) sturdy.push_back(Sturdy(Panel(row, side)));
        const auto bots = Bots();
        RunFor(90);
        for (const auto& bot : bots) {
            if (!bot) {
                ++fallen;
                continue;
            }
            EXPECT_TRUE(bot->IS_Win) << "a bot still on the bridge has finished";
            EXPECT_GT(bot->transform()->position().z, glass_bridge_layout::RowZ(tuning.rows - 1))
                << "at the finish";
            ++finished;
        }
        // Only fragile panels are gone.
        for (int row = 0; row < tuning.rows; ++row) {
            for (Side side : {Side::left, Side::right}) {
                const size_t index = static_cast<size_t>(row * 2 + (side == Side::right));
                if (!Panel(row, side)) {
                    EXPECT_FALSE(sturdy[index]) << "row " << row;
                }
            }
        }
    }
    EXPECT_EQ(finished + fallen, 12);
    EXPECT_GT(fallen, 0) << "even odds each row: most bots fall";
    EXPECT_EQ(log.Count("Bot finish"), finished);
}

TEST_F(BridgeBotsTest, ASecondLandingVolumeDuringThePauseStartsNoSecondPause) {
    tuning.bots = 1;
    LoadBridge();
    ASSERT_TRUE(StartAndCountDown());
    AI_Walking_Jump& bot = *Bots()[0];
    bot.IS_Run = false;  // standing on the start platform
    BoxCollider* zone = world.Find("TriggerZone")->GetComponent<BoxCollider>();
    bot.OnTriggerEnter(*zone);
    EXPECT_TRUE(bot.CALL_Wait);
    RunFor(0.5f);
    bot.OnTriggerEnter(*zone);
    RunFor(0.7f);
    // A landing point chosen after the first pause let go of the last one: a second pause, had it
    // started, would drop it at 1.5 s.
    bot.Target1 = world.Find("FinishPoint_L")->transform();
    RunFor(0.5f);
    EXPECT_TRUE(bot.Target1);
    // One pause: 1 s, then 2 or 3 s standing, then on its way, 3 or 4 s after the first volume.
    bot.Target1 = {};
    RunFor(1.15f);
    EXPECT_FALSE(bot.IS_Run);
    ASSERT_TRUE(StepUntil([&] { return bot.IS_Run; }, 1.2f));
    EXPECT_FALSE(bot.CALL_Wait);
}

TEST_F(BridgeBotsTest, AJumpVolumeWithOneLandingPointAlwaysSendsTheBotThereAndKicksIt) {
    tuning.bots = 1;
    LoadBridge();
    ASSERT_TRUE(StartAndCountDown());
    auto* jump = world.Find("AI_Jump_Trigger_1")->GetComponent<AI_Jump_Trigger>();
    jump->Target2 = {};
    AI_Walking_Jump& bot = *Bots()[0];
    auto* body = bot.GetComponent<Rigidbody>();
    for (int i = 0; i < 10; ++i) {
        bot.Target1 = {};
        body->SetVelocity(Vec3(0.0f));
        jump->OnTriggerEnter(*bot.GetComponent<BoxCollider>());
        EXPECT_EQ(bot.Target1.get(), jump->Target1->transform());
        Step(2);  // a frame of 1/60 s may hold no physics step
        EXPECT_GT(body->velocity().y, 0.5f) << "kicked up";
    }
}

TEST_F(BridgeBotsTest, WhenTheLevelEndsBotsStopSteeringWhereTheyAre) {
    tuning.bots = 1;
    LoadBridge();
    ASSERT_TRUE(StartAndCountDown());
    AI_Walking_Jump& bot = *Bots()[0];
    Step(20);
    ASSERT_TRUE(bot.IS_Run);
    manager->GameOver();
    const Vec3 at = bot.transform()->position();
    Step(60);
    EXPECT_NEAR(bot.transform()->position().z, at.z, 1e-3f);
}

}  // namespace
}  // namespace ft::testing
