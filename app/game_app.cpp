/*
 * Brings the platform up, then drives the game frame by frame from a script or from its own loop.
 * The loop polls window events, measures the real time since its last turn and hands it to Frame,
 * which runs input, world, sound and drawing in that order; StepFrame does the same with a fixed
 * step. Window events only set the paused and closed state, which the loop reads before it starts
 * another frame. Pacing comes last in a turn and follows the window's vsync state, which the probe
 * may switch off early in the run.
 */
#include "app/game_app.hpp"

#include <chrono>
#include <iostream>
#include <sstream>
#include <thread>

#include "app/automation/script_runner.hpp"
#include "app/autoplay/autoplayer.hpp"
#include "app/press_router.hpp"
#include "app/scene_registry.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/audio/sound_synth.hpp"
#include "platform/config/small_file.hpp"
#include "platform/core/application.hpp"
#include "platform/core/log.hpp"
#include "platform/core/random.hpp"
#include "platform/core/screen_awake.hpp"
#include "platform/core/world.hpp"
#include "platform/input/input.hpp"
#include "platform/input/sdl_input.hpp"
#include "platform/nav/nav_mesh_debug_view.hpp"
#include "platform/nav/nav_world.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/render/gl_renderer.hpp"
#include "platform/render/null_renderer.hpp"
#include "platform/render/png.hpp"
#include "platform/render/render_settings.hpp"
#include "platform/render/sdl_screen_saver.hpp"
#include "platform/render/sdl_window.hpp"
#include "platform/render/shadow_governor.hpp"
#include "platform/sdk/haptics.hpp"
#include "platform/sdk/logging_analytics.hpp"
#include "platform/sdk/sdk_events.hpp"
#include "platform/sdk/sdl_haptics.hpp"
#include "platform/sdk/stand_in_ad_mediation.hpp"
#include "platform/sdk/system_links.hpp"
#include "platform/store/data_dir.hpp"
#include "platform/store/durable_store.hpp"
#include "platform/store/sqlite_store.hpp"
#include "platform/store/store.hpp"
#include "shell/loading_scene.hpp"

namespace ft {

GameApp::GameApp(AppOptions options) : options_(std::move(options)) {}

GameApp::~GameApp() {
    world_.reset();  // components release their sounds and bodies before the devices go
    SdkEvents::Clear();
    screenAwake_.reset();  // the screen saver is the desktop's again, before the video system stops
    renderer_.reset();
    window_.reset();
    AudioSystem::Shutdown();
    // Flushed after the world is gone, so a value stored by a component on its way out is written
    // too.
    Store::Backend().Flush();
}

Vec2 GameApp::screenSize() const {
    return window_ && window_->isOpen() ? window_->SizeInPixels() : kHeadlessScreen;
}

// Returns false only when the window or the GL renderer cannot be had; Run then exits with 1. The
// window comes before the services and the store before the scenes, because each later step uses
// the earlier one.
bool GameApp::Start() {
    settings_ = Settings::LoadDefault();
    settings_.ApplyToApplication();
    // A given seed makes the random sequence repeatable; without one the clock's tick count
    // differs from run to run.
    Random::InitState(options_.seed.value_or(
        static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count())));

    const std::filesystem::path dataDir =
        options_.dataDir.empty() ? DefaultDataDir("fourtrials") : std::filesystem::path(options_.dataDir);
    EnsureDir(dataDir);
    Store::Use(DurableStore::Open(dataDir / SqliteStore::kFileName));

    if (!options_.headless) {
        window_ = std::make_unique<SdlWindow>();
        if (!window_->Open(settings_.productName)) return false;
        auto gl = std::make_unique<GlRenderer>(window_->gles());
        if (!gl->ok()) return false;
        // Pinned only when a level was named; otherwise the governor goes on choosing by the
        // recorded frame costs.
        if (options_.shadows) gl->shadowGovernor()->Pin(options_.shadows);
        renderer_ = std::move(gl);
        // A rate of our own replaces vsync, so the frames are not held to the display's as well.
        if (options_.fps) window_->SetVsync(false);
        // Asks the window rather than the options, so the probe exists only where vsync is on and
        // its claim needs testing.
        if (window_->vsync()) vsyncProbe_.emplace(window_->RefreshRate());
        screenAwake_ = std::make_unique<ScreenAwake>(MakeSdlScreenSaver());
        Haptics::Install(MakeSdlHaptics());
    } else {
        renderer_ = std::make_unique<NullRenderer>();
    }
    AudioSystem::Init(!options_.headless);
    Sounds::PreloadAll();
    InstallServiceSdks();

    world_ = std::make_unique<World>();
    world_->AddSystem(std::make_unique<PhysicsWorld>());
    world_->AddSystem(std::make_unique<NavWorld>());
    NavMeshDebugView::shown = options_.navDebug;
    // The size is asked for at each call instead of being stored, so presses follow a resized
    // window.
    world_->AddSystem(std::make_unique<PressRouter>(*world_, [this] { return screenSize(); }));
    RegisterScenes(*world_, settings_);
    if (options_.autoplay)
        autoplayer_ = std::make_unique<Autoplayer>(
            *world_, AutoplayPolicyFor, [this] { return screenSize(); }, std::cout);
    world_->LoadScene(kLoadingSceneName);
    // Applied here rather than left pending, so the first frame already runs in the loading scene.
    world_->ApplyPendingLoad();
    return true;
}

// Reads window_ to choose the links, so it must run after the window is made.
void GameApp::InstallServiceSdks() {
    AdMediation::Install(std::make_unique<StandInAdMediation>());
    Analytics::Install(std::make_unique<LoggingAnalytics>());
    Social::Install(std::make_unique<LoggingSocial>());
    // Headless or under a script nothing leaves the program: addresses and shared texts are only recorded.
    const bool reachesTheDesktop = window_ && options_.script.empty();
    SystemLinks::Install(reachesTheDesktop ? MakeDesktopLinks() : std::make_unique<SystemLinks>());
    Application::urlOpener = [](const std::string& url) { SystemLinks::instance()->OpenURL(url); };
    Application::isPaused = false;
}

// The autoplayer goes before Input::BeginFrame so that what it injects counts in this frame, and
// the world moves before drawing so that the picture shows the new state.
void GameApp::Frame(float realSeconds) {
    const auto start = std::chrono::steady_clock::now();
    // Between two frames, as a phone SDK's answers reach the main thread.
    SdkEvents::DeliverDue();
    if (autoplayer_) autoplayer_->BeforeFrame();
    Input::BeginFrame();
    world_->Frame(realSeconds);
    AudioSystem::Update();
    Input::EndFrame();
    renderer_->Render(*world_, screenSize());
    // A swap held for the display waits as well as draws: the frame's work is then what came before it.
    const bool swapWaits = window_ && window_->vsync();
    // Just one of the two calls records. With 4 ms of work and a 12 ms wait for the display, this
    // one reports 4 ms; reporting 16 would make a cheap frame look too dear for its shadow.
    if (swapWaits) RecordFrameWork(start);
    if (window_) window_->Swap();
    if (!swapWaits) RecordFrameWork(start);
}

void GameApp::RecordFrameWork(std::chrono::steady_clock::time_point start) {
    ShadowGovernor* governor = renderer_->shadowGovernor();
    if (!governor) return;
    const auto work = std::chrono::steady_clock::now() - start;
    // Converted to float milliseconds before it goes to the governor: 0.004 s is recorded as 4.0.
    governor->Record(RenderSettings::shadows.budget, std::chrono::duration<float, std::milli>(work).count());
}

// Advances exactly 1/60 s however long the last step took, so a script's timing does not hang on
// the machine's speed. Unlike RunFrames, it steps even while paused_ is set.
void GameApp::StepFrame() {
    PollWindowEvents();
    Frame(kFixedFrameSeconds);
}

bool GameApp::Screenshot(const std::string& path) {
    // The shown frame has been swapped away: draw the same state again and read it before any swap.
    renderer_->Render(*world_, screenSize());
    std::vector<uint8_t> rgba;
    int width = 0, height = 0;
    if (!renderer_->ReadPixels(rgba, width, height)) {
        Log::Error("screenshot: there is no frame to write yet");
        return false;
    }
    return WritePng(path, rgba, width, height);
}

void GameApp::PollWindowEvents() {
    if (!window_) return;
    AppEvents events;
    PollSdlEvents(events);
    if (events.quit) closed_ = true;
    if (events.focusLost || events.enteredBackground) SetPaused(true);
    // Applied after the losses, so a loss and a gain found in the same poll leave the game
    // running.
    if (events.focusGained || events.enteredForeground) SetPaused(false);
    screenAwake_->Update(Application::neverSleep, paused_);
}

void GameApp::SetPaused(bool paused) {
    // Losing focus and entering the background may both report the same pause; the second changes
    // nothing.
    if (paused_ == paused) return;
    paused_ = paused;
    AudioSystem::Pause(paused);
    if (paused) {
        // A key let go while another window has the focus may never be reported here, and would
        // otherwise stay down on return.
        Input::ReleaseAll();
        // A program in the background can be ended without reaching the destructor's flush.
        Store::Backend().Flush();
    }
    Application::SetPaused(paused);
}

int GameApp::RunScript() {
    ScriptRunner runner;
    std::string text, error;
    bool missing = false;
    if (options_.script == "-") {
        const int result = runner.Run(std::cin, *this, std::cout);
        // A read error looks like the end of the script to the runner, so its result counts only
        // if the stream did not go bad.
        if (!std::cin.bad()) return result;
        error = "a read error";
    } else if (ReadSmallFile(options_.script, kSmallFileLimit, text, error, missing)) {
        std::istringstream script(text);
        return runner.Run(script, *this, std::cout);
    }
    std::cerr << "cannot read script " << options_.script << ": " << error << "\n";
    return 2;
}

int GameApp::PacedRate() const {
    // Tests whether a rate was given, not its value: with --fps 0 this returns 0 and the loop runs
    // unpaced.
    if (options_.fps) return *options_.fps;
    // The headless test must come first, since there is no window to ask then.
    if (options_.headless || window_->vsync()) return 0;
    return Application::targetFrameRate > 0 ? Application::targetFrameRate : settings_.frameRate;
}

void GameApp::ProbeVsync(float realSeconds) {
    if (!vsyncProbe_) return;
    vsyncProbe_->Record(realSeconds);
    const std::optional<bool> waits = vsyncProbe_->swapWaits();
    // No verdict yet: keep the probe and give it the next frame. Once there is one, the probe is
    // dropped and later calls return at once.
    if (!waits) return;
    if (!*waits) {
        Log::Info("Vertical sync does not hold the frames back; frames are paced by the clock");
        // From here PacedRate no longer returns 0 for vsync, and Frame counts the swap as part of
        // the work.
        window_->SetVsync(false);
    }
    vsyncProbe_.reset();
}

int GameApp::RunFrames() {
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    // Without --frames the loop has no end of its own; with --frames 0 it plays nothing and goes
    // straight to the summary and the screenshot.
    for (long frame = 0; !options_.frames || frame < *options_.frames; ++frame) {
        PollWindowEvents();
        if (closed_ || Application::quitRequested) break;
        const auto now = Clock::now();
        const float real = std::chrono::duration<float>(now - last).count();
        // Moved on even in a paused turn, so a minute in the background does not reach the world
        // as one 60 s step.
        last = now;
        if (paused_) {
            // Game time stands still in the background; wait for the player to come back.
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            // Cancels the loop's own increment, so paused turns do not use up --frames.
            --frame;
            continue;
        }
        Frame(options_.headless ? kFixedFrameSeconds : real);
        // The first turn's time runs from just before the loop, not from an earlier frame, so it
        // would distort both the probe and the statistics.
        if (frame > 0) {
            ProbeVsync(real);
            if (options_.frameStats) frameTimes_.Record(real);
        }
        if (autoplayer_ && autoplayer_->finished()) break;
        // Asked anew after each frame, because the probe can turn vsync off and the game can
        // change its target rate.
        pacer_.SetRate(PacedRate());
        pacer_.Wait();
    }
    if (options_.frameStats) std::cout << frameTimes_.Summary() << "\n";
    if (!options_.screenshot.empty() && !Screenshot(options_.screenshot)) return 1;
    // An autoplay that merely finished exits with 0; one that failed, like a screenshot that could
    // not be written, exits with 1.
    return autoplayer_ && autoplayer_->failed() ? 1 : 0;
}

int GameApp::Run() {
    if (!Start()) return 1;
    return options_.script.empty() ? RunFrames() : RunScript();
}

}  // namespace ft
