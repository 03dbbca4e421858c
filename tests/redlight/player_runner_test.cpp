/*
 * Steers the player's runner over a physics field with scripted joystick axes and checks when it
 * dies, survives or wins. BuildField lays out the ground, death zone, finish line, joystick and
 * player, and ties touches on the stick to Walk_Start and Walk_Stop. StartAt loads that field with
 * the runner at a given place, lets the triggers report and taps to start. Tables, finishStart and
 * build therefore have to be changed before StartAt, while Steer and the waits for red come after
 * it.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/physics/capsule_collider.hpp"
#include "platform/physics/character_controller.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/ui/joystick.hpp"
#include "red_light_fixture.hpp"
#include "redlight/first_person_example.hpp"
#include "redlight/player_movement.hpp"

namespace ft {
namespace {

using testing::TriggerBox;

// Counts the runner's entries into the trigger it sits on.
class EntryCounter : public Behaviour {
public:
    int entries = 0;
    // The comparison yields 1 for the player and 0 for anything else, so bots or other colliders
    // do not raise the count.
    void OnTriggerEnter(Collider& other) override { entries += other.CompareTag("Player"); }
};

// The runner on a ground box, steered by a script-driven joystick, with the death zone from z = 2 to
// z = 10 and the finish line from finishStart to finishStart + 2 (by default just past the zone).
class PlayerRunnerTest : public testing::RedLightFixture {
protected:
    PlayerRunnerTest() {
        tables.walk = {1.0f};
        tables.stop = {3.0f};
        build = [this] { BuildField(); };
    }

    void BuildField() {
        GameObject* ground = NewObject("Ground");
        // A box one unit high centred at -0.5 puts the walking surface at y = 0.
        ground->transform()->localPosition = {0, -0.5f, 0};
        ground->AddComponent<BoxCollider>()->size = {60, 1, 120};
        GameObject* zone = TriggerBox("DeathZone", {0, 1.5f, 6}, {20, 3, 8});
        // The box is 2 deep, so its centre lies one unit past finishStart: a start of 10 gives z =
        // 10 to 12.
        GameObject* finish = TriggerBox("FinishLine", {0, 1.5f, finishStart + 1}, {20, 3, 2});
        finishLine = finish->AddComponent<Finish_LineCheck>();
        // The counter shares the object with Finish_LineCheck and so sees the same entries, even
        // those the finish ignores.
        finishEntries = finish->AddComponent<EntryCounter>();

        GameObject* stick = NewObject("Joystick");
        joystick = stick->AddComponent<Joystick>();
        manager->JoyStic_Obj = stick;

        GameObject* player = NewObject("Player");
        player->tag = "Player";
        player->transform()->localPosition = start;
        auto* controller = player->AddComponent<CharacterController>();
        // Half the height of 1.8 is 0.9, which puts the capsule's foot at the object's origin. The
        // start height of 0.05 then leaves it just above the ground.
        controller->center = {0, 0.9f, 0};
        controller->radius = 0.35f;
        controller->height = 1.8f;
        runner = player->AddComponent<PlayerMovement>();
        runner->deathZone = zone->transform();
        player->AddComponent<FirstPersonExample>()->Joystic_Obj = stick;
        // The callbacks hold a Ref and test it before use, so a touch that arrives after the
        // runner is destroyed does nothing. A captured raw pointer could not tell.
        const Ref<PlayerMovement> wired = runner;
        joystick->onTouchDown.push_back([wired] {
            if (wired) wired->Walk_Start();
        });
        joystick->onTouchUp.push_back([wired] {
            if (wired) wired->Walk_Stop();
        });
    }

    void StartAt(Vec3 position) {
        // BuildField reads start while the level loads, so the position must be stored first.
        start = position;
        LoadLevel();
        Step(3);  // the first physics steps report the triggers the runner stands in
        manager->Tap_ToStart();
    }

    // The axes stay as set until the next call, so a single Steer keeps the runner moving through
    // a whole RunFor.
    void Steer(Vec2 axes) { joystick->ScriptAxes(axes); }
    Vec3 where() const { return runner->transform()->position(); }

    static constexpr Vec3 kInside{0, 0.05f, 5};
    static constexpr Vec3 kOutside{0, 0.05f, -12};

    Vec3 start = kOutside;
    float finishStart = 10;
    Joystick* joystick = nullptr;
    PlayerMovement* runner = nullptr;
    Finish_LineCheck* finishLine = nullptr;
    EntryCounter* finishEntries = nullptr;
};

TEST_F(PlayerRunnerTest, SteeringOnRedIsFatalOnlyInsideTheZone) {
    struct Case {
        const char* name;
        Vec3 start;
        bool steer;
        bool dies;
    } cases[] = {{"standing still inside", kInside, false, false},
                 {"steering inside", kInside, true, true},
                 {"steering outside", kOutside, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartAt(c.start);
        ASSERT_TRUE(StepToRed());
        ASSERT_FALSE(runner->isDying);
        // Steering begins only once the light is red, so the death cannot stem from movement
        // during green.
        if (c.steer) Steer({0, 1});
        Step();
        EXPECT_EQ(runner->isDying, c.dies) << "decided in the first frame of steering on red";
        RunFor(1.0f);
        EXPECT_EQ(runner->isDying, c.dies);
        // Unlike a bot's death, the player's ends the level.
        EXPECT_EQ(manager->IS_GAME_RUNNING, !c.dies);
        EXPECT_EQ(manager->Total_Player < 456, c.dies) << "the shot lowers the count";
        EXPECT_EQ(joystick->enabled(), !c.dies) << "the fall ends steering";
        if (!c.dies && c.steer) {
            EXPECT_GT(where().z, c.start.z + 3) << "the runner did move";
        }
    }
}

TEST_F(PlayerRunnerTest, TimeRunningOutKillsOnlyARunnerInsideTheZone) {
    tables.levelTime = {1.0f};
    // Green outlasts the level time of 1 s, so no red phase can kill the runner and only the
    // time-out is tested.
    tables.walk = {5.0f};
    struct Case {
        const char* name;
        Vec3 start;
        bool steer;
        bool dies;
    } cases[] = {{"still inside", kInside, false, true},
                 {"moving inside", kInside, true, true},
                 {"still outside", kOutside, false, false},
                 {"moving outside", kOutside, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartAt(c.start);
        if (c.steer) Steer({1, 0});  // across the field, staying on its side of the zone's edge
        ASSERT_TRUE(StepUntil([this] { return !manager->IS_GAME_RUNNING; }, 2));
        // The runner gets one frame to respond to the end of the level before its state is read.
        Step();
        EXPECT_EQ(runner->isDying, c.dies);
        RunFor(2.5f);
        EXPECT_TRUE(manager->Lvl_Fail_Dialog->activeSelf()) << "game over either way";
        EXPECT_FALSE(manager->LVL_Compl_Dialog->activeSelf());
        EXPECT_EQ(manager->Total_Player < 456, c.dies);
    }
}

TEST_F(PlayerRunnerTest, ReachingTheFinishDuringTheDeathSequenceWinsTheLevel) {
    tables.levelTime = {1000, 1000};
    // With a radius of 0.35 the runner's front is at z = 9.65, inside the zone but only 0.35 short
    // of the finish at 10. It can still cross in the short time between being condemned and
    // falling.
    StartAt({0, 0.05f, 9.3f});
    ASSERT_TRUE(runner->isInDeathZone);
    ASSERT_TRUE(StepToRed());
    Steer({0, 1});
    Step();
    ASSERT_TRUE(runner->isDying);
    RunFor(0.3f);  // still steering: the joystick works until the fall
    EXPECT_TRUE(runner->is_Win);
    EXPECT_FALSE(manager->IS_GAME_RUNNING);
    RunFor(3.5f);  // the fall and its game over come and change nothing
    EXPECT_TRUE(manager->LVL_Compl_Dialog->activeSelf());
    EXPECT_FALSE(manager->Lvl_Fail_Dialog->activeSelf());
    EXPECT_EQ(Store::GetInt(keys::LEVEL_NUMBER), 1);
    // Completion puts the count at 128, the floor below which no shot can take it.
    EXPECT_EQ(manager->Total_Player, 128);
}

TEST_F(PlayerRunnerTest, TheFinishTriggersOnce) {
    // The long green phase rules out a death on red while the runner goes in and out of the line.
    tables.walk = {30.0f};
    StartAt({0, 0.05f, 8.5f});
    Steer({0, 1});
    ASSERT_TRUE(StepUntil([this] { return runner->is_Win; }, 2));
    EXPECT_FALSE(joystick->enabled());
    EXPECT_TRUE(finishLine->Comp);
    runner->is_Win = false;  // so that a second finish would show
    // The line spans z = 10 to 12, so 16 is clear of it and 11 is its middle. The three frames
    // after each move let physics report the exit and then the new entry.
    runner->transform()->SetPosition({0, 0.05f, 16});
    Step(3);
    runner->transform()->SetPosition({0, 0.05f, 11});
    Step(3);
    ASSERT_EQ(finishEntries->entries, 2) << "the runner did re-enter the line";
    EXPECT_FALSE(runner->is_Win);
}

TEST_F(PlayerRunnerTest, EnteringTheFinishLeavesTheDeathZoneBehind) {
    finishStart = 7;  // the line lies inside the zone's volume, so only the finish can clear the flag
    StartAt({0, 0.05f, 5});
    ASSERT_TRUE(runner->isInDeathZone);
    Steer({0, 1});
    ASSERT_TRUE(StepUntil([this] { return runner->is_Win; }, 1));
    EXPECT_FALSE(runner->isInDeathZone);
    // The finish has disabled the joystick, so Steer would no longer reach the runner and walking
    // is started directly.
    runner->Walk_Start();  // the player still holds the stick
    ASSERT_TRUE(StepToRed());
    RunFor(1.0f);
    EXPECT_FALSE(runner->isDying);
    EXPECT_EQ(manager->Total_Player, 128);
}

// Runners pass through each other: brushing a bot inside the zone must not make the player safe there.
TEST_F(PlayerRunnerTest, PassingThroughABotKeepsTheRunnerInTheZone) {
    tables.walk = {2.0f};
    build = [this] {
        BuildField();
        GameObject* bot = NewObject("Bot");
        bot->tag = "Opponent";
        bot->transform()->localPosition = {0, 0, 6.5f};
        // A kinematic body with a trigger capsule reports contacts without pushing the runner
        // aside.
        bot->AddComponent<Rigidbody>()->isKinematic = true;
        auto* capsule = bot->AddComponent<CapsuleCollider>();
        capsule->center = {0, 0.9f, 0};
        capsule->radius = 0.3f;
        capsule->height = 1.8f;
        capsule->isTrigger = true;
    };
    StartAt({0, 0.05f, 4.5f});
    Steer({0, 1});
    // With radii of 0.3 and 0.35 the contact with the bot at z = 6.5 ends by 7.15, so at 8 the
    // runner has left its trigger but not the zone, which reaches to 10.
    ASSERT_TRUE(StepUntil([this] { return where().z > 8.0f; }, 1));
    // Stopping here keeps the runner from leaving the zone during what remains of green.
    Steer({0, 0});
    Step();
    EXPECT_TRUE(runner->isInDeathZone);
    ASSERT_TRUE(StepToRed());
    Steer({0, 1});
    Step();
    EXPECT_TRUE(runner->isDying);
}

TEST_F(PlayerRunnerTest, CutterBladesKillWithAShot) {
    tables.walk = {30.0f};
    build = [this] {
        BuildField();
        // The blade lies about 4 units ahead of the start and far from the zone, and green lasts
        // 30 s, so nothing else can cause the death.
        TriggerBox("Blade", {0, 1, -8}, {3, 1.6f, 0.4f})->AddComponent<Cutter_Detection_Check>();
    };
    StartAt(kOutside);
    Steer({0, 1});
    ASSERT_TRUE(StepUntil([this] { return runner->isDying; }, 2));
    // This wait covers the shot, the game over and the fall that turns the joystick off.
    RunFor(0.7f);
    EXPECT_LT(manager->Total_Player, 456);
    EXPECT_FALSE(manager->IS_GAME_RUNNING);
    EXPECT_FALSE(joystick->enabled());
}

}  // namespace
}  // namespace ft
