#include "redlight/red_light_scene.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "app/press_router.hpp"
#include "platform/core/random.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/store/store.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/joystick.hpp"
#include "redlight/bot_ai.hpp"
#include "redlight/game_manager.hpp"
#include "redlight/player_movement.hpp"
#include "redlight/texture_change.hpp"
#include "shell/loading_scene.hpp"
#include "shell/saved_keys.hpp"
#include "tests/shell/game_fixture.hpp"
#include "tests/shell/interface_checks.hpp"

namespace ft {
namespace {

// The whole scene behind the real loading screen, played through its start button, its joystick and
// its dialog buttons, as a player would.
class RedLightSceneTest : public testing::GameFixture {
protected:
    enum class Outcome { Completed, Failed, Stuck };

    RedLightSceneTest() {
        world.AddSystem(std::make_unique<PhysicsWorld>());
        // Presses and the joystick's steering, as the program routes them.
        world.AddSystem(std::make_unique<PressRouter>(world, [] { return Vec2(540, 960); }));
        Random::InitState(11);
        world.RegisterScene(kLoadingSceneName, BuildLoadingScene);
        world.RegisterScene(kRedLightSceneName, [this] { BuildRedLightScene(tuning); });
        tuning = RedLightTuning::Load();  // the designer's tables from the scene's data file
        tuning.bots = 5;
    }

    // Through the loading screen into the red-light scene, up to its first frame.
    bool EnterFromLoading() {
        // Only the red-light scene is registered here: every round opens it again.
        Store::SetInt(keys::LOAD_SCENE_NUMBER, 0);
        if (world.sceneName() != kLoadingSceneName) Load(kLoadingSceneName);
        for (int frame = 0; frame < 600 && world.sceneName() != kRedLightSceneName; ++frame) Step();
        if (world.sceneName() != kRedLightSceneName) return false;
        Step();
        manager = GameManager::instance.get();
        runner = World::Current().Find("Player")->GetComponent<PlayerMovement>();
        stick = manager && manager->JoyStic_Obj ? manager->JoyStic_Obj->GetComponent<Joystick>() : nullptr;
        return manager && runner && stick;
    }

    static Button* ButtonIn(const Ref<GameObject>& root, std::string_view name) {
        std::vector<Button*> buttons;
        if (root) root->GetComponentsInChildren(buttons);
        for (Button* b : buttons)
            if (b->gameObject()->name == name) return b;
        return nullptr;
    }

    void Tap() { ButtonIn(manager->HomeScreen_Pannel, "Tap_ToStart")->onClick.Invoke(); }

    // Runs on green and stands still on red (or keeps running when it wants to be shot), around the
    // blades, until the level ends; then waits for its dialog.
    Outcome PlayLevel(bool runIntoTheShot) {
        Tap();
        for (int frame = 0; frame < 90 * 60 && manager->IS_GAME_RUNNING; ++frame) {
            const bool stop = GameManager::headTime && !runIntoTheShot;
            stick->ScriptAxes(stop ? Vec2(0.0f) : Vec2(SideStep(), 1.0f));
            Step();
        }
        stick->ScriptAxes(Vec2(0.0f));
        RunFor(2.2f);
        if (manager->LVL_Compl_Dialog->activeSelf()) return Outcome::Completed;
        if (manager->Lvl_Fail_Dialog->activeSelf()) return Outcome::Failed;
        return Outcome::Stuck;
    }

    // The second row of blades covers the middle of the field; pass it a little to the right.
    float SideStep() const {
        const Vec3 p = runner->transform()->position();
        const float wanted = p.z > 45 && p.z < 75 ? 3.0f : 0.0f;
        return std::clamp((wanted - p.x) * 0.5f, -1.0f, 1.0f);
    }

    void PressRestart(Outcome outcome) {
        const Ref<GameObject>& dialog =
            outcome == Outcome::Completed ? manager->LVL_Compl_Dialog : manager->Lvl_Fail_Dialog;
        ButtonIn(dialog, "Restart_BT")->onClick.Invoke();
        Step();
    }

    std::vector<BotAI*> Bots() const {
        std::vector<BotAI*> bots;
        for (const auto& o : world.objects())
            if (auto* ai = o->GetComponent<BotAI>()) bots.push_back(ai);
        return bots;
    }

    RedLightTuning tuning;
    GameManager* manager = nullptr;
    PlayerMovement* runner = nullptr;
    Joystick* stick = nullptr;
};

TEST_F(RedLightSceneTest, EachBotStandsOnItsSpawnPointInItsOwnColour) {
    tuning.bots = 42;  // two more than there are tracksuit colours
    ASSERT_TRUE(EnterFromLoading());
    Step(12);  // the colour comes 0.1 s after the first frame
    const std::vector<BotAI*> bots = Bots();
    ASSERT_EQ(bots.size(), 42u);
    std::vector<MaterialPtr> suitOf(bots.size());
    for (BotAI* bot : bots) {
        const int id = bot->AI_ID;
        SCOPED_TRACE("bot " + std::to_string(id));
        ASSERT_GE(id, 0);
        ASSERT_LT(id, 42);
        EXPECT_TRUE(bot->CompareTag("Opponent"));
        EXPECT_EQ(bot->transform()->position(),
                  manager->AI_Spawn_POS[static_cast<size_t>(id)]->transform()->position());
        const auto* models = bot->gameObject()->GetComponentInChildren<Random_Model>();
        ASSERT_NE(models, nullptr);
        EXPECT_FALSE(models->All_Obj[0]->activeSelf()) << "the first model is never chosen";
        EXPECT_TRUE(models->All_Obj[static_cast<size_t>(models->Random_AI)]->activeSelf());
        const auto* colour = bot->gameObject()->GetComponentInChildren<Texture_Change>();
        ASSERT_NE(colour, nullptr);
        suitOf[static_cast<size_t>(id)] = colour->GetComponent<MeshRenderer>()->materials[0];
    }
    const std::set<MaterialPtr> first40(suitOf.begin(), suitOf.begin() + 40);
    EXPECT_EQ(first40.size(), 40u) << "one colour per spawn index";
    EXPECT_EQ(suitOf[40], suitOf[0]);
    EXPECT_EQ(suitOf[41], suitOf[0]);
}

// Bots spawn shoulder to shoulder around the player on the ground; the rules read only their triggers
// against the zones, so that is all the physics keeps: one object per bot, one pair per bot inside.
TEST_F(RedLightSceneTest, TheCrowdPairsOnlyWithTheZones) {
    PhysicsWorld* physics = world.GetSystem<PhysicsWorld>();
    tuning.bots = 0;
    ASSERT_TRUE(EnterFromLoading());
    const size_t withoutBots = physics->simulatedObjectCount();
    tuning.bots = 60;
    Load(kLoadingSceneName);
    ASSERT_TRUE(EnterFromLoading());
    EXPECT_EQ(physics->simulatedObjectCount(), withoutBots + 60);
    const auto inside = [this] {
        size_t n = 0;
        for (const BotAI* bot : Bots()) n += bot->isInDeathZone;
        return n;
    };
    Tap();
    Step(2);
    EXPECT_EQ(inside(), 0u);
    EXPECT_EQ(physics->touchingPairCount(), 0u) << "nothing meets the crowd behind the start line";
    Step(150);  // the first green phase: the crowd walks into the death zone
    EXPECT_GT(inside(), 0u);
    EXPECT_EQ(physics->touchingPairCount(), inside());
}

TEST_F(RedLightSceneTest, ALevelWonThroughTheControlsRaisesTheLevelAndReturnsToLoading) {
    ASSERT_TRUE(EnterFromLoading());
    EXPECT_TRUE(manager->HomeScreen_Pannel->activeSelf());
    EXPECT_FALSE(runner->isInDeathZone) << "the runner starts behind the zone";
    ASSERT_EQ(PlayLevel(false), Outcome::Completed);
    EXPECT_FALSE(manager->HomeScreen_Pannel->activeSelf());
    EXPECT_TRUE(runner->is_Win);
    EXPECT_FALSE(runner->isDying);
    EXPECT_EQ(manager->Remain_Kill_TXT->text, "128");
    EXPECT_EQ(Store::GetInt(keys::LEVEL_NUMBER), 1);
    EXPECT_EQ(Store::GetInt(keys::DISPLAY_LEVEL_NUMBER), 1);
    PressRestart(Outcome::Completed);
    EXPECT_EQ(world.sceneName(), kLoadingSceneName);
}

TEST_F(RedLightSceneTest, RunningOnRedInsideTheZoneLosesTheLevel) {
    Store::SetInt(keys::LEVEL_NUMBER, 2);
    ASSERT_TRUE(EnterFromLoading());
    ASSERT_EQ(PlayLevel(true), Outcome::Failed);
    EXPECT_TRUE(runner->isDying);
    EXPECT_FALSE(runner->is_Win);
    EXPECT_LT(manager->Total_Player, 456);
    EXPECT_EQ(Store::GetInt(keys::LEVEL_NUMBER), 2);
    EXPECT_EQ(Store::GetInt(keys::DISPLAY_LEVEL_NUMBER), 0);
}

// Scripts, the autoplay and the README name these objects; the advert banner needs the bottom band.
TEST_F(RedLightSceneTest, TheInterfaceKeepsItsNamesAndLeavesTheBannerBandFree) {
    ASSERT_TRUE(EnterFromLoading());
    auto found = [this](std::string_view path) {
        for (const auto& object : world.objects())
            if (!object->transform()->parent() && object->transform()->Find(path)) return true;
        return false;
    };
    for (const char* path :
         {"HomeScreen_Pannel/Tap_ToStart", "HomeScreen_Pannel/LVL_NO_TXT",
          "HomeScreen_Pannel/OpenAndCloseSettings", "Gameplay_HUD/timeText", "Gameplay_HUD/Remain_Kill_TXT",
          "Gameplay_HUD/GreenLight_Obj_UI", "Gameplay_HUD/RedLight_Obj_UI", "Tutorial_Obj", "Joystick/Knob",
          "Lvl_Fail_Dialog/Restart_BT", "Lvl_Fail_Dialog/SKIP_LEVEL_BTN", "LVL_Compl_Dialog/Restart_BT",
          "Exit_Dialog/BT_QUIT_YES", "Exit_Dialog/BT_QUIT_NO", "RateUs_Dialog/Later",
          "PopUpObj/SettingsBox/Sound_Music_ON_Off_SOUND/R_sound_Img"})
        EXPECT_TRUE(found(path)) << path;
    EXPECT_EQ(manager->timeText->gameObject()->name, "timeText");
    EXPECT_EQ(testing::ButtonsInTheBannerBand(world, {1080, 1920}), std::vector<std::string>{});
}

// Many levels back to back through the real flow, with a full field of bots: no crash, no leak (under
// the sanitizers), and every level ends in one of its two dialogs.
TEST_F(RedLightSceneTest, TwentyLevelsBackToBack) {
    tuning.bots = 40;
    int completed = 0, failed = 0;
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        ASSERT_TRUE(EnterFromLoading());
        const Outcome outcome = PlayLevel(round % 4 == 3);
        ASSERT_NE(outcome, Outcome::Stuck);
        (outcome == Outcome::Completed ? completed : failed) += 1;
        PressRestart(outcome);
        ASSERT_EQ(world.sceneName(), kLoadingSceneName);
    }
    EXPECT_GE(failed, 5) << "every fourth round runs into the shot";
    EXPECT_EQ(Store::GetInt(keys::DISPLAY_LEVEL_NUMBER), completed);
    std::printf("[ soak ] 20 levels: %d completed, %d failed, level number now %d\n", completed, failed,
                Store::GetInt(keys::LEVEL_NUMBER));
}

}  // namespace
}  // namespace ft
