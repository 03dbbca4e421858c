// What the cookie scene costs, headless as the program runs it (game logic, physics, particles, sound,
// the null renderer): building the scene, a frame in which a tap breaks a piece, a frame with the 40
// carve pieces falling at once, and a steady frame's heap allocations; beside a red-light frame at 40
// bots in the same run, the yardstick for the falling frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <string_view>
#include <vector>

#include "app/press_router.hpp"
#include "bench/common/alloc_counter.hpp"
#include "cookie/cookie_break.hpp"
#include "cookie/cookie_game_manager.hpp"
#include "cookie/cookie_scene.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/core/random.hpp"
#include "platform/core/world.hpp"
#include "platform/input/input.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/null_renderer.hpp"
#include "platform/store/memory_store.hpp"
#include "platform/store/store.hpp"
#include "platform/ui/button.hpp"
#include "redlight/game_manager.hpp"
#include "redlight/red_light_scene.hpp"

namespace ft {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr Vec2 kScreen{540, 960};
constexpr int kSettleFrames = 120;  // after the choice: the view has eased to 60 degrees

void PressNamed(const Ref<GameObject>& root, std::string_view name) {
    std::vector<Button*> buttons;
    if (root) root->GetComponentsInChildren(buttons);
    for (Button* b : buttons)
        if (b->gameObject()->name == name) b->onClick.Invoke();
}

// A World as the program runs it: physics, press routing, the null renderer.
class HeadlessGame {
public:
    HeadlessGame() {
        Store::Use(std::make_unique<MemoryStore>());
        Random::InitState(3);
        world_.AddSystem(std::make_unique<PhysicsWorld>());
        world_.AddSystem(std::make_unique<PressRouter>(world_, [] { return kScreen; }));
    }
    void Load(const char* scene) {
        world_.LoadScene(scene);
        world_.ApplyPendingLoad();
    }
    void Frame() {
        Input::BeginFrame();
        world_.Frame(kFrame);
        AudioSystem::Update();
        Input::EndFrame();
        renderer_.Render(world_, kScreen);
    }
    World& world() { return world_; }

private:
    World world_;
    NullRenderer renderer_;
};

// One cookie level, chosen and settled, with a long clock so that it never runs out while measured.
class CookieLevel : public HeadlessGame {
public:
    CookieLevel() {
        tuning_.levelTime = {3600};
        world().RegisterScene(kCookieSceneName, [this] { BuildCookieScene(tuning_); });
        Restart();
    }
    void Restart() {
        Load(kCookieSceneName);
        Frame();
        manager()->BT_Select_Cookie();
        for (int i = 0; i < kSettleFrames; ++i) Frame();
        next_ = 0;
    }
    Cookie_Game_Manager* manager() const { return Cookie_Game_Manager::instance.get(); }
    std::vector<Cookie_Break*> CarvePieces() const {
        std::vector<Cookie_Break*> all, carve;
        manager()->chosenCookie()->GetComponentsInChildren(all);
        for (Cookie_Break* p : all)
            if (!p->CompareTag("Cookie")) carve.push_back(p);
        return carve;
    }
    // Queues a tap at the middle of the next whole carve piece; false when none is left.
    bool QueueTap() {
        const std::vector<Cookie_Break*> carve = CarvePieces();
        if (next_ >= carve.size()) return false;
        const Vec3 s = Camera::main()->WorldToScreenPoint(carve[next_++]->transform()->position());
        Input::InjectPointer({s.x, s.y}, true);
        Input::InjectPointer({s.x, s.y}, false);
        return true;
    }

private:
    CookieTuning tuning_ = CookieTuning::Load();
    size_t next_ = 0;
};

// Times frames, with a fresh start outside the timing every so many frames.
template <class Restart, class Frame>
void FramesWithRestarts(benchmark::State& state, int every, Restart restart, Frame frame) {
    int frames = 0;
    for (auto _ : state) {
        if (frames++ % every == 0) {
            state.PauseTiming();
            restart();
            state.ResumeTiming();
        }
        frame();
    }
}

void BM_CookieSceneBuild(benchmark::State& state) {
    HeadlessGame game;
    game.world().RegisterScene(kCookieSceneName, [] { BuildCookieScene(); });
    for (auto _ : state) {
        game.Load(kCookieSceneName);
        benchmark::DoNotOptimize(Cookie_Game_Manager::instance.get());
    }
}
BENCHMARK(BM_CookieSceneBuild)->Unit(benchmark::kMillisecond);

// The frame in which a tap lands on a piece: the ray, the break, the crumbs, the new body. The release
// frame after it is left out of the timing.
void BM_CookiePressFrame(benchmark::State& state) {
    CookieLevel level;
    int broken = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (!level.QueueTap()) {
            level.Restart();
            level.QueueTap();
        }
        const int before = level.manager()->Current_Break;
        state.ResumeTiming();
        level.Frame();
        state.PauseTiming();
        broken += level.manager()->Current_Break - before;
        level.Frame();
        state.ResumeTiming();
    }
    state.counters["pieces_broken_per_press"] =
        static_cast<double>(broken) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_CookiePressFrame)->Unit(benchmark::kMicrosecond);

// Frames of the second after all 40 carve pieces broke at once, while they fall onto the tin.
void BM_CookieFallingFrame(benchmark::State& state) {
    CookieLevel level;
    FramesWithRestarts(
        state, 60,
        [&] {
            level.Restart();
            for (Cookie_Break* p : level.CarvePieces()) p->Break();
        },
        [&] { level.Frame(); });
}
BENCHMARK(BM_CookieFallingFrame)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// The yardstick: a red-light frame at 40 bots, the field running.
void BM_RedLightFrameAt40Bots(benchmark::State& state) {
    HeadlessGame game;
    RedLightTuning tuning = RedLightTuning::Load();
    tuning.bots = 40;
    tuning.levelTime = {3600};
    game.world().RegisterScene(kRedLightSceneName, [&tuning] { BuildRedLightScene(tuning); });
    FramesWithRestarts(
        state, 600,
        [&] {
            game.Load(kRedLightSceneName);
            game.Frame();
            PressNamed(GameManager::instance->HomeScreen_Pannel, "Tap_ToStart");
            for (int i = 0; i < 30; ++i) game.Frame();
        },
        [&] { game.Frame(); });
}
BENCHMARK(BM_RedLightFrameAt40Bots)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// Heap allocations of a running level's steady frames (no tap), and of the frames of a tap.
void BM_CookieFrameAllocations(benchmark::State& state) {
    CookieLevel level;
    uint64_t steady = 0, worstSteady = 0, press = 0;
    constexpr int kSteadyFrames = 300, kPresses = 10;
    for (auto _ : state) {
        state.PauseTiming();
        level.Restart();
        state.ResumeTiming();
        for (int i = 0; i < kSteadyFrames; ++i) {
            const AllocationScope frame;
            level.Frame();
            steady += frame.allocations();
            worstSteady = std::max<uint64_t>(worstSteady, frame.allocations());
        }
        for (int i = 0; i < kPresses; ++i) {
            level.QueueTap();
            const AllocationScope frame;
            level.Frame();
            press += frame.allocations();
            level.Frame();
        }
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["steady_allocs_per_frame"] = static_cast<double>(steady) / (runs * kSteadyFrames);
    state.counters["steady_worst_frame_allocs"] = static_cast<double>(worstSteady);
    state.counters["press_frame_allocs"] = static_cast<double>(press) / (runs * kPresses);
}
BENCHMARK(BM_CookieFrameAllocations)->Iterations(2)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ft

BENCHMARK_MAIN();
