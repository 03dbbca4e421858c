#pragma once
// How a mini-game plays itself under --autoplay. The loop in app/autoplay owns the shared part (the
// start panel's settings left alone, the end dialogs, the rate dialog, one line per level, a level
// that runs too long); a policy decides the mini-game's own input, through the controls a person has.
#include <memory>
#include <string_view>

#include "platform/core/math.hpp"
#include "platform/input/input.hpp"

namespace ft {

class LevelFrame;
class World;

// The input a policy may use: the same presses, taps and keys that reach the game from a person.
class AutoplayControls {
public:
    virtual ~AutoplayControls() = default;
    // A tap at the centre of the button found at the object path, if it is shown. False: not there.
    virtual bool PressButton(std::string_view path) = 0;
    // A tap at a point of the screen, in 0..1 from the top left.
    virtual void Tap(Vec2 screenPoint) = 0;
    // Holds a key down, or lets it go; repeated calls with the same state do nothing.
    virtual void HoldKey(Key key, bool down) = 0;
    virtual Vec2 ScreenSize() const = 0;
};

class AutoplayPolicy {
public:
    virtual ~AutoplayPolicy() = default;
    // The scene's manager, or nullptr while it is not there yet.
    virtual LevelFrame* Manager() const = 0;
    // A fresh level of this policy's scene has been built.
    virtual void OnSceneStart(World& /*world*/) {}
    // While the start panel is shown: start the level (a tap, the start button, a cookie choice).
    // Called again a second later while the panel stays up and the level has not started.
    virtual void StartLevel(World& world, AutoplayControls& controls) = 0;
    // Every frame while IS_GAME_RUNNING holds.
    virtual void PlayFrame(World& world, AutoplayControls& controls) = 0;
    // The level ended: let go of everything held.
    virtual void ReleaseAll(AutoplayControls& controls) = 0;
    // Seconds of game time after which a level still running is a fault.
    virtual double LevelLimitSeconds() const { return 600.0; }
};

// Each mini-game offers one (Make<Game>Autoplay in its folder); the program registers it by scene name.
using AutoplayPolicyFactory = std::unique_ptr<AutoplayPolicy> (*)();

}  // namespace ft
