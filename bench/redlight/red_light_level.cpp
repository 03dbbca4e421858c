/*
 * Runs one red-light level in its own World at a fixed time step, adding up physics time and
 * render time apart from each other. The constructor sets the store, random seed, tuning and timed
 * physics before it calls Restart, because the registered scene builder reads the tuning when the
 * scene loads. Restart loads the scene, taps the start button, plays the warm-up and zeroes the
 * totals, so later readings cover only the frames played since.
 */
#include "bench/redlight/red_light_level.hpp"

#include <string_view>
#include <vector>

#include "platform/anim/animation.hpp"
#include "platform/anim/animator.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/core/random.hpp"
#include "platform/input/input.hpp"
#include "platform/store/memory_store.hpp"
#include "platform/store/store.hpp"
#include "platform/ui/button.hpp"
#include "redlight/bot_ai.hpp"
#include "redlight/game_manager.hpp"
#include "redlight/red_light_scene.hpp"

namespace ft {

void TimedPhysics::FixedStep(float dt) {
    const auto start = std::chrono::steady_clock::now();
    PhysicsWorld::FixedStep(dt);
    nanoseconds += std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
    ++steps;
}

RedLightLevel::RedLightLevel(int bots, bool animated, Renderer& renderer, Vec2 screen)
    : animated_(animated), renderer_(renderer), screen_(screen) {
    Store::Use(std::make_unique<MemoryStore>());
    Random::InitState(3);
    tuning_.bots = bots;
    tuning_.levelTime = {3600};  // the level must not end while it is measured
    auto physics = std::make_unique<TimedPhysics>();
    // Taken before the move hands ownership to world_; the raw pointer is good only as long as
    // world_ keeps the system.
    physics_ = physics.get();
    world_.AddSystem(std::move(physics));
    world_.RegisterScene(kRedLightSceneName, [this] { BuildRedLightScene(tuning_); });
    Restart();
}

void RedLightLevel::Restart() {
    world_.LoadScene(kRedLightSceneName);
    world_.ApplyPendingLoad();
    Frame();  // the level set-up spawns the bots
    // Has to follow that first frame: bots that do not exist yet would keep their animation
    // running.
    if (!animated_) SwitchOffAnimation();
    TapToStart();
    for (int i = 0; i < kWarmUpFrames; ++i) Frame();
    physics_->nanoseconds = 0;
    physics_->steps = 0;
    played_ = 0;
    renderNs_ = 0;
}

void RedLightLevel::Frame() {
    Input::BeginFrame();
    world_.Frame(kFrame);
    AudioSystem::Update();
    Input::EndFrame();
    // The clock starts after the game step, so renderNs_ holds drawing alone.
    const auto start = std::chrono::steady_clock::now();
    renderer_.Render(world_, screen_);
    renderNs_ += std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
    ++played_;
}

size_t RedLightLevel::liveBots() const {
    size_t n = 0;
    for (const auto& o : world_.objects())
        if (const auto* ai = o->GetComponent<BotAI>()) n += !ai->isDying;
    return n;
}

void RedLightLevel::SwitchOffAnimation() {
    // Collected first and disabled afterwards, so whatever SetEnabled sets off cannot disturb the
    // lists being walked.
    std::vector<Behaviour*> parts;
    for (const auto& o : world_.objects())
        for (const auto& c : o->components())
            if (dynamic_cast<Animation*>(c.get()) || dynamic_cast<Animator*>(c.get()))
                parts.push_back(static_cast<Behaviour*>(c.get()));
    for (Behaviour* b : parts) b->SetEnabled(false);
}

void RedLightLevel::TapToStart() {
    std::vector<Button*> buttons;
    GameManager::instance->HomeScreen_Pannel->GetComponentsInChildren(buttons);
    for (Button* b : buttons)
        if (b->gameObject()->name == std::string_view("Tap_ToStart")) b->onClick.Invoke();
}

}  // namespace ft
