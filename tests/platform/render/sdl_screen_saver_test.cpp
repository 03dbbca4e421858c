// The screen-saver switch through SDL itself (the offscreen driver in tests keeps SDL's state like any).
#include "platform/render/sdl_screen_saver.hpp"

#include <gtest/gtest.h>

#include "platform/render/sdl_window.hpp"

namespace ft {
namespace {

TEST(SdlScreenSaver, OpeningTheWindowLeavesItAndTheGameHoldsItOnlyWhileAskedAndInFront) {
    SdlWindow window;
    if (!window.Open("screen saver test", true)) GTEST_SKIP() << "no window can be opened here";
    EXPECT_TRUE(SdlScreenSaverAllowed()) << "SDL's own default holds the screen saver off from the start";
    {
        ScreenAwake awake(MakeSdlScreenSaver());
        awake.Update(false, false);
        EXPECT_TRUE(SdlScreenSaverAllowed());
        awake.Update(true, false);
        EXPECT_FALSE(SdlScreenSaverAllowed());
        awake.Update(true, true);
        EXPECT_TRUE(SdlScreenSaverAllowed()) << "paused";
        awake.Update(true, false);
        EXPECT_FALSE(SdlScreenSaverAllowed()) << "resumed";
    }
    EXPECT_TRUE(SdlScreenSaverAllowed()) << "at exit";
}

}  // namespace
}  // namespace ft
