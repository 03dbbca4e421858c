/*
 * Simulates particles in a pool whose first count_ entries are the live ones. Each frame Update
 * resolves a pending automatic start and calls Simulate, which ages the particles, then emits new
 * ones, then ends playback once emission is over and the pool is empty. Births go through
 * EmitSpread, Spawn and SpawnShape, and stop when the pool is full. Enabled systems also keep
 * themselves in a shared list, each remembering its slot there.
 */
#include "platform/particles/particle_system.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/random.hpp"
#include "platform/core/time.hpp"
#include "platform/core/transform.hpp"

namespace ft {
namespace {

constexpr float kTwoPi = 6.28318530718f;

std::vector<ParticleSystem*>& LiveSystems() {
    static std::vector<ParticleSystem*> systems;
    return systems;
}

float Draw(const FloatRange& range) {
    return Random::Range(range.min, range.max);
}

Vec3 RandomUnitVector() {
    // A uniform height combined with a uniform angle spreads points evenly over the sphere; two
    // uniform angles would crowd them at the poles.
    const float z = Random::Range(-1.0f, 1.0f);
    const float phi = Random::Range(0.0f, kTwoPi);
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * std::cos(phi), r * std::sin(phi), z};
}

// Two unit vectors perpendicular to axis and to each other.
void Perpendiculars(Vec3 axis, Vec3& u, Vec3& v) {
    // The axis must have unit length. Near vertical the helper switches to x, since a cross
    // product of parallel vectors is zero and cannot be normalised.
    const Vec3 helper = std::abs(axis.y) < 0.9f ? Vec3(0, 1, 0) : Vec3(1, 0, 0);
    u = glm::normalize(glm::cross(helper, axis));
    v = glm::cross(axis, u);
}

}  // namespace

const std::vector<ParticleSystem*>& ParticleSystem::live() {
    return LiveSystems();
}

void ParticleSystem::Awake() {
    EnsureCapacity();
}

void ParticleSystem::OnEnable() {
    // Deferred to the first frame so that settings made right after AddComponent take effect.
    autoPlayPending_ = true;
    if (liveSlot_ >= 0) return;
    liveSlot_ = static_cast<int>(LiveSystems().size());
    LiveSystems().push_back(this);
}

void ParticleSystem::OnDisable() {
    if (liveSlot_ < 0) return;
    auto& systems = LiveSystems();
    // The last system fills the gap, so removal takes constant time. If this is the last one, it
    // is written onto itself, which is why liveSlot_ is cleared only at the end.
    systems[liveSlot_] = systems.back();
    systems[liveSlot_]->liveSlot_ = liveSlot_;
    systems.pop_back();
    liveSlot_ = -1;
}

void ParticleSystem::Update() {
    if (autoPlayPending_) {
        autoPlayPending_ = false;
        if (playOnAwake && !playing_) Play();
    }
    Simulate(Time::deltaTime);
}

void ParticleSystem::EnsureCapacity() {
    const size_t wanted = static_cast<size_t>(std::max(maxParticles, 0));
    if (pool_.size() == wanted) return;
    // Shrinking drops the live particles beyond the new size. Resizing can move the pool, so a
    // span from particles() must not be kept across it.
    pool_.resize(wanted);
    count_ = std::min(count_, static_cast<int>(wanted));
}

void ParticleSystem::Play() {
    autoPlayPending_ = false;
    // A system whose emission has ended but whose particles still live passes this test and starts
    // a new cycle, keeping those particles.
    if (playing_ && emitting_) return;
    EnsureCapacity();
    playing_ = emitting_ = true;
    burstDone_ = false;
    cycleTime_ = 0;
    emitCarry_ = 0;
}

void ParticleSystem::Stop(bool clear) {
    autoPlayPending_ = false;
    playing_ = emitting_ = false;
    if (clear) count_ = 0;
}

void ParticleSystem::Emit(int count) {
    if (pool_.empty()) EnsureCapacity();  // not awake yet: its object was never active
    EmitSpread(count, 0);
}

void ParticleSystem::EmitSpread(int count, float ageSpread) {
    const int room = capacity() - count_;
    // Particles that find no room are discarded, not postponed.
    const int n = std::clamp(count, 0, room);
    for (int i = 0; i < n; ++i) {
        Particle& p = pool_[count_++];
        Spawn(p);
        // Rate emission spreads births over the frame, so streams do not leave in clumps.
        if (ageSpread <= 0) continue;
        // Each birth sits in the middle of its share of the frame: two births in 0.1 seconds get
        // ages 0.025 and 0.075.
        p.age = ageSpread * (static_cast<float>(i) + 0.5f) / static_cast<float>(n);
        p.position += p.velocity * p.age;
    }
}

void ParticleSystem::SpawnShape(Vec3& position, Vec3& heading) const {
    const float len = glm::length(direction);
    const Vec3 axis = len > 1e-6f ? direction / len : Vec3(0, 0, 1);
    switch (shape) {
        case ParticleShape::Cone: {
            Vec3 u, v;
            Perpendiculars(axis, u, v);
            const float cosMax = std::cos(glm::radians(std::clamp(coneAngle, 0.0f, 90.0f)));
            // Drawing the cosine rather than the angle spreads headings evenly over the cone's
            // solid angle.
            const float cosTheta = Random::Range(cosMax, 1.0f);
            const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
            const float phi = Random::Range(0.0f, kTwoPi);
            heading = axis * cosTheta + (u * std::cos(phi) + v * std::sin(phi)) * sinTheta;
            // The square root evens out the density over the disc, as area grows with the radius
            // squared: a draw of 0.25 gives half the radius.
            const float r = radius * std::sqrt(Random::Value());
            const float psi = Random::Range(0.0f, kTwoPi);
            position = (u * std::cos(psi) + v * std::sin(psi)) * r;
            return;
        }
        case ParticleShape::Sphere:
            heading = RandomUnitVector();
            // Volume grows with the cube of the radius, hence the cube root: a draw of 0.125 lands
            // at half the radius.
            position = heading * (radius * std::cbrt(Random::Value()));
            return;
        case ParticleShape::Box:
            heading = axis;
            // Draws from 0 to 1 are shifted to be centred, so a size of 40 spans -20 to 20. The
            // box follows the object's axes, not direction.
            position = (Vec3(Random::Value(), Random::Value(), Random::Value()) - 0.5f) * boxSize;
            return;
    }
}

void ParticleSystem::Spawn(Particle& p) {
    Vec3 local{0.0f}, heading{0, 0, 1};
    SpawnShape(local, heading);
    const float speed = Draw(startSpeed);
    if (simulationSpace == SimulationSpace::World) {
        p.position = transform()->TransformPoint(local);
        // Only the rotation is applied, so the object's scale moves the birth point but leaves the
        // speed alone.
        p.velocity = transform()->rotation() * heading * speed;
    } else {
        p.position = local;
        p.velocity = heading * speed;
    }
    p.age = 0;
    // The floor keeps Age from dividing by zero when a lifetime of 0 is set.
    p.lifetime = std::max(Draw(startLifetime), 1e-4f);
    p.startSize = p.size = Draw(startSize);
    p.startColor = p.color =
        startColorPalette.empty()
            ? startColor
            : startColorPalette[Random::Range(0, static_cast<int>(startColorPalette.size()))];
}

Vec3 ParticleSystem::SimulationGravity() const {
    const Vec3 world(0, -kGravity * gravityModifier, 0);
    if (simulationSpace == SimulationSpace::World) return world;
    // Local particles are turned with the object when drawn, so gravity is turned back first to
    // point down in the world.
    return glm::inverse(transform()->rotation()) * world;
}

void ParticleSystem::Age(float dt) {
    const Vec3 gravity = SimulationGravity();
    for (int i = 0; i < count_;) {
        Particle& p = pool_[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            p = pool_[--count_];  // order does not matter: fill the hole with the last one
            // The index stays put, so the particle just moved into this place is aged too.
            continue;
        }
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        const float f = p.age / p.lifetime;
        // Computed from the starting size, so nothing accumulates: with endSizeScale 0.3, a
        // particle halfway through life has 0.65 of it.
        p.size = p.startSize * (1.0f + (endSizeScale - 1.0f) * f);
        p.color = p.startColor;
        if (fadeOut) p.color.a = p.startColor.a * (1.0f - f);
        ++i;
    }
}

void ParticleSystem::RunEmission(float dt) {
    cycleTime_ += dt;
    if (!burstDone_ && cycleTime_ >= burstTime) {
        burstDone_ = true;
        EmitSpread(burstCount, 0);
    }
    emitCarry_ += std::max(rateOverTime, 0.0f) * dt;
    // Whole particles are emitted and the fraction is carried over: 60 a second over 0.025 seconds
    // owes 1.5, so one is born and 0.5 waits. Slow rates thus still emit at short frames.
    const int due = static_cast<int>(emitCarry_);
    emitCarry_ -= static_cast<float>(due);
    EmitSpread(due, dt);
    if (cycleTime_ < duration) return;
    if (loop) {
        // The overshoot carries into the next cycle, so 5.02 seconds of a 5 second cycle continues
        // at 0.02. A duration of 0 is kept away from fmod, which would return NaN.
        cycleTime_ = duration > 0 ? std::fmod(cycleTime_, duration) : 0;
        burstDone_ = false;
    } else {
        emitting_ = false;
    }
}

void ParticleSystem::Simulate(float dt) {
    // Ageing comes before emission, because rate births already receive their share of this frame
    // in EmitSpread.
    if (count_ > 0) Age(dt);
    if (emitting_) RunEmission(dt);
    if (playing_ && !emitting_ && count_ == 0) playing_ = false;
}

Mat4 ParticleSystem::simulationToWorld() const {
    return simulationSpace == SimulationSpace::World ? Mat4(1.0f) : transform()->localToWorldMatrix();
}

}  // namespace ft
