#pragma once
// A particle effect on one object: bursts and continuous emission from a cone, sphere or box,
// simulated in scaled game time in a fixed-capacity pool, read by the renderer as live particles.
#include <span>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/math.hpp"

namespace ft {

enum class ParticleShape { Cone, Sphere, Box };
enum class SimulationSpace { Local, World };

// A value drawn uniformly between min and max for each particle; one number sets both.
struct FloatRange {
    float min = 0, max = 0;
    FloatRange() = default;
    FloatRange(float value) : min(value), max(value) {}
    FloatRange(float lo, float hi) : min(lo), max(hi) {}
};

struct Particle {
    Vec3 position{0.0f};  // in the simulation space
    Vec3 velocity{0.0f};
    float age = 0;
    float lifetime = 1;
    float startSize = 1;
    float size = 1;
    Color startColor;
    Color color;
};

class ParticleSystem : public Behaviour {
public:
    static constexpr float kGravity = 9.81f;

    // Main module.
    float duration = 5;  // seconds of one emission cycle
    bool loop = true;
    bool playOnAwake = true;  // plays when enabled, unless Play or Stop was called first
    FloatRange startLifetime{5};
    FloatRange startSpeed{5};
    FloatRange startSize{1};
    Color startColor = Color::White();
    std::vector<Color> startColorPalette;  // if not empty, each particle takes one of these at random
    float gravityModifier = 0;
    SimulationSpace simulationSpace = SimulationSpace::Local;
    int maxParticles = 1000;  // the pool's capacity, taken at Awake and at Play
    // Over each particle's life: size scales linearly to endSizeScale, alpha fades to 0 if fadeOut.
    float endSizeScale = 1;
    bool fadeOut = false;

    // Emission: rateOverTime particles per second, plus burstCount at burstTime of each cycle.
    float rateOverTime = 10;
    int burstCount = 0;
    float burstTime = 0;

    // Shape, in the object's local frame; cone and box emit along direction.
    ParticleShape shape = ParticleShape::Cone;
    Vec3 direction{0, 0, 1};
    float coneAngle = 25;  // degrees from the direction
    float radius = 1;      // cone base and sphere
    Vec3 boxSize{1.0f};

    // Starts a cycle (no effect while already playing).
    void Play();
    // Ends emission; live particles play out unless clear is set.
    void Stop(bool clear = false);
    void Clear() { count_ = 0; }
    // Emits count particles at once, playing or not (capped by the free capacity).
    void Emit(int count);

    // True from Play until emission ended and the last particle died, or until Stop.
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    int count() const { return count_; }
    int capacity() const { return static_cast<int>(pool_.size()); }
    std::span<const Particle> particles() const { return {pool_.data(), static_cast<size_t>(count_)}; }
    // Maps simulation space to world space: the object's matrix for local simulation, identity for world.
    Mat4 simulationToWorld() const;
    // Seconds into the current cycle.
    float cycleTime() const { return cycleTime_; }

    // Advances the effect by dt seconds; called by Update with the scaled frame time.
    void Simulate(float dt);

    // Every system that is enabled on an active object, in no particular order (for the renderer).
    static const std::vector<ParticleSystem*>& live();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void EnsureCapacity();
    void EmitSpread(int count, float ageSpread);
    void Spawn(Particle& p);
    void SpawnShape(Vec3& position, Vec3& heading) const;
    void Age(float dt);
    void RunEmission(float dt);
    Vec3 SimulationGravity() const;

    std::vector<Particle> pool_;
    int count_ = 0;
    bool playing_ = false;
    bool emitting_ = false;
    bool autoPlayPending_ = false;
    bool burstDone_ = false;
    float cycleTime_ = 0;
    float emitCarry_ = 0;  // fraction of a particle owed by the rate
    int liveSlot_ = -1;
};

}  // namespace ft
