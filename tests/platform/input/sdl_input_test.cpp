// SDL events become Input state and application events (offscreen video driver, no display needed).
#include "platform/input/sdl_input.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/input/input.hpp"

namespace ft {
namespace {

// Each test starts its own SDL with a hidden window of 400 by 800 and shuts it down again, so no
// queued event or hint-dependent state passes from one test to the next.
class SdlInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Comes before SDL_Init so that the hints it sets are in place when SDL starts. The first
        // test reads one of them back.
        PrepareSdlInput();
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0) << SDL_GetError();
        window_ = SDL_CreateWindow("input test", 0, 0, 400, 800, SDL_WINDOW_HIDDEN);
        ASSERT_NE(window_, nullptr) << SDL_GetError();
        AppEvents ignored;
        PollSdlEvents(ignored);  // whatever creating the window queued
        Input::Reset();
    }
    void TearDown() override {
        Input::Reset();
        // TearDown runs even when an ASSERT in SetUp failed, and then there may be no window.
        if (window_) SDL_DestroyWindow(window_);
        SDL_Quit();
    }
    // Polls and starts a frame, as the program loop does.
    AppEvents Poll() {
        AppEvents events;
        events.quit = true;  // stale values must be cleared by the poll
        PollSdlEvents(events);
        // The order matters: the poll injects the events first, so that the frame begun here is
        // the one that shows them.
        Input::EndFrame();
        Input::BeginFrame();
        return events;
    }
    // Only the keycode is filled in, so the mapping under test has to go by keysym.sym.
    // SDL_PushEvent copies the event, which is why a local one will do.
    void PushKey(SDL_Keycode key, bool down, bool repeat = false) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.windowID = SDL_GetWindowID(window_);
        e.key.keysym.sym = key;
        e.key.repeat = repeat ? 1 : 0;
        SDL_PushEvent(&e);
    }
    // Takes window pixels, as SDL reports them, and not the fractions that Input hands out.
    void PushButton(int x, int y, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.windowID = SDL_GetWindowID(window_);
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        SDL_PushEvent(&e);
    }
    void PushType(Uint32 type) {
        SDL_Event e{};
        e.type = type;
        SDL_PushEvent(&e);
    }
    void PushWindow(Uint8 event, int data1 = 0, int data2 = 0) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = SDL_GetWindowID(window_);
        e.window.event = event;
        e.window.data1 = data1;
        e.window.data2 = data2;
        SDL_PushEvent(&e);
    }

    SDL_Window* window_ = nullptr;
};

TEST_F(SdlInputTest, BackAndEscapeAreTheSameKeyAndRepeatsAreNotPresses) {
    EXPECT_STREQ(SDL_GetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON), "1")
        << "the phone's back key must reach the game";
    for (SDL_Keycode code : {SDLK_ESCAPE, SDLK_AC_BACK}) {
        PushKey(code, true);
        Poll();
        EXPECT_TRUE(Input::GetKeyDown(Key::Escape));
        // A repeat arrives as another key-down event. It must not give a second press edge, while
        // the key still counts as held.
        PushKey(code, true, /*repeat=*/true);
        Poll();
        EXPECT_FALSE(Input::GetKeyDown(Key::Escape));
        EXPECT_TRUE(Input::GetKey(Key::Escape));
        PushKey(code, false);
        Poll();
        EXPECT_TRUE(Input::GetKeyUp(Key::Escape));
    }
    PushKey(SDLK_w, true);
    PushKey(SDLK_q, true);  // not a game key
    Poll();
    EXPECT_TRUE(Input::GetKey(Key::W));
}

TEST_F(SdlInputTest, MouseIsThePointerInWindowFractions) {
    // In a window of 400 by 800 this is 100 / 400 = 0.25 across and 600 / 800 = 0.75 down.
    PushButton(100, 600, true);
    Poll();
    EXPECT_TRUE(Input::GetPointerDown());
    EXPECT_FLOAT_EQ(Input::pointerPosition().x, 0.25f);
    EXPECT_FLOAT_EQ(Input::pointerPosition().y, 0.75f);
    // A release carries a position of its own, and the pointer has to follow it: 200 / 400 = 0.5.
    PushButton(200, 400, false);
    Poll();
    EXPECT_TRUE(Input::GetPointerUp());
    EXPECT_FLOAT_EQ(Input::pointerPosition().x, 0.5f);
}

TEST_F(SdlInputTest, ApplicationEventsAreReportedAndLeavingReleasesInput) {
    PushKey(SDLK_UP, true);
    PushButton(10, 10, true);
    // Poll sets quit to true beforehand, so false here shows that the flags are cleared on each
    // poll.
    EXPECT_FALSE(Poll().quit);
    ASSERT_TRUE(Input::GetKey(Key::Up));

    PushType(SDL_APP_WILLENTERBACKGROUND);
    AppEvents events = Poll();
    EXPECT_TRUE(events.enteredBackground);
    EXPECT_FALSE(Input::GetKey(Key::Up)) << "the key-up will never come while away";
    EXPECT_FALSE(Input::GetPointer());

    PushType(SDL_APP_DIDENTERFOREGROUND);
    EXPECT_TRUE(Poll().enteredForeground);

    PushKey(SDLK_LEFT, true);
    PushWindow(SDL_WINDOWEVENT_FOCUS_LOST);
    events = Poll();
    EXPECT_TRUE(events.focusLost);
    // The press and the loss of focus came in one poll. The press takes the first frame and the
    // release is deferred to the next, so a second poll is needed before the key reads as up.
    Poll();
    EXPECT_FALSE(Input::GetKey(Key::Left));

    PushWindow(SDL_WINDOWEVENT_FOCUS_GAINED);
    // The two data fields of a size change are the new width and height, which come back as
    // events.size.
    PushWindow(SDL_WINDOWEVENT_SIZE_CHANGED, 720, 1280);
    events = Poll();
    EXPECT_TRUE(events.focusGained);
    EXPECT_TRUE(events.resized);
    EXPECT_EQ(events.size, Vec2(720, 1280));

    PushType(SDL_QUIT);
    EXPECT_TRUE(Poll().quit);
}

}  // namespace
}  // namespace ft
