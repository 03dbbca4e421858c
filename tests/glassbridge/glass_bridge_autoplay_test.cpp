// The bridge's autoplay on the real scene, through the buttons a person presses: it wins.
#include "glassbridge/glass_bridge_autoplay.hpp"

#include <gtest/gtest.h>

#include "glassbridge/break_glass.hpp"
#include "tests/glassbridge/glass_fixture.hpp"

namespace ft::testing {
namespace {

class GlassBridgeAutoplayTest : public GlassBridgePlayFixture {
protected:
    Outcome PlayLevel(AutoplayPolicy& policy, int level) {
        LoadBridge(level);
        return PlayLoadedLevel(policy);
    }
};

TEST_F(GlassBridgeAutoplayTest, WinsBridgeLevelsOverTwentySeeds) {
    const auto policy = MakeGlassBridgeAutoplay();
    int won = 0;
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        Random::InitState(seed);
        // The fixed levels of the tables and random ones past them.
        const Outcome outcome = PlayLevel(*policy, static_cast<int>(seed % 6));
        won += outcome == Outcome::Won;
        EXPECT_NE(outcome, Outcome::Stuck) << "seed " << seed;
    }
    EXPECT_GE(won, 19);
}

TEST_F(GlassBridgeAutoplayTest, WithoutTheHintItFallsBackOnGapsAndBots) {
    const auto policy = MakeGlassBridgeAutoplay();
    tuning.bots = 12;
    tuning.levelTime = {300, 300, 300, 300};
    int won = 0, played = 0;
    for (uint64_t seed = 1; seed <= 6; ++seed) {
        Random::InitState(seed);
        LoadBridge(3);  // past the tables: laid out at random
        // No panel glows: what is left to see is what the bots did.
        for (const auto& o : world.objects())
            if (auto* glass = o->GetComponent<BreakGlass>()) glass->BlinkGlass = {};
        policy->OnSceneStart(world);
        ASSERT_TRUE(Press("BT_TAP_TO_Start"));
        // Let the bots go ahead for a while before the first jump.
        ASSERT_TRUE(StepUntil([this] { return manager->IS_GAME_RUNNING; }, 5));
        RunFor(60);
        for (int frame = 0; frame < 60 * 60 && manager->IS_GAME_RUNNING; ++frame) {
            policy->PlayFrame(world, *this);
            Step();
        }
        Step(120);
        ++played;
        won += manager->LVL_Compl_Dialog->activeSelf();
    }
    // Blind, each row is an even bet; with what the bots showed, most crossings succeed.
    EXPECT_GE(won, played / 2) << "of " << played;
}

}  // namespace
}  // namespace ft::testing
