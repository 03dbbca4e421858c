#pragma once
// Keys and the pointer as the game reads them, one consistent state per frame.
// The mouse stands in for the touch screen; Key::Escape is the phone's back key.
#include <cstdint>
#include <vector>

#include "platform/core/math.hpp"

namespace ft {

enum class Key : uint8_t { Escape, Space, Up, Down, Left, Right, W, A, S, D, Count };

class Input {
public:
    // Went down during this frame / is held / went up during this frame.
    static bool GetKeyDown(Key key);
    static bool GetKey(Key key);
    static bool GetKeyUp(Key key);

    static bool GetPointerDown();
    static bool GetPointer();
    static bool GetPointerUp();
    // Where the pointer is (or was last), 0..1 from the top-left corner of the screen.
    static Vec2 pointerPosition();

    // Applies what was injected since the last frame; a change that would undo one already applied
    // this frame (a tap shorter than a frame) waits for the next, so every press is seen down and up.
    static void BeginFrame();
    // Clears this frame's edges (down and up).
    static void EndFrame();

    // Queued until the next BeginFrame, in order; used by the SDL layer and by scripts alike.
    static void InjectKey(Key key, bool down);
    // A pointer at point (0..1); down false while it is already up is a hover move.
    static void InjectPointer(Vec2 point, bool down);
    // Lets go of every held key and the pointer (focus lost, app sent to the background).
    static void ReleaseAll();
    // Forgets all state and queued events (start-up, tests).
    static void Reset();
    // While set the game reads every key as up: an advert over the game takes the keys as well as the
    // presses. Held keys read as held again once it is cleared.
    static void BlockKeys(bool blocked);
    // True while an advert over the game holds the keys (and covers the game).
    static bool keysBlocked();
};

}  // namespace ft
