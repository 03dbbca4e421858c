#pragma once
// Drains the SDL event queue into Input and reports what the application loop must react to.
#include "platform/core/math.hpp"

namespace ft {

// What happened during one PollSdlEvents call; every flag starts false at each call.
struct AppEvents {
    bool quit = false;
    bool focusLost = false;
    bool focusGained = false;
    bool enteredBackground = false;  // the phone is about to put the app away: save now
    bool enteredForeground = false;
    bool resized = false;
    Vec2 size{0.0f};  // the new drawable size in pixels when resized
};

// Call before SDL_Init: has Android's back key arrive as a key instead of closing the activity.
void PrepareSdlInput();

// Needs SDL's video subsystem initialised; presses and keys go to Input, the rest to events.
void PollSdlEvents(AppEvents& events);

}  // namespace ft
