#pragma once
// The running program: the World and its systems, the store, audio, and either a window with the GL
// renderer or, headless, the null renderer at a fixed 1/60 s per frame.
#include <memory>

#include "app/options.hpp"
#include "app/script_host.hpp"
#include "platform/config/settings.hpp"

namespace ft {

class World;
class Renderer;
class SdlWindow;
class Autoplayer;

class GameApp : public ScriptHost {
public:
    explicit GameApp(AppOptions options);
    ~GameApp() override;

    // Starts everything and plays (a script, a number of frames, or until the player quits); the exit code.
    int Run();

    void StepFrame() override;
    void SetPaused(bool paused) override;
    bool Screenshot(const std::string& path) override;
    World& world() override { return *world_; }
    Vec2 screenSize() const override;

    static constexpr float kFixedFrameSeconds = 1.0f / 60.0f;
    static constexpr Vec2 kHeadlessScreen{540, 960};

private:
    bool Start();
    void Frame(float realSeconds);
    void PollWindowEvents();
    void InstallServiceSdks();
    int RunScript();
    int RunFrames();

    AppOptions options_;
    Settings settings_;
    std::unique_ptr<World> world_;
    std::unique_ptr<SdlWindow> window_;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<Autoplayer> autoplayer_;
    bool paused_ = false;
    bool closed_ = false;
};

}  // namespace ft
