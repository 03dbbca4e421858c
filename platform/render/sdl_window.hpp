#pragma once
// The program's one window: portrait 9:16, resizable, with an OpenGL 3.3 core context (or GLES 3.0
// when core is refused), vsync on where the driver has it. The screen saver stays the desktop's until the
// game asks otherwise (platform/core/screen_awake.hpp). Events are polled elsewhere (platform/input).
#include <string>

#include "platform/core/math.hpp"

struct SDL_Window;

namespace ft {

class SdlWindow {
public:
    SdlWindow() = default;
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Opens the window sized to 90 % of the usable display height; false (reason logged) on failure.
    // onlyGles skips desktop GL, as on a phone (and to test the GLES path on a desktop).
    bool Open(const std::string& title, bool hidden = false, bool onlyGles = false);
    void Close();
    bool isOpen() const { return window_ != nullptr; }
    // True when the context is GLES (the renderer then uses the GLSL ES version line).
    bool gles() const { return gles_; }
    void Swap();
    // Turns vsync on or off; true when the swap now waits for the display (vsync() tells later).
    bool SetVsync(bool on);
    bool vsync() const { return vsync_; }
    // The refresh rate of the window's display in Hz; 0 when SDL does not know it.
    int RefreshRate() const;
    // Sets the window's size in screen units (automation and tests want a fixed size).
    void Resize(int width, int height);
    // The drawable size in pixels (differs from the window size on high-density screens).
    Vec2 SizeInPixels() const;
    SDL_Window* handle() const { return window_; }

private:
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;  // SDL_GLContext
    bool gles_ = false;
    bool vsync_ = false;
    bool initedVideo_ = false;
};

}  // namespace ft
