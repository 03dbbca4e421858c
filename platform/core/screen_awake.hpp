#pragma once
// Keeps the desktop's screen saver (the phone's screen dimming) off while the game asks for it and is in
// front, and gives it back when the game is paused, goes to the background or ends.
#include <memory>
#include <optional>

namespace ft {

// The platform's screen-saver switch.
class ScreenSaver {
public:
    virtual ~ScreenSaver() = default;
    virtual void SetAllowed(bool allowed) = 0;
};

class ScreenAwake {
public:
    explicit ScreenAwake(std::unique_ptr<ScreenSaver> saver) : saver_(std::move(saver)) {}
    // Gives the screen saver back: the game is over.
    ~ScreenAwake();
    ScreenAwake(const ScreenAwake&) = delete;
    ScreenAwake& operator=(const ScreenAwake&) = delete;

    // Once a frame: neverSleep is the game's wish (Application::neverSleep), paused whether the game is out
    // of the player's sight. The switch is only touched when the answer changes.
    void Update(bool neverSleep, bool paused);

private:
    void Allow(bool allowed);

    std::unique_ptr<ScreenSaver> saver_;
    std::optional<bool> allowed_;  // empty until the first Update: the platform's own state
};

}  // namespace ft
