// What a rendered frame of the red-light scene costs with a field of bots on the offscreen GL driver
// at the program's default window size: the whole frame (game, physics, drawing, the swap), with its
// mean, its 99th percentile and how many frames miss a 60 Hz display, and what the renderer drew.
// Shadows 0 plays as the game does: the frames' cost steps the sun's shadow down and up, and the level it
// settled on after a warm-up is printed (0 full, 1 reduced, 2 near, 3 off); shadows 1 to 4 hold each of
// those levels in turn whatever it costs, beside it. On a loaded machine, run the counts
// interleaved and repeated: --benchmark_repetitions=3 --benchmark_enable_random_interleaving=true
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <vector>

#include "bench/redlight/red_light_level.hpp"
#include "platform/render/gl_renderer.hpp"
#include "platform/render/render_settings.hpp"
#include "platform/render/sdl_window.hpp"
#include "platform/render/shadow_governor.hpp"

namespace ft {
namespace {

using bench::RedLightLevel;

constexpr double kDisplayFrameMs = 1000.0 / 60.0;
// Long enough for the shadow to step from full to off and settle.
constexpr int kGovernorWarmUpFrames = 300;
// The shadows argument: 0 as the game plays, else the level + 1 held whatever the frames cost.
constexpr int kShadowsAuto = 0;
// The pinned level of a shadows argument; empty for the governed one.
std::optional<ShadowLevel> PinnedLevel(int64_t shadows) {
    if (shadows == kShadowsAuto) return std::nullopt;
    return static_cast<ShadowLevel>(shadows - 1);
}

// The renderer, timing its own frames.
class TimedRenderer : public Renderer {
public:
    explicit TimedRenderer(Renderer& inner) : inner_(inner) {}
    void Render(World& world, Vec2 windowSizePixels) override {
        const auto start = std::chrono::steady_clock::now();
        inner_.Render(world, windowSizePixels);
        nanoseconds +=
            std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
    }
    bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) override {
        return inner_.ReadPixels(rgba, width, height);
    }
    RenderStats stats() const override { return inner_.stats(); }
    double nanoseconds = 0;

private:
    Renderer& inner_;
};

double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// One hidden window for the whole run: opening a context per benchmark would be measured too.
SdlWindow* Window() {
    static SdlWindow* window = [] {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        auto* w = new SdlWindow;
        if (!w->Open("red light render bench", true)) {
            delete w;
            return static_cast<SdlWindow*>(nullptr);
        }
        return w;
    }();
    return window;
}

void BM_RedLightRenderedFrame(benchmark::State& state) {
    SdlWindow* window = Window();
    if (!window) {
        state.SkipWithError("no GL context");
        return;
    }
    GlRenderer gl(window->gles());
    TimedRenderer renderer(gl);
    const Vec2 size = window->SizeInPixels();
    RedLightLevel level(static_cast<int>(state.range(0)), true, &renderer, size);
    const std::optional<ShadowLevel> pinned = PinnedLevel(state.range(1));
    ShadowGovernor& governor = *gl.shadowGovernor();
    governor.Pin(pinned);
    // One frame as the program plays it, its work told to the shadow's governor; its milliseconds.
    const auto frame = [&] {
        const auto start = std::chrono::steady_clock::now();
        level.Frame();
        window->Swap();
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        governor.Record(RenderSettings::shadows.budget, static_cast<float>(ms));
        return ms;
    };
    if (!pinned) {
        for (int i = 0; i < kGovernorWarmUpFrames; ++i) frame();
        level.Restart();  // the measured frames play the same part of the level as the other modes
    }
    const ShadowLevel settled = governor.level();
    int levelChanges = 0;
    std::vector<double> frameMs;
    frameMs.reserve(4096);
    double renderNs = 0;
    const std::clock_t cpuStart = std::clock();
    const double threadStart = ThreadCpuMs();
    for (auto _ : state) {
        if (level.levelOver()) {
            state.PauseTiming();
            level.Restart();
            state.ResumeTiming();
        }
        renderNs -= renderer.nanoseconds;  // what the frame adds, without a restart's frames
        const ShadowLevel before = governor.level();
        frameMs.push_back(frame());
        renderNs += renderer.nanoseconds;
        levelChanges += governor.level() != before;
    }
    const double cpuMs = 1000.0 * static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
    const double threadMs = ThreadCpuMs() - threadStart;
    double sum = 0;
    long over = 0;
    for (double ms : frameMs) {
        sum += ms;
        over += ms > kDisplayFrameMs;
    }
    std::sort(frameMs.begin(), frameMs.end());
    const size_t p99 = std::min(frameMs.size() - 1, frameMs.size() * 99 / 100);
    state.counters["mean_ms"] = sum / static_cast<double>(frameMs.size());
    // Of the mean, the renderer's own share (building the queue and issuing the draws; the rest is
    // the game's frame and the swap, where the driver finishes drawing).
    state.counters["render_ms"] = renderNs / 1e6 / static_cast<double>(frameMs.size());
    state.counters["p99_ms"] = frameMs[p99];
    // The processor time of every thread (the software rasterizer's too) per frame: what the frame
    // costs, which the load of a busy machine changes less than the time it takes.
    state.counters["cpu_ms"] = cpuMs / static_cast<double>(frameMs.size());
    // ... and of the game's own thread alone, where a software rasterizer also runs the vertex work:
    // the part of the frame that no other core takes over.
    state.counters["game_thread_ms"] = threadMs / static_cast<double>(frameMs.size());
    state.counters["frames"] = static_cast<double>(frameMs.size());
    state.counters["over_16.7ms"] = static_cast<double>(over);
    state.counters["over_16.7ms_pct"] =
        static_cast<double>(over) * 100.0 / static_cast<double>(frameMs.size());
    state.counters["draw_calls"] = renderer.stats().drawCalls;
    state.counters["triangles"] = renderer.stats().triangles;
    state.counters["shadow_casters"] = renderer.stats().shadowCasters;
    state.counters["shadow_map"] = renderer.stats().shadowMapSize;
    state.counters["shadow_settled"] = static_cast<double>(settled);
    state.counters["shadow_level_end"] = static_cast<double>(governor.level());
    state.counters["shadow_changes"] = levelChanges;
    state.counters["particles"] = renderer.stats().particles;
    state.counters["width"] = size.x;
    state.counters["height"] = size.y;
    RenderSettings::shadows = {};
}
// Ten seconds of play per count after the warm-up, enough for a stable 99th percentile.
BENCHMARK(BM_RedLightRenderedFrame)
    ->ArgNames({"bots", "shadows"})
    ->ArgsProduct({{40, 456, 1000}, {kShadowsAuto, 1, 2, 3, 4}})
    ->Iterations(600)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ft

BENCHMARK_MAIN();
