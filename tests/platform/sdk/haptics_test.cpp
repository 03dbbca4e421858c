/*
 * Exercises the process-wide haptics slot and the SDL backend behind it. Install replaces the
 * current backend, instance() returns it or null, and Vibrate goes to whichever is installed at
 * that moment.
 */
#include "platform/sdk/haptics.hpp"

#include <gtest/gtest.h>

#include "platform/core/log.hpp"
#include "platform/sdk/counting_haptics.hpp"
#include "platform/sdk/sdl_haptics.hpp"

namespace ft {
namespace {

class HapticsTest : public ::testing::Test {
protected:
    // The slot outlives a test, so without this the next one would start with a leftover backend.
    void TearDown() override { Haptics::Install(nullptr); }
};

TEST_F(HapticsTest, TheSharedInstanceIsWhatWasInstalled) {
    EXPECT_EQ(Haptics::instance(), nullptr) << "no vibration until the platform installs one";
    CountingHaptics& counter = CountingHaptics::InstallNew();
    ASSERT_EQ(Haptics::instance(), &counter);
    Haptics::instance()->Vibrate();
    Haptics::instance()->Vibrate();
    EXPECT_EQ(counter.count, 2);
    CountingHaptics& fresh = CountingHaptics::InstallNew();
    EXPECT_EQ(fresh.count, 0);
    Haptics::Install(nullptr);
    EXPECT_EQ(Haptics::instance(), nullptr);
}

// This machine has no vibration motor or rumble pad: the SDL backend says so once and carries on.
TEST_F(HapticsTest, WithoutADeviceVibrateIsANoOpSaidOnce) {
    // Capturing starts before the backend is made, so a message logged during construction counts
    // too.
    LogCapture log;
    Haptics::Install(MakeSdlHaptics());
    for (int i = 0; i < 5; ++i) Haptics::instance()->Vibrate();
    EXPECT_EQ(log.Count("vibration: no haptic device; vibrate is a no-op"), 1);
}

}  // namespace
}  // namespace ft
