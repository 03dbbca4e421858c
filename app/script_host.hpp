#pragma once
// What the automation script runner needs from the running program.
#include <string>

#include "platform/core/application.hpp"
#include "platform/core/math.hpp"

namespace ft {

class World;

class ScriptHost {
public:
    virtual ~ScriptHost() = default;
    // Runs one frame of 1/60 s: input, the World's frame, rendering.
    virtual void StepFrame() = 0;
    // The app goes to the background (true) or comes back (false), as the platform would report it.
    virtual void SetPaused(bool paused) { Application::SetPaused(paused); }
    // Writes the current frame as PNG; false (and a logged reason) on failure.
    virtual bool Screenshot(const std::string& path) = 0;
    virtual World& world() = 0;
    // The drawable size in pixels (headless: the nominal portrait size).
    virtual Vec2 screenSize() const = 0;
};

}  // namespace ft
