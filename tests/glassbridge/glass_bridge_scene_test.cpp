// The bridge in the rotation: entered from the loading screen, won or lost, and left by the dialog's
// button; twenty levels back to back.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "glassbridge/glass_bridge_autoplay.hpp"
#include "shell/loading_scene.hpp"
#include "tests/glassbridge/glass_fixture.hpp"

namespace ft::testing {
namespace {

using Side = Player::Direction;

class GlassBridgeSceneTest : public GlassBridgePlayFixture {
protected:
    // The base fixture has registered the bridge, so with the loading screen added the world can
    // go round between the two.
    GlassBridgeSceneTest() { world.RegisterScene(kLoadingSceneName, BuildLoadingScene); }

    // Through the loading screen into the bridge (second in the rotation), up to its first frame.
    bool EnterFromLoading() {
        // Set on each entry, because a win moves this key on to the next mini-game and the loading
        // screen would then ask for another scene.
        Store::SetInt(keys::LOAD_SCENE_NUMBER, 1);
        // After a dialog's button the loading screen is already up, and loading it again would
        // restart it.
        if (world.sceneName() != kLoadingSceneName) Load(kLoadingSceneName);
        if (!StepUntil([this] { return world.sceneName() == kGlassBridgeSceneName; }, 10)) return false;
        Step();
        // Each load builds a new manager and player, so the pointers from the round before must be
        // replaced before anything uses them.
        manager = Glass_GameManager::instance.get();
        player = world.Find("Player")->GetComponent<Player>();
        return true;
    }
    // Starts, then jumps onto the first row's fragile panel.
    Outcome FallAtTheFirstRow() {
        // The jump has to start from rest on the start platform; a press made while the player is
        // still moving might be ignored or land elsewhere.
        if (!StartAndCountDown() || !StepUntil([this] { return Settled(); }, 5)) return Outcome::Stuck;
        const bool leftHolds = Sturdy(Panel(0, Side::left));
        // With one fragile panel in the row, the side opposite the sturdy one is the one that
        // breaks.
        Press(leftHolds ? "BT_Right_Move" : "BT_Left_Move");
        return StepUntil([this] { return manager->Lvl_Fail_Dialog->activeSelf(); }, 8) ? Outcome::Lost
                                                                                       : Outcome::Stuck;
    }
    // Looks under the given dialog only. Both dialogs have a child called Restart_BT, so a search
    // by name through the whole scene could not tell which one it pressed. False if the child is
    // not there.
    bool PressInDialog(const Ref<GameObject>& dialog, std::string_view name) {
        Transform* t = dialog->transform()->Find(std::string(name));
        return t && t->gameObject()->GetComponent<Button>()->Press();
    }
};

// The loss comes first, so the same store shows that it left the keys alone before the win raises
// them.
TEST_F(GlassBridgeSceneTest, AWinRaisesTheKeysAndTheRotationGoesOnALossOpensTheBridgeAgain) {
    const auto policy = MakeGlassBridgeAutoplay();
    ASSERT_TRUE(EnterFromLoading());
    ASSERT_EQ(FallAtTheFirstRow(), Outcome::Lost);
    EXPECT_EQ(Store::GetInt(keys::GLASS_LEVEL_NUMBER), 0) << "a lost level changes no key";
    ASSERT_TRUE(PressInDialog(manager->Lvl_Fail_Dialog, "Restart_BT"));
    Step();
    EXPECT_EQ(world.sceneName(), kLoadingSceneName);

    ASSERT_TRUE(EnterFromLoading()) << "the same mini-game again";
    ASSERT_EQ(PlayLoadedLevel(*policy), Outcome::Won);
    EXPECT_EQ(Store::GetInt(keys::GLASS_LEVEL_NUMBER), 1);
    EXPECT_EQ(Store::GetInt(keys::DISPLAY_LEVEL_NUMBER), 1);
    // Entered with 1, so the win moves the rotation on by one; the loss before it did not.
    EXPECT_EQ(Store::GetInt(keys::LOAD_SCENE_NUMBER), 2);
    ASSERT_TRUE(PressInDialog(manager->LVL_Compl_Dialog, "Restart_BT"));
    Step();
    ASSERT_EQ(world.sceneName(), kLoadingSceneName);
    // The next scene is not registered in this world, so the request ends up as an unknown scene.
    // The wait's own result is not needed, since the name is checked next.
    StepUntil([this] { return !world.unknownScene().empty(); }, 10);
    EXPECT_EQ(world.unknownScene(), "PlayArea_Cookie") << "the loading screen asks for the next scene";
}

TEST_F(GlassBridgeSceneTest, TwentyLevelsBackToBack) {
    const auto policy = MakeGlassBridgeAutoplay();
    int completed = 0, failed = 0;
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        ASSERT_TRUE(EnterFromLoading());
        // Rounds 3, 7, 11, 15 and 19 are lost on purpose, which makes five; the policy plays the
        // other fifteen.
        const Outcome outcome = round % 4 == 3 ? FallAtTheFirstRow() : PlayLoadedLevel(*policy);
        ASSERT_NE(outcome, Outcome::Stuck);
        (outcome == Outcome::Won ? completed : failed) += 1;
        const Ref<GameObject>& dialog =
            outcome == Outcome::Won ? manager->LVL_Compl_Dialog : manager->Lvl_Fail_Dialog;
        // The rating dialog may come up after a level; it is put away before the result dialog's
        // button is used.
        if (manager->RateUs_Dialog->activeSelf()) manager->RateUs_Dialog->SetActive(false);
        ASSERT_TRUE(PressInDialog(dialog, "Restart_BT"));
        Step();
        ASSERT_EQ(world.sceneName(), kLoadingSceneName);
    }
    // Exactly five also means that the policy lost none of its fifteen levels, because a loss of
    // its own would be added to the same count.
    EXPECT_EQ(failed, 5);
    EXPECT_EQ(Store::GetInt(keys::DISPLAY_LEVEL_NUMBER), completed);
    // The glass level wraps at the end of the time table while the displayed level keeps counting.
    // With a table of four, for example, 15 wins would leave 15 % 4 = 3.
    EXPECT_EQ(Store::GetInt(keys::GLASS_LEVEL_NUMBER), completed % static_cast<int>(tuning.levelTime.size()));
    std::printf("[ soak ] 20 bridge levels: %d completed, %d failed\n", completed, failed);
}

}  // namespace
}  // namespace ft::testing
