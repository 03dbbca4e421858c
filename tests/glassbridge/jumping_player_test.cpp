// The jumping player on the real bridge: where each jump lands, a fragile landing and its fall, when
// the buttons jump, ground contact, and the dance that completes the level.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "glassbridge/break_glass.hpp"
#include "glassbridge/glass_bridge_layout.hpp"
#include "glassbridge/glass_random_set.hpp"
#include "platform/core/log.hpp"
#include "platform/physics/box_collider.hpp"
#include "tests/glassbridge/glass_fixture.hpp"

namespace ft::testing {
namespace {

using Side = Player::Direction;
using namespace glass_bridge_layout;

constexpr float kMargin = 0.4f;  // the body's centre stays this far inside the panel's edges

class JumpingPlayerTest : public GlassBridgeFixture {
protected:
    // Runs after the fixture's constructor has read the tuning and before a test loads the bridge.
    // Without bots, only the player can land on a panel and break it.
    void SetUp() override { tuning.bots = 0; }

    // Call it after LoadBridge: the rows write their kinds in the first frame and the panels must
    // exist. It also needs every panel unbroken, since Panel returns null for one that is gone.
    void MakeEveryPanelSturdy() {
        for (int row = 0; row < tuning.rows; ++row)
            for (Side side : {Side::left, Side::right}) SetPanelKind(*Panel(row, side), false);
    }
    // Presses the side's jump button once the player stands still, and waits for it to stand again.
    bool JumpAndSettle(Side side) {
        if (!StepUntil([this] { return Settled(); }, 5)) return false;
        if (!Press(side == Side::left ? "BT_Left_Move" : "BT_Right_Move")) return false;
        // Gives the player time to leave the ground. Straight after the press it would still count
        // as settled, and the wait below would end before the jump had begun.
        Step(10);
        return StepUntil([this] { return Settled(); }, 5);
    }
    // Whether the player's centre lies on the panel, kMargin inside its edges.
    bool StandsOn(const GameObject* panel) const {
        // The player's origin is at its feet and the top of the bridge lies near height 0, so the
        // height check rules out a body that is falling or still in the air.
        const Vec3 p = player->transform()->position(), c = panel->transform()->position();
        return std::abs(p.x - c.x) <= kPanelWidth / 2 - kMargin &&
               std::abs(p.z - c.z) <= kPanelLength / 2 - kMargin && std::abs(p.y) < 0.05f;
    }
};

// The parameter is a pattern of sides, one letter per jump, repeated until the rows run out.
class LandingTest : public JumpingPlayerTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(LandingTest, EachJumpLandsOnThePanelItsButtonNames) {
    const std::string sides = GetParam();
    LoadBridge();
    MakeEveryPanelSturdy();
    ASSERT_TRUE(StartAndCountDown());
    for (int row = 0; row < tuning.rows; ++row) {
        // With LLRR, row 5 reads letter 5 % 4 = 1, which is L.
        const Side side = sides[static_cast<size_t>(row) % sides.size()] == 'L' ? Side::left : Side::right;
        ASSERT_TRUE(JumpAndSettle(side)) << sides << ", row " << row + 1;
        EXPECT_TRUE(StandsOn(Panel(row, side)))
            << sides << ", row " << row + 1 << ": at " << player->transform()->position().x << ", "
            << player->transform()->position().z;
        EXPECT_EQ(player->PlayerDirection, side);
    }
}

// Straight on either side, and every change of side from each side and from the middle.
INSTANTIATE_TEST_SUITE_P(Sides, LandingTest, ::testing::Values("L", "R", "LR", "RL", "LLRR"));

TEST_F(JumpingPlayerTest, AFragileLandingBreaksThePanelOnceAndTheFallEndsTheLevel) {
    LoadBridge(0);  // the first row's left panel is fragile at level 0
    ASSERT_TRUE(StartAndCountDown());
    // Held only for the check of its kind. The break is watched by looking the panel up again,
    // since this pointer must not be used once the panel is gone.
    GameObject* panel = Panel(0, Side::left);
    ASSERT_FALSE(Sturdy(panel));
    ASSERT_TRUE(StepUntil([this] { return Settled(); }, 5));
    ASSERT_TRUE(Press("BT_Left_Move"));
    ASSERT_TRUE(StepUntil([&] { return Panel(0, Side::left) == nullptr; }, 3)) << "the panel broke";
    // Counts by name across all objects, where Find would stop at the first one and hide a second
    // break.
    const auto count = [this](std::string_view name) {
        int n = 0;
        for (const auto& o : world.objects()) n += o->name == name;
        return n;
    };
    EXPECT_EQ(count("BrokenGlass"), 1);
    EXPECT_EQ(count("BreakSound"), 1);
    GameObject* copy = world.Find("BrokenGlass");
    ASSERT_NE(copy, nullptr);
    EXPECT_GE(copy->transform()->childCount(), 16);
    EXPECT_LE(copy->transform()->childCount(), 24);
    // The controls go at the break, but the level itself runs on until the player has fallen far
    // enough, which the wait below covers.
    EXPECT_FALSE(player->ISGAME_Running) << "the controls are gone with the glass";
    EXPECT_TRUE(manager->FallDown_sound->isPlaying());

    ASSERT_TRUE(StepUntil([this] { return !manager->IS_GAME_RUNNING; }, 4)) << "the fall ends the level";
    EXPECT_FALSE(player->isAlive);
    ASSERT_TRUE(StepUntil([this] { return manager->Lvl_Fail_Dialog->activeSelf(); }, 2));
    EXPECT_FALSE(manager->player_Obj->activeSelf());
    EXPECT_FALSE(manager->LVL_Compl_Dialog->activeSelf());
    // The level loaded was 0, and a loss leaves it there.
    EXPECT_EQ(Store::GetInt(keys::GLASS_LEVEL_NUMBER), 0);
    // Well past the life of the shards and of the sound object, both of which are expected to
    // clean themselves up.
    Step(240);
    EXPECT_EQ(count("BrokenGlass"), 0) << "the shards are gone after 3 s";
    EXPECT_EQ(count("BreakSound"), 0);
}

TEST_F(JumpingPlayerTest, ButtonsJumpOnlyWhileTheLevelRunsAndThePlayerStands) {
    LoadBridge();
    const Vec3 start = player->transform()->position();
    // A centimetre of tolerance, so that settling on the platform does not count as a jump.
    const auto jumped = [&] { return glm::length(player->transform()->position() - start) > 0.01f; };
    // The handler is called directly, because Press only finds buttons that are shown and would
    // not reach it from the home screen.
    player->BT_Left_Move();
    Step(30);
    // Time stands still on the home screen, so the position alone would prove nothing; the sound
    // shows whether the jump was accepted.
    EXPECT_FALSE(manager->TapTo_Move_Sound->isPlaying()) << "the home screen";
    ASSERT_TRUE(Press("BT_TAP_TO_Start"));
    Step(60);
    player->BT_Right_Move();
    Step(30);
    EXPECT_FALSE(jumped()) << "the countdown";
    EXPECT_FALSE(manager->TapTo_Move_Sound->isPlaying());

    ASSERT_TRUE(StepUntil([this] { return Settled(); }, 5));
    ASSERT_TRUE(Press("BT_Right_Move"));
    // A few frames are enough to leave the platform and too few to land again, so the next press
    // falls in mid-air.
    Step(6);
    ASSERT_FALSE(player->IsGrounded);
    // The first jump's sound may still be playing. Once it is stopped, any sound heard below must
    // come from the second press.
    manager->TapTo_Move_Sound->Stop();
    ASSERT_TRUE(Press("BT_Left_Move"));
    Step();
    EXPECT_FALSE(manager->TapTo_Move_Sound->isPlaying()) << "in the air";
    // The refused press must not change the direction either, or the jump under way would be
    // steered to the wrong panel.
    EXPECT_EQ(player->PlayerDirection, Side::right);
}

TEST_F(JumpingPlayerTest, TheArrowKeysPressTheJumpButtons) {
    LoadBridge();
    MakeEveryPanelSturdy();
    ASSERT_TRUE(StartAndCountDown());
    for (const auto& [key, side] : {std::pair{Key::Right, Side::right}, std::pair{Key::Left, Side::left}}) {
        ASSERT_TRUE(StepUntil([this] { return Settled(); }, 5));
        // Down and up both arrive before the next frame, so a tap shorter than a frame has to
        // count as a press.
        Input::InjectKey(key, true);
        Input::InjectKey(key, false);
        // Checked in flight: late enough to have left the panel, too early to have landed.
        Step(10);
        EXPECT_EQ(player->PlayerDirection, side);
        EXPECT_FALSE(player->IsGrounded) << "on its way";
    }
}

TEST_F(JumpingPlayerTest, StaysGroundedWhileAnyPlatformContactLasts) {
    LoadBridge();
    ASSERT_TRUE(StartAndCountDown());
    // A second platform under the feet, overlapping the start platform.
    GameObject* extra = NewObject("Extra");
    extra->tag = "Platform";
    // The box is 0.5 high and its centre lies 0.25 below the player's start, so its top is level
    // with the feet and both platforms touch the player at once.
    extra->transform()->localPosition = kPlayerStart + Vec3(0, -0.25f, 0);
    extra->AddComponent<BoxCollider>()->size = {1, 0.5f, 1};
    Step(10);
    ASSERT_TRUE(player->IsGrounded);
    // Ending one of two contacts must not clear the grounded state, as a simple flag reset on any
    // exit would. Only when the start platform goes as well is the player in the air.
    extra->GetComponent<BoxCollider>()->SetEnabled(false);
    Step(3);
    EXPECT_TRUE(player->IsGrounded) << "the start platform still holds it";
    EXPECT_TRUE(player->CanJump());
    world.Find("StartPlatform")->GetComponent<BoxCollider>()->SetEnabled(false);
    Step(3);
    EXPECT_FALSE(player->IsGrounded);
}

// At the far end: the controls stop, the dance completes the level once, and nothing after it undoes the win.
TEST_F(JumpingPlayerTest, TheDanceAtTheFinishCompletesTheLevelOnce) {
    LogCapture log;
    LoadBridge(2);
    ASSERT_TRUE(StartAndCountDown());
    const Vec3 finish = world.Find("FinishPoints")->transform()->GetChild(0)->position();
    // Puts the player just above the finish without crossing the bridge, so the test does not
    // depend on any panel.
    player->transform()->SetPosition(finish + Vec3(0, 0.5f, 0));
    ASSERT_TRUE(StepUntil([this] { return !player->ISGAME_Running; }, 1))
        << "the finish volume takes the controls";
    EXPECT_TRUE(manager->IS_GAME_RUNNING) << "complete only at the dance";
    ASSERT_TRUE(StepUntil([this] { return player->PlayerAnimator->IsInState("Dance"); }, 2));
    // Late input during the dance: neither call may start a jump or disturb the win.
    player->BT_Left_Move();
    player->Move_With_Mouse();
    Step();
    EXPECT_FALSE(manager->IS_GAME_RUNNING);
    EXPECT_TRUE(world.Find("Confetti") != nullptr);
    // The same flag that a fall clears goes down here at the end of the dance, so it does not tell
    // a win from a loss by itself.
    ASSERT_TRUE(StepUntil([this] { return !player->isAlive; }, 4)) << "the dance plays through";
    EXPECT_EQ(log.Count("GameFinish"), 1);
    // A fall after the win changes nothing.
    player->transform()->SetPosition(Vec3(0, kDeathY, 10));
    ASSERT_TRUE(StepUntil([this] { return manager->LVL_Compl_Dialog->activeSelf(); }, 3));
    Step(120);
    EXPECT_FALSE(manager->Lvl_Fail_Dialog->activeSelf());
    // Loaded at level 2 and raised once. The other two keys go from 0 to 1, so a second completion
    // would show in all three.
    EXPECT_EQ(Store::GetInt(keys::GLASS_LEVEL_NUMBER), 3);
    EXPECT_EQ(Store::GetInt(keys::DISPLAY_LEVEL_NUMBER), 1);
    EXPECT_EQ(Store::GetInt(keys::LOAD_SCENE_NUMBER), 1);
}

}  // namespace
}  // namespace ft::testing
