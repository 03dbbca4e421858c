// The scene as built from its data file, played through its buttons: a lost match by not tapping, and
// the autoplay winning level after level, collecting and going on in the same scene.
#include <string>

#include "app/press_router.hpp"
#include "dressing/environment_manager.hpp"
#include "platform/ui/rect_transform.hpp"
#include "tests/shell/finger_controls.hpp"
#include "tests/tugofwar/tug_war_fixture.hpp"
#include "tugofwar/tug_war_autoplay.hpp"
#include "tugofwar/tug_war_scene.hpp"

namespace ft::testing {
namespace {

const Vec2 kScreen = kFingerScreen;

class TugWarSceneTest : public GameFixture {
protected:
    TugWarSceneTest() {
        world.AddSystem(std::make_unique<PhysicsWorld>());
        world.AddSystem(std::make_unique<PressRouter>(world, [] { return kScreen; }));
        world.RegisterScene(kTugWarSceneName, [] { BuildTugWarScene(); });
        Random::InitState(5);
        Time::Reset();
    }
    ~TugWarSceneTest() override { Physics::gravity = kEarthGravity; }

    TugWar_GameManager& Manager() const { return *TugWar_GameManager::instance; }
    bool DialogShown() const {
        return Manager().LVL_Compl_Dialog->activeSelf() || Manager().Lvl_Fail_Dialog->activeSelf();
    }
    // Plays one level with the policy until its dialog opens; false if it never did.
    bool PlayLevel(AutoplayPolicy& policy, Fingers& controls) {
        policy.OnSceneStart(world);
        Step();
        // As the autoplay loop does: asked again while the start panel stays up (it shops first).
        for (int tries = 0; tries < 20 && Manager().HomeScreen_Pannel->activeSelf(); ++tries) {
            policy.StartLevel(world, controls);
            Step(2);
        }
        for (int frame = 0; frame < 60 * 120 && !DialogShown(); ++frame) {
            policy.PlayFrame(world, controls);
            Step();
        }
        return DialogShown();
    }
};

TEST_F(TugWarSceneTest, AMatchNotTappedIsLostAndItsCollectPlaysTheSceneAgain) {
    Load(kTugWarSceneName);
    Step();
    Fingers finger(world);
    ASSERT_TRUE(finger.PressButton("HomeScreen_Pannel/Tap_ToStart"));
    Step(2);
    ASSERT_TRUE(Manager().IS_GAME_RUNNING);
    ASSERT_TRUE(Manager().Gameplay_Pannel->activeSelf());
    for (int frame = 0; frame < 60 * 90 && !Manager().Lvl_Fail_Dialog->activeSelf(); ++frame) Step();
    ASSERT_TRUE(Manager().Lvl_Fail_Dialog->activeSelf());
    EXPECT_FALSE(Manager().Gameplay_Pannel->activeSelf());
    EXPECT_EQ(Store::GetInt(keys::DISPLAY_LEVEL_NUMBER), 0);
    const Ref<TugWar_GameManager> lost = &Manager();
    ASSERT_TRUE(finger.PressButton("Lvl_Fail_Dialog/Restart_BT"));  // the collect control
    RunFor(2.5f);
    EXPECT_FALSE(lost);
    EXPECT_EQ(world.sceneName(), kTugWarSceneName);
    EXPECT_GT(Store::GetInt(keys::PLAYER_MONEY), 1000);
}

TEST_F(TugWarSceneTest, TheAutoplayWinsLevelAfterLevel) {
    Load(kTugWarSceneName);
    const auto policy = MakeTugOfWarAutoplay();
    Fingers finger(world);
    for (int level = 0; level < 4; ++level) {
        ASSERT_TRUE(PlayLevel(*policy, finger)) << level;
        ASSERT_TRUE(Manager().LVL_Compl_Dialog->activeSelf()) << level;
        RunFor(2);
        // Every second win asks for a rating over the dialog.
        if (level % 2 == 1) {
            ASSERT_TRUE(finger.PressButton("RateUs_Dialog/Later")) << level;
            Step(2);
        }
        const Ref<TugWar_GameManager> won = &Manager();
        ASSERT_TRUE(finger.PressButton("LVL_Compl_Dialog/Restart_BT"));
        RunFor(2.5f);
        ASSERT_FALSE(won) << level;  // collected: the scene was played again
        EXPECT_EQ(Store::GetInt(keys::DISPLAY_LEVEL_NUMBER), level + 1);
        // Each win moves the stage to the other scenery set.
        const auto& sets = EnvironmentManager::instance->environmentObjects;
        ASSERT_EQ(sets.size(), 2u);
        EXPECT_EQ(sets[1]->activeSelf(), level % 2 == 0) << level;
        EXPECT_EQ(sets[0]->activeSelf(), level % 2 == 1) << level;
    }
    EXPECT_EQ(Store::GetInt(keys::TOW_LEVEL_NUMBER), 4);
    // The scenery's index goes round 0, 1, 0: the fourth win's 2 is brought back to 0.
    EXPECT_EQ(Store::GetInt(keys::ENVIRONMENT_PREFS), 0);
    // Between matches it spent its money on the team.
    EXPECT_GT(Store::GetInt(keys::ADD_PLAYER_PRICE), 0);
    EXPECT_GT(Store::GetInt(keys::MERGE_PLAYER_PRICE), 0);
}

}  // namespace
}  // namespace ft::testing
