/*
 * Configures a particle system on the given object for each effect and returns it. Each preset
 * first resets the shared settings through Fresh, then applies the one-shot or weather base, and
 * last sets its own look, so later lines may override the base. Nothing is started here: an effect
 * plays on its own if playOnAwake is set and the system's first-frame start is still pending,
 * otherwise the caller has to call Play.
 */
#include "platform/particles/particle_presets.hpp"

#include "platform/core/game_object.hpp"
#include "platform/particles/particle_system.hpp"

namespace ft {
namespace {

// Starts from a clean system so a preset never inherits settings from an earlier one.
ParticleSystem& Fresh(GameObject& object) {
    ParticleSystem* ps = object.GetComponent<ParticleSystem>();
    if (!ps) ps = object.AddComponent<ParticleSystem>();
    // Stopping only what plays keeps a new system's pending play-on-enable.
    if (ps->isPlaying()) ps->Stop();
    ps->Clear();
    // Only settings that some presets leave alone are reset from here on. A new preset must itself
    // set whatever is missing from this list, such as simulationSpace, or it keeps the value of
    // the previous effect.
    ps->startColorPalette.clear();
    ps->burstCount = 0;
    ps->burstTime = 0;
    ps->rateOverTime = 0;
    ps->endSizeScale = 1;
    ps->fadeOut = false;
    ps->gravityModifier = 0;
    ps->direction = {0, 0, 1};
    return *ps;
}

// A one-shot effect: a burst at the start, no stream.
void OneShot(ParticleSystem& ps, int burst, float duration, int capacity) {
    // playOnAwake is left to the caller, because some bursts start by themselves and others wait
    // for code.
    ps.loop = false;
    ps.duration = duration;
    ps.burstCount = burst;
    ps.maxParticles = capacity;
}

// A weather stream falling from a wide slab overhead, following the object (world space).
void Weather(ParticleSystem& ps, float rate, int capacity) {
    ps.loop = true;
    ps.playOnAwake = true;
    ps.duration = 5;
    ps.rateOverTime = rate;
    ps.maxParticles = capacity;
    ps.shape = ParticleShape::Box;
    // The slab is centred on the object's own position, so the object has to be placed at the
    // height where the fall should begin.
    ps.boxSize = {40, 1, 40};
    ps.direction = {0, -1, 0};
    ps.simulationSpace = SimulationSpace::World;
}

}  // namespace

ParticleSystem* MakeMuzzleFlash(GameObject& object) {
    ParticleSystem& ps = Fresh(object);
    // The pool holds two bursts of 16, so a shot fired while the last sparks still live gets its
    // full burst.
    OneShot(ps, 16, 0.1f, 32);
    ps.playOnAwake = false;
    ps.startLifetime = {0.05f, 0.12f};
    ps.startSpeed = {3, 6};
    ps.startSize = {0.12f, 0.3f};
    ps.startColor = {1.0f, 0.8f, 0.3f, 1};
    ps.endSizeScale = 0.3f;
    ps.fadeOut = true;
    ps.shape = ParticleShape::Cone;
    ps.coneAngle = 12;
    ps.radius = 0.03f;
    // Local space keeps the sparks attached to the object as it moves and turns.
    ps.simulationSpace = SimulationSpace::Local;
    return &ps;
}

ParticleSystem* MakeBloodBurst(GameObject& object) {
    ParticleSystem& ps = Fresh(object);
    OneShot(ps, 40, 0.5f, 64);
    ps.playOnAwake = false;
    ps.startLifetime = {0.5f, 0.9f};
    ps.startSpeed = {1.5f, 3.5f};
    ps.startSize = {0.04f, 0.1f};
    ps.startColor = {0.55f, 0.02f, 0.02f, 1};
    ps.gravityModifier = 1;
    ps.shape = ParticleShape::Sphere;
    ps.radius = 0.1f;
    // Drops already in the air stay on their path when the object moves.
    ps.simulationSpace = SimulationSpace::World;
    return &ps;
}

ParticleSystem* MakeRain(GameObject& object) {
    ParticleSystem& ps = Fresh(object);
    // At 500 a second and 1.6 seconds of life about 800 drops live at once, under the 1200
    // allowed. Raising rate or lifetime needs a larger capacity, or births are dropped.
    Weather(ps, 500, 1200);
    ps.startLifetime = 1.6f;
    ps.startSpeed = {12, 15};
    ps.startSize = 0.03f;
    ps.startColor = {0.7f, 0.75f, 0.85f, 0.6f};
    return &ps;
}

ParticleSystem* MakeSnow(GameObject& object) {
    ParticleSystem& ps = Fresh(object);
    // 150 a second for 9 seconds gives about 1350 live flakes, close to the limit of 1500.
    Weather(ps, 150, 1500);
    ps.startLifetime = 9;
    ps.startSpeed = {0.8f, 1.5f};
    ps.startSize = {0.06f, 0.14f};
    ps.startColor = Color::White();
    return &ps;
}

ParticleSystem* MakeGlassShards(GameObject& object) {
    ParticleSystem& ps = Fresh(object);
    OneShot(ps, 30, 1, 48);
    ps.playOnAwake = true;
    ps.startLifetime = {1.2f, 2.2f};
    ps.startSpeed = {1.5f, 4.5f};
    ps.startSize = {0.05f, 0.16f};
    ps.startColor = {0.75f, 0.92f, 1.0f, 0.7f};
    ps.gravityModifier = 1.5f;
    ps.shape = ParticleShape::Sphere;
    ps.radius = 0.4f;
    ps.simulationSpace = SimulationSpace::World;
    return &ps;
}

ParticleSystem* MakeConfetti(GameObject& object) {
    ParticleSystem& ps = Fresh(object);
    OneShot(ps, 120, 3, 400);
    ps.playOnAwake = true;
    // Adds a stream to the burst: 120 at once plus 60 a second for 3 seconds makes about 300
    // pieces, which fit in 400 even if none has died.
    ps.rateOverTime = 60;
    ps.startLifetime = {2.5f, 4};
    ps.startSpeed = {5, 9};
    ps.startSize = {0.06f, 0.12f};
    ps.startColorPalette = {{0.95f, 0.2f, 0.3f, 1},
                            {0.2f, 0.6f, 0.95f, 1},
                            {0.98f, 0.85f, 0.2f, 1},
                            {0.3f, 0.85f, 0.4f, 1},
                            {0.85f, 0.4f, 0.9f, 1}};
    ps.gravityModifier = 0.25f;
    ps.shape = ParticleShape::Cone;
    ps.direction = {0, 1, 0};
    ps.coneAngle = 35;
    ps.radius = 0.5f;
    ps.simulationSpace = SimulationSpace::World;
    return &ps;
}

}  // namespace ft
