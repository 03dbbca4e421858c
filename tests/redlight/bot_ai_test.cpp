/*
 * Runs spawned bots through the manager's light cycle and checks when they walk, freeze, get
 * condemned or stand idle. Spawn stores the wanted positions, loads the level, and collects the
 * BotAI components that the manager made through MakeBot. It then overwrites their chances, so it
 * has to come before Tap_ToStart, and a test that wants another chance sets it between Spawn and
 * the frame in which the bot draws. From there the tests step to red or green and read the bots'
 * flags and positions.
 */
#include "redlight/bot_ai.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/render/mesh_builders.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "red_light_fixture.hpp"
#include "redlight/player_movement.hpp"
#include "redlight/red_light_runners.hpp"
#include "redlight/texture_change.hpp"

namespace ft {
namespace {

using testing::TriggerBox;

// With these two extremes the outcome does not depend on the random sequence, so the tests that
// use them set no seed.
constexpr float kFreezes = 101;  // above any draw from 0 to 100
constexpr float kWalksOn = 0;    // below any draw

// Bots spawned by the manager from a small template (kinematic body, capsule trigger, a coloured
// body with two material slots) beside a death zone from z = 2 to z = 20 and the end point at z = 40.
class BotTest : public testing::RedLightFixture {
protected:
    BotTest() {
        // One second of green and three of red. The long red phase leaves room for the 2.5 s that
        // a test waits for a shot before it steps on to green.
        tables.walk = {1.0f};
        tables.stop = {3.0f};
        build = [this] { BuildField(); };
    }

    void BuildField() {
        TriggerBox("DeathZone", {0, 1.5f, 11}, {20, 3, 18});
        NewObject("TargetEnd")->transform()->localPosition = {0, 0, 40};
        // The factory and the spawn points are set while the scene is built, so they are in place
        // when the manager spawns its bots.
        manager->Bot = [this] { return MakeBot(); };
        for (Vec3 p : spawns) {
            GameObject* point = NewObject("Spawn");
            point->transform()->localPosition = p;
            // The order of this list matters: the index of a point becomes the AI_ID of its bot
            // and selects its colour.
            manager->AI_Spawn_POS.push_back(point);
        }
    }

    GameObject* MakeBot() {
        GameObject* bot = MakeBotBody();  // the scene's own body, with a plain model
        GameObject* look = NewObject("Body", bot->transform());
        // The extra push_back gives the renderer its second material slot, the one that
        // Matirial_POS = 1 names below.
        AddMeshRenderer(look, MakeBox(), plain)->materials.push_back(plain);
        auto* colour = look->AddComponent<Texture_Change>();
        colour->NEW_Matirial = std::make_shared<const std::vector<MaterialPtr>>(suits);
        colour->Matirial_POS = 1;
        bot->AddComponent<BotAI>()->speed = 2.0f;
        return bot;
    }

    // Loads the level and runs its first frame, which draws each bot's chance; then fixes the chance.
    void Spawn(std::vector<Vec3> at, float intelligence = kWalksOn) {
        spawns = std::move(at);
        LoadLevel();
        // Tests call Spawn in loops, and each load builds new bots, so the pointers of the round
        // before must not be kept.
        bots.clear();
        for (const auto& o : world.objects())
            if (auto* ai = o->GetComponent<BotAI>()) bots.push_back(ai);
        ASSERT_EQ(bots.size(), spawns.size());
        // This replaces the chances drawn in the first frame, which is why it has to follow
        // LoadLevel.
        for (BotAI* bot : bots) bot->intelligence = intelligence;
        Step(3);  // the triggers the bots stand in are reported
    }
    Vec3 where(size_t i = 0) const { return bots[i]->transform()->position(); }

    // The zone covers z = 2 to 20, so 8 is well inside and -20 is 22 units short of its near edge.
    static constexpr Vec3 kInside{0, 0, 8};
    static constexpr Vec3 kOutside{0, 0, -20};

    std::vector<Vec3> spawns;
    std::vector<BotAI*> bots;
    MaterialPtr plain = MakeMaterial(Color::White());
    std::vector<MaterialPtr> suits{MakeMaterial(Color::Red()), MakeMaterial(Color::Black()),
                                   MakeMaterial(Color::Clear())};
};

TEST_F(BotTest, DecidesOncePerRedPhaseInItsFirstFrame) {
    struct Case {
        const char* name;
        float atFirstFrame, afterwards;
        bool frozen;
    } cases[] = {{"freezes, then stays frozen", kFreezes, kWalksOn, true},
                 {"walks on, then keeps walking", kWalksOn, kFreezes, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Spawn({kOutside});
        manager->Tap_ToStart();
        ASSERT_TRUE(StepToRed());
        // The bot has not drawn yet when StepToRed returns, so this value feeds the draw made in
        // the next Step.
        bots[0]->intelligence = c.atFirstFrame;
        const Vec3 before = where();
        Step();
        EXPECT_TRUE(bots[0]->AIChecked);
        EXPECT_EQ(where(), before) << "no step in the frame of the decision";
        EXPECT_EQ(bots[0]->isStopped, c.frozen);
        EXPECT_EQ(bots[0]->isWalking, !c.frozen);
        bots[0]->intelligence = c.afterwards;  // a second draw would now go the other way
        // One second stays within the red phase of 3 s, which the assertion on headTime confirms.
        RunFor(1.0f);
        ASSERT_TRUE(GameManager::headTime);
        EXPECT_EQ(bots[0]->isStopped, c.frozen);
        EXPECT_EQ(where() == before, c.frozen);
        // Green releases every bot.
        ASSERT_TRUE(StepToGreen());
        const Vec3 atGreen = where();
        Step(2);
        EXPECT_GT(where().z, atGreen.z);
        EXPECT_FALSE(bots[0]->isStopped);
        // The next red phase draws afresh, with the chance as it is now.
        ASSERT_TRUE(StepToRed());
        Step();
        // The chance is now the opposite extreme, so the result flips: a bot that froze at 101
        // walks on at 0.
        EXPECT_EQ(bots[0]->isStopped, !c.frozen);
    }
}

TEST_F(BotTest, TheChanceToFreezeIsTheIntelligenceInPercent) {
    std::vector<Vec3> field;
    // Twenty columns from x = -10 to 9 and ten rows from z = -20 to -29, all outside the zone. Bot
    // 45, for example, stands at x = -5, z = -22.
    for (int i = 0; i < 200; ++i) field.push_back({(i % 20) - 10.0f, 0, -20.0f - (i / 20)});
    Spawn(field);
    for (size_t i = 0; i < bots.size(); ++i) bots[i]->intelligence = i % 2 ? 90.0f : 30.0f;
    manager->Tap_ToStart();
    ASSERT_TRUE(StepToRed());
    Step();
    int frozen[2] = {0, 0};
    for (size_t i = 0; i < bots.size(); ++i) frozen[i % 2] += bots[i]->isStopped;
    // A hundred draws at 0.3 have a standard deviation of about 0.046, so the tolerance of 0.12
    // spans roughly two and a half of them and accepts about 18 to 42 frozen bots.
    EXPECT_NEAR(frozen[0] / 100.0, 0.3, 0.12) << "intelligence 30";
    EXPECT_NEAR(frozen[1] / 100.0, 0.9, 0.12) << "intelligence 90";
}

TEST_F(BotTest, AWalkerInsideTheZoneIsCondemnedInTheFirstRedFrame) {
    struct Case {
        const char* name;
        Vec3 at;
        float intelligence;
        bool condemned;
    } cases[] = {{"walker inside", kInside, kWalksOn, true},
                 {"freezer inside", kInside, kFreezes, false},
                 {"walker outside", kOutside, kWalksOn, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Spawn({c.at}, c.intelligence);
        manager->Tap_ToStart();
        ASSERT_TRUE(StepToRed());
        ASSERT_EQ(bots[0]->isInDeathZone, c.at == kInside);
        Step();
        EXPECT_EQ(bots[0]->isDying, c.condemned);
        const Vec3 condemnedAt = where();
        RunFor(2.5f);  // the shot comes within 2 s
        // The count starts at 456 and drops only if a shot was fired, so it tells a condemned bot
        // from one left alone.
        EXPECT_EQ(manager->Total_Player < 456, c.condemned);
        ASSERT_TRUE(StepToGreen());
        RunFor(0.5f);
        if (c.condemned) {
            EXPECT_EQ(where(), condemnedAt) << "a condemned bot never moves again";
        }
        EXPECT_TRUE(manager->IS_GAME_RUNNING) << "a bot's death does not end the level";
    }
}

TEST_F(BotTest, BotsStandIdleWhileTheLevelIsNotRunning) {
    tables.levelTime = {1.5f};
    enum class When { BeforeTheTap, AfterCompletion, AfterTimeOut };
    for (When when : {When::BeforeTheTap, When::AfterCompletion, When::AfterTimeOut}) {
        SCOPED_TRACE(static_cast<int>(when));
        // For the time-out case green must outlast the level time of 1.5 s, or this bot, which
        // never freezes, would be condemned on red first. In the other cases a short green brings
        // red within the frames watched below.
        tables.walk = {when == When::AfterTimeOut ? 5.0f : 0.5f};
        Spawn({kInside});
        if (when != When::BeforeTheTap) {
            manager->Tap_ToStart();
            RunFor(0.25f);
            ASSERT_TRUE(bots[0]->isWalking);
            if (when == When::AfterCompletion) manager->LVL_Complete();
            ASSERT_TRUE(StepUntil([this] { return !manager->IS_GAME_RUNNING; }, 2));
        }
        const Vec3 idleAt = where();
        bool sawRed = false;
        for (int frame = 0; frame < 180; ++frame) {
            Step();
            // The two endings raise different flags: after completion the light cycle still
            // reaches red and sets headTime, while running out of time sets headTimeFinish.
            sawRed = sawRed || GameManager::headTime || GameManager::headTimeFinish;
        }
        EXPECT_EQ(where(), idleAt);
        EXPECT_FALSE(bots[0]->isDying);
        EXPECT_EQ(manager->Total_Player, when == When::AfterCompletion ? 128 : 456);
        if (when != When::BeforeTheTap) {
            EXPECT_TRUE(sawRed) << "the doll looked, and nobody was shot";
        }
    }
}

TEST_F(BotTest, PassingThroughAnotherRunnerKeepsABotInTheZone) {
    tables.walk = {2.0f};
    build = [this] {
        BuildField();
        GameObject* other = MakeBot();
        other->transform()->localPosition = {0, 0, 10};
        // Without its BotAI the second body stays where it is, and Spawn does not count it when it
        // expects one bot for each spawn point.
        Destroy(other->GetComponent<BotAI>());
    };
    Spawn({{0, 0, 9}});
    manager->Tap_ToStart();
    // By z = 11 the bot has passed the body at z = 10, while the zone reaches to 20. Leaving the
    // other body's trigger must not be taken for leaving the zone.
    ASSERT_TRUE(StepUntil([this] { return where().z > 11.0f; }, 2));
    EXPECT_TRUE(bots[0]->isInDeathZone);
    ASSERT_TRUE(StepToRed());
    Step();
    EXPECT_TRUE(bots[0]->isDying);
}

TEST_F(BotTest, ACutterDeathIsNoShot) {
    // Thirty seconds of green keep red out of the test, so only the blade can kill.
    tables.walk = {30.0f};
    build = [this] {
        BuildField();
        TriggerBox("Blade", {0, 1, -17}, {3, 1.6f, 0.4f})->AddComponent<Cutter_Detection_Check>();
    };
    Spawn({kOutside});
    manager->Tap_ToStart();
    ASSERT_TRUE(StepUntil([this] { return bots[0]->isDying; }, 4));
    const Vec3 fellAt = where();
    // A shot would come within 2 s, so an unchanged count after 3 s shows that none was fired.
    RunFor(3.0f);
    EXPECT_EQ(where(), fellAt);
    EXPECT_EQ(manager->Total_Player, 456);
    EXPECT_TRUE(manager->IS_GAME_RUNNING);
}

TEST_F(BotTest, EachBotWearsTheColourOfItsSpawnIndex) {
    std::vector<Vec3> row;
    for (int i = 0; i < 5; ++i) row.push_back({i * 2.0f - 4, 0, -20});
    Spawn(row);
    RunFor(0.2f);  // the colour comes 0.1 s after the first frame
    for (size_t i = 0; i < bots.size(); ++i) {
        SCOPED_TRACE("spawn " + std::to_string(i));
        EXPECT_EQ(bots[i]->AI_ID, static_cast<int>(i));
        // Nobody has tapped yet, so the bots still stand exactly on their spawn points.
        EXPECT_EQ(where(i), spawns[i]);
        const auto& materials = bots[i]->gameObject()->GetComponentInChildren<MeshRenderer>()->materials;
        ASSERT_EQ(materials.size(), 2u);
        EXPECT_EQ(materials[0], plain) << "only the chosen slot changes";
        // Five bots share three suits: bots 0 to 2 take their own index, and bots 3 and 4 fall
        // back to suit 0.
        EXPECT_EQ(materials[1], suits[i < suits.size() ? i : 0]);
    }
}

}  // namespace
}  // namespace ft
