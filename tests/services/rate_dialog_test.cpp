// The rate dialog of the level frame answered through the surviving rate service, as a player would.
#include <gtest/gtest.h>

#include "services_fixture.hpp"
#include "shell/level_frame_ui.hpp"

namespace ft {
namespace {

class RateDialogTest : public testing::ServicesFixture {
protected:
    RateDialogTest() {
        sceneExtras = [this] {
            level = NewObject("Manager")->AddComponent<testing::SkippableLevel>();
            BuildLevelFrameInterface(*level, {.title = "TEST"});
        };
        StartUp();
    }
    // Wins one level; true when the rate dialog opened over its completion dialog.
    bool CompleteLevel() {
        level->IS_GAME_RUNNING = true;
        level->LVL_Complete();
        RunFor(2.5f);
        return level->RateUs_Dialog->activeSelf();
    }

    Ref<testing::SkippableLevel> level;
};

TEST_F(RateDialogTest, FiveRefusalsAndTheDialogNeverOpensAgain) {
    int shown = 0;
    for (int completion = 1; completion <= 16; ++completion) {
        if (!CompleteLevel()) continue;
        ++shown;
        EXPECT_EQ(completion, 2 * shown) << "every second completed level";
        PressAsPlayer("Later");
        EXPECT_FALSE(level->RateUs_Dialog->activeSelf());
    }
    EXPECT_EQ(shown, 5);
    EXPECT_EQ(Store::GetInt(keys::RATE_CLICK), 1);
    EXPECT_TRUE(links->opened().empty());
}

TEST_F(RateDialogTest, RatingOpensTheStorePageAndTheSecondRatingEndsTheDialog) {
    for (int dialogs = 0; dialogs < 2;) {
        if (!CompleteLevel()) continue;
        ++dialogs;
        PressAsPlayer("Rate_BT");
    }
    EXPECT_EQ(Store::GetInt(keys::RATE_CLICK), 1);
    ASSERT_EQ(links->opened().size(), 2u);
    EXPECT_EQ(links->opened()[1], settings.AppStorePage());
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(CompleteLevel());
}

}  // namespace
}  // namespace ft
