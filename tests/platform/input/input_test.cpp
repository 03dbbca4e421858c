// Per-frame key and pointer state: edges last exactly one frame and no press is ever lost.
#include "platform/input/input.hpp"

#include <gtest/gtest.h>

namespace ft {
namespace {

// Input keeps its state in statics shared by all tests, so it is reset on both sides of each one.
class InputTest : public ::testing::Test {
protected:
    void SetUp() override { Input::Reset(); }
    void TearDown() override { Input::Reset(); }
    // One frame as the program loop runs it; the game reads Input between the two calls.
    static void BeginFrame() {
        // EndFrame closes the frame the test has just read, and BeginFrame opens the one in which
        // events injected since then must show.
        Input::EndFrame();
        Input::BeginFrame();
    }
};

TEST_F(InputTest, KeyEdgesLastOneFrameWhileHeldLasts) {
    Input::InjectKey(Key::Escape, true);
    BeginFrame();
    EXPECT_TRUE(Input::GetKeyDown(Key::Escape));
    EXPECT_TRUE(Input::GetKey(Key::Escape));
    BeginFrame();
    EXPECT_FALSE(Input::GetKeyDown(Key::Escape));
    EXPECT_TRUE(Input::GetKey(Key::Escape));
    Input::InjectKey(Key::Escape, false);
    BeginFrame();
    EXPECT_TRUE(Input::GetKeyUp(Key::Escape));
    EXPECT_FALSE(Input::GetKey(Key::Escape));
    BeginFrame();
    EXPECT_FALSE(Input::GetKeyUp(Key::Escape));
    EXPECT_FALSE(Input::GetKey(Key::W)) << "other keys are untouched";
}

// With both changes applied in one frame the tap would cancel out. The release is therefore held
// back: frame one shows down, frame two up, and frame three no edge.
TEST_F(InputTest, TapShorterThanAFrameIsSeenDownThenUp) {
    Input::InjectPointer({0.25f, 0.75f}, true);
    Input::InjectPointer({0.25f, 0.75f}, false);
    BeginFrame();
    EXPECT_TRUE(Input::GetPointerDown());
    EXPECT_TRUE(Input::GetPointer());
    EXPECT_FALSE(Input::GetPointerUp());
    EXPECT_EQ(Input::pointerPosition(), Vec2(0.25f, 0.75f));
    BeginFrame();
    EXPECT_FALSE(Input::GetPointerDown());
    EXPECT_FALSE(Input::GetPointer());
    EXPECT_TRUE(Input::GetPointerUp());
    BeginFrame();
    EXPECT_FALSE(Input::GetPointerUp());
}

TEST_F(InputTest, DeferredChangeKeepsTheOrderOfLaterEvents) {
    // A quick back-key tap and then a space press in one frame: space must not jump ahead of the release.
    Input::InjectKey(Key::Escape, true);
    Input::InjectKey(Key::Escape, false);
    Input::InjectKey(Key::Space, true);
    BeginFrame();
    EXPECT_TRUE(Input::GetKeyDown(Key::Escape));
    // Once the release of Escape is deferred, whatever came after it waits too. Both then arrive
    // in the next frame, in the order they were injected.
    EXPECT_FALSE(Input::GetKey(Key::Space));
    BeginFrame();
    EXPECT_TRUE(Input::GetKeyUp(Key::Escape));
    EXPECT_TRUE(Input::GetKeyDown(Key::Space));
}

TEST_F(InputTest, MovesUpdatePositionWithoutEdges) {
    // The pointer was already up, so reporting it up again is just a move.
    Input::InjectPointer({0.1f, 0.1f}, false);
    BeginFrame();
    EXPECT_FALSE(Input::GetPointerDown());
    EXPECT_EQ(Input::pointerPosition(), Vec2(0.1f, 0.1f));
    Input::InjectPointer({0.2f, 0.2f}, true);
    // A second report with the button still down is no new press. The press edge stays, and the
    // last position wins.
    Input::InjectPointer({0.3f, 0.4f}, true);  // a drag within the same frame
    BeginFrame();
    EXPECT_TRUE(Input::GetPointerDown());
    EXPECT_EQ(Input::pointerPosition(), Vec2(0.3f, 0.4f));
}

TEST_F(InputTest, ReleaseAllLetsGoOfEverythingHeld) {
    Input::InjectKey(Key::Left, true);
    Input::InjectPointer({0.5f, 0.5f}, true);
    BeginFrame();
    Input::InjectPointer({0.6f, 0.6f}, true);
    // No frame has begun since the move to (0.6, 0.6), so releasing must not lose that pending
    // position. Only what is held gets an up edge.
    Input::ReleaseAll();
    BeginFrame();
    EXPECT_TRUE(Input::GetKeyUp(Key::Left));
    EXPECT_FALSE(Input::GetKey(Key::Left));
    EXPECT_TRUE(Input::GetPointerUp());
    EXPECT_EQ(Input::pointerPosition(), Vec2(0.6f, 0.6f)) << "released where it was last moved";
    EXPECT_FALSE(Input::GetKeyUp(Key::Right)) << "a key that was not held does not go up";
}

// Count is not a real key. Injecting it and asking for it must both be harmless, with every query
// answering false.
TEST_F(InputTest, OutOfRangeKeyIsIgnored) {
    Input::InjectKey(Key::Count, true);
    BeginFrame();
    EXPECT_FALSE(Input::GetKey(Key::Count));
    EXPECT_FALSE(Input::GetKeyDown(Key::Count));
}

}  // namespace
}  // namespace ft
