#include "platform/render/sdl_window.hpp"

#include <SDL.h>

#include <algorithm>
#include <string>

#include "platform/core/log.hpp"
#include "platform/render/software_rasterizer.hpp"

namespace ft {

namespace {

constexpr float kPortraitAspect = 9.0f / 16.0f;
constexpr float kShareOfDisplayHeight = 0.9f;
// Multisampled edges where the driver offers them; a plain framebuffer otherwise.
constexpr int kSampleCounts[] = {4, 0};

// Portrait 9:16 at 90 % of the usable height, narrowed if the display is narrower than that.
void PortraitSize(int& w, int& h) {
    SDL_Rect usable{0, 0, 0, 0};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.h <= 0) usable = {0, 0, 1280, 800};
    h = static_cast<int>(static_cast<float>(usable.h) * kShareOfDisplayHeight);
    w = static_cast<int>(static_cast<float>(h) * kPortraitAspect);
    if (w > usable.w && usable.w > 0) {
        w = usable.w;
        h = static_cast<int>(static_cast<float>(w) / kPortraitAspect);
    }
    w = std::max(w, 90);
    h = std::max(h, 160);
}

void RequestContext(bool gles, int samples) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
}

// Whether the current context draws on the CPU. Such a rasterizer shades and resolves every sample,
// which doubles a crowd's frame: its edges stay plain. A GPU, and a phone's tiled one above all, smooths
// them nearly for free.
bool DrawsInSoftware() {
    using GetString = const unsigned char* (*)(unsigned);
    constexpr unsigned kRenderer = 0x1F01;  // GL_RENDERER
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(kRenderer) : nullptr;
    if (!name) return false;
    return NamesSoftwareRasterizer(reinterpret_cast<const char*>(name));
}

}  // namespace

SdlWindow::~SdlWindow() {
    Close();
}

bool SdlWindow::Open(const std::string& title, bool hidden, bool onlyGles) {
    if (window_) return true;
    // SDL holds the screen saver off from the start; the game asks for that only while it plays.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error(std::string("No window: the video system does not start: ") + SDL_GetError());
        return false;
    }
    initedVideo_ = true;
    int w = 0, h = 0;
    PortraitSize(w, h);
    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                         (hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
    // Desktop GL first; a phone-class driver may only offer GLES, which the renderer also speaks.
    for (bool gles : {false, true}) {
        if (onlyGles && !gles) continue;
        for (int samples : kSampleCounts) {
            RequestContext(gles, samples);
            window_ =
                SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
            if (window_) context_ = SDL_GL_CreateContext(window_);
            if (context_ && samples > 0 && DrawsInSoftware()) {
                SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
                context_ = nullptr;
            }
            if (context_) break;
            if (window_) SDL_DestroyWindow(window_);
            window_ = nullptr;
        }
        if (context_) {
            gles_ = gles;
            break;
        }
    }
    if (!window_) {
        Log::Error(std::string("No window: no OpenGL 3.3 or GLES 3.0 context: ") + SDL_GetError());
        Close();
        return false;
    }
    SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_));
    int samples = 0;
    SDL_GL_GetAttribute(SDL_GL_MULTISAMPLESAMPLES, &samples);
    Log::Info(samples > 0 ? "Edges are smoothed with " + std::to_string(samples) + " samples per pixel"
                          : std::string("Edges are not smoothed: the driver offers no multisampling, or "
                                        "draws on the CPU where it would cost the frame rate"));
    if (!SetVsync(true)) Log::Info("Vertical sync is not available; frames are paced by the clock");
    return true;
}

void SdlWindow::Close() {
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    if (window_) SDL_DestroyWindow(window_);
    context_ = nullptr;
    window_ = nullptr;
    vsync_ = false;
    if (initedVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    initedVideo_ = false;
}

void SdlWindow::Swap() {
    if (window_) SDL_GL_SwapWindow(window_);
}

bool SdlWindow::SetVsync(bool on) {
    vsync_ = window_ && SDL_GL_SetSwapInterval(on ? 1 : 0) == 0 && on;
    return vsync_;
}

int SdlWindow::RefreshRate() const {
    SDL_DisplayMode mode{};
    if (!window_ || SDL_GetWindowDisplayMode(window_, &mode) != 0) return 0;
    return mode.refresh_rate;
}

void SdlWindow::Resize(int width, int height) {
    if (window_ && width > 0 && height > 0) SDL_SetWindowSize(window_, width, height);
}

Vec2 SdlWindow::SizeInPixels() const {
    if (!window_) return Vec2(0.0f);
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

}  // namespace ft
