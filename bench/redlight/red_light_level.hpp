#pragma once
// One red-light level kept running for benchmarks: the scene with a field of bots, started by its tap
// button, stepped as the program runs it (headless, or drawn by a renderer of the benchmark's own),
// its physics steps timed on their own.
#include <chrono>
#include <memory>
#include <string_view>
#include <vector>

#include "bench/common/headless_frame.hpp"
#include "platform/anim/animation.hpp"
#include "platform/anim/animator.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/core/random.hpp"
#include "platform/core/time.hpp"
#include "platform/core/world.hpp"
#include "platform/input/input.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/render/null_renderer.hpp"
#include "platform/store/memory_store.hpp"
#include "platform/store/store.hpp"
#include "platform/ui/button.hpp"
#include "redlight/bot_ai.hpp"
#include "redlight/game_manager.hpp"
#include "redlight/red_light_scene.hpp"

namespace ft::bench {

inline constexpr float kFrame = 1.0f / 60.0f;
inline constexpr Vec2 kScreen{540, 960};
inline constexpr int kWarmUpFrames = 30;     // after the tap: bots coloured, the first green phase under way
inline constexpr int kFramesPerLevel = 600;  // ten seconds of play: green, red, shots, then green again
inline constexpr const char* kEmptySceneName = "Empty";

// The physics of the World, timing its own steps.
class TimedPhysics : public PhysicsWorld {
public:
    void FixedStep(float dt) override {
        const auto start = std::chrono::steady_clock::now();
        PhysicsWorld::FixedStep(dt);
        nanoseconds +=
            std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
        ++steps;
    }
    double nanoseconds = 0;
    long steps = 0;
};

// One red-light level with the given number of bots, started by its tap button and kept running.
class RedLightLevel {
public:
    // Without animation the bots' clip players and animators are switched off after each load, which
    // leaves the game's own components, the World loop, particles and sound beside the physics.
    RedLightLevel(int bots, bool animated, Renderer* renderer = nullptr, Vec2 screen = kScreen)
        : animated_(animated), renderer_(renderer ? *renderer : nullRenderer_), screen_(screen) {
        Store::Use(std::make_unique<MemoryStore>());
        Random::InitState(3);
        tuning_.bots = bots;
        tuning_.levelTime = {3600};  // the level must not end while it is measured
        auto physics = std::make_unique<TimedPhysics>();
        physics_ = physics.get();
        world_.AddSystem(std::move(physics));
        world_.RegisterScene(kRedLightSceneName, [this] { BuildRedLightScene(tuning_); });
        world_.RegisterScene(kEmptySceneName, [] {});
        Restart();
    }

    // Replaces the scene with an empty one: everything the level built goes.
    void Unload() {
        world_.LoadScene(kEmptySceneName);
        world_.ApplyPendingLoad();
    }

    // Loads the scene afresh, taps to start and plays the warm-up frames.
    void Restart() {
        world_.LoadScene(kRedLightSceneName);
        world_.ApplyPendingLoad();
        Frame();  // the level set-up spawns the bots
        if (!animated_) SwitchOffAnimation();
        TapToStart();
        for (int i = 0; i < kWarmUpFrames; ++i) Frame();
        physics_->nanoseconds = 0;
        physics_->steps = 0;
        played_ = 0;
    }

    void Frame() {
        HeadlessFrame(world_, renderer_, kFrame, screen_);
        ++played_;
    }

    bool levelOver() const { return played_ >= kFramesPerLevel; }
    int played() const { return played_; }
    size_t objectCount() const { return world_.objects().size(); }
    size_t componentCount() const {
        size_t n = 0;
        for (const auto& o : world_.objects()) n += o->components().size();
        return n;
    }
    const TimedPhysics& physics() const { return *physics_; }
    size_t liveBots() const {
        size_t n = 0;
        for (const auto& o : world_.objects())
            if (const auto* ai = o->GetComponent<BotAI>()) n += !ai->isDying;
        return n;
    }

private:
    void SwitchOffAnimation() {
        std::vector<Behaviour*> parts;
        for (const auto& o : world_.objects())
            for (const auto& c : o->components())
                if (dynamic_cast<Animation*>(c.get()) || dynamic_cast<Animator*>(c.get()))
                    parts.push_back(static_cast<Behaviour*>(c.get()));
        for (Behaviour* b : parts) b->SetEnabled(false);
    }

    void TapToStart() {
        std::vector<Button*> buttons;
        GameManager::instance->HomeScreen_Pannel->GetComponentsInChildren(buttons);
        for (Button* b : buttons)
            if (b->gameObject()->name == std::string_view("Tap_ToStart")) b->onClick.Invoke();
    }

    bool animated_;
    NullRenderer nullRenderer_;
    Renderer& renderer_;
    Vec2 screen_;
    World world_;
    RedLightTuning tuning_ = RedLightTuning::Load();
    TimedPhysics* physics_ = nullptr;
    int played_ = 0;
};

}  // namespace ft::bench
