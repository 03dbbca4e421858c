#pragma once
// The running program: the World and its systems, the store, audio, and either a window with the GL
// renderer or, headless, the null renderer at a fixed 1/60 s per frame. Frames are paced by vsync, or
// else by the clock at the frame rate; headless runs unpaced.
#include <chrono>
#include <memory>
#include <optional>

#include "app/options.hpp"
#include "app/script_host.hpp"
#include "platform/config/settings.hpp"
#include "platform/core/frame_pacer.hpp"
#include "platform/core/frame_times.hpp"
#include "platform/core/vsync_probe.hpp"

namespace ft {

class World;
class Renderer;
class SdlWindow;
class Autoplayer;
class ScreenAwake;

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
    // Tells the renderer's shadow what the frame begun at start cost.
    void RecordFrameWork(std::chrono::steady_clock::time_point start);
    void PollWindowEvents();
    // Frames a second the clock holds the loop to; 0 when vsync paces it or nothing should.
    int PacedRate() const;
    // Times the first frames with vsync on; a swap that does not wait hands the pacing to the clock.
    void ProbeVsync(float realSeconds);
    void InstallServiceSdks();
    int RunScript();
    int RunFrames();

    AppOptions options_;
    Settings settings_;
    std::unique_ptr<World> world_;
    std::unique_ptr<SdlWindow> window_;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<Autoplayer> autoplayer_;
    std::unique_ptr<ScreenAwake> screenAwake_;
    FramePacer pacer_;
    std::optional<VsyncProbe> vsyncProbe_;
    FrameTimes frameTimes_;
    bool paused_ = false;
    bool closed_ = false;
};

}  // namespace ft
