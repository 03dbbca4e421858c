#pragma once
// One red-light level with a field of bots for the benchmarks: built from the shipped data with the
// bot count replaced and a level time that does not run out, started by its tap button, and played
// frame by frame through the given renderer as the program plays it.
#include <chrono>
#include <memory>

#include "platform/core/world.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/render/renderer.hpp"
#include "redlight/red_light_tuning.hpp"

namespace ft {

// The physics of the World, timing its own steps.
class TimedPhysics : public PhysicsWorld {
public:
    void FixedStep(float dt) override;
    double nanoseconds = 0;
    long steps = 0;
};

class RedLightLevel {
public:
    static constexpr float kFrame = 1.0f / 60.0f;
    static constexpr int kWarmUpFrames = 30;  // after the tap: bots coloured, the first green phase under way

    // Without animation the bots' clip players and animators are switched off after each load, which
    // leaves the game's own components, the World loop, particles and sound beside the physics.
    RedLightLevel(int bots, bool animated, Renderer& renderer, Vec2 screen);

    // Loads the scene afresh, taps to start and plays the warm-up frames.
    void Restart();
    void Frame();

    int played() const { return played_; }
    // Time spent in the renderer since the last restart.
    double renderNanoseconds() const { return renderNs_; }
    const TimedPhysics& physics() const { return *physics_; }
    size_t liveBots() const;

private:
    void SwitchOffAnimation();
    void TapToStart();

    bool animated_;
    Renderer& renderer_;
    Vec2 screen_;
    World world_;
    RedLightTuning tuning_ = RedLightTuning::Load();
    TimedPhysics* physics_ = nullptr;
    int played_ = 0;
    double renderNs_ = 0;
};

}  // namespace ft
