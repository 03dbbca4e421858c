/*
 * Drives a particle system through a world in fixed frames and checks emission, lifetime, pooling,
 * play control, gravity, simulation space and emitter shapes. The fixture's systems start silent
 * and still, so each test turns on just what it measures and then calls Play or Emit. Particles
 * come into being inside a frame, or at once with Emit, and the count is read back afterwards. The
 * seed is set before each test to keep random emission repeatable.
 */
#include "platform/particles/particle_system.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/game_object.hpp"
#include "platform/core/random.hpp"
#include "platform/core/time.hpp"
#include "platform/core/world.hpp"

namespace ft {
namespace {

constexpr float kFrame = 0.02f;

class ParticleSystemTest : public ::testing::Test {
protected:
    void SetUp() override { Random::InitState(7); }

    // A system that plays only when told, with long-lived, motionless particles unless changed.
    ParticleSystem* MakeSystem() {
        GameObject* object = world_.CreateObject("Effect");
        auto* ps = object->AddComponent<ParticleSystem>();
        ps->playOnAwake = false;
        ps->rateOverTime = 0;
        ps->startLifetime = 10;
        ps->startSpeed = 0;
        ps->loop = false;
        ps->duration = 1;
        return ps;
    }

    void RunFor(float seconds) {
        // The small margin absorbs rounding in the running sum: without it 0.4 s could take 21
        // frames of 0.02 rather than 20.
        for (float t = 0; t < seconds - 1e-4f; t += kFrame) world_.Frame(kFrame);
    }

    World world_;
};

TEST_F(ParticleSystemTest, ABurstEmitsItsCountOncePerCycle) {
    ParticleSystem* ps = MakeSystem();
    ps->burstCount = 25;
    ps->Play();
    world_.Frame(kFrame);
    EXPECT_EQ(ps->count(), 25);
    RunFor(2);
    EXPECT_EQ(ps->count(), 25);  // a single cycle

    ParticleSystem* looping = MakeSystem();
    looping->burstCount = 5;
    looping->loop = true;
    looping->duration = 0.5f;
    looping->Play();
    RunFor(1.1f);
    EXPECT_EQ(looping->count(), 15);  // at 0, 0.5 and 1.0 s
}

TEST_F(ParticleSystemTest, ParticlesDieAtTheEndOfTheirLifetimeAndTheSystemThenStops) {
    ParticleSystem* ps = MakeSystem();
    ps->burstCount = 10;
    ps->startLifetime = 0.5f;
    ps->Play();
    RunFor(0.4f);
    EXPECT_EQ(ps->count(), 10);
    EXPECT_TRUE(ps->isPlaying());
    RunFor(0.2f);
    // 0.6 s have passed since the burst, beyond the 0.5 s lifetime, but the cycle lasts 1 s.
    EXPECT_EQ(ps->count(), 0);
    RunFor(0.5f);
    EXPECT_FALSE(ps->isPlaying());  // emission ended at 1 s and nothing is left
}

TEST_F(ParticleSystemTest, ThePoolNeverGrowsPastItsCapacity) {
    ParticleSystem* ps = MakeSystem();
    ps->maxParticles = 40;
    ps->burstCount = 100;
    // At 0.02 s a frame this asks for 20 more particles each frame on top of a burst of 100, far
    // over the 40 allowed.
    ps->rateOverTime = 1000;
    ps->loop = true;
    ps->Play();
    const Particle* storage = nullptr;
    for (int i = 0; i < 50; ++i) {
        world_.Frame(kFrame);
        EXPECT_LE(ps->count(), 40);
        if (!storage) storage = ps->particles().data();
        EXPECT_EQ(ps->particles().data(), storage);  // the same memory every frame
    }
    EXPECT_EQ(ps->count(), 40);
    EXPECT_EQ(ps->capacity(), 40);
    ps->Emit(10);
    EXPECT_EQ(ps->count(), 40);
}

TEST_F(ParticleSystemTest, StopEndsEmissionAndLetsParticlesPlayOutUnlessCleared) {
    ParticleSystem* ps = MakeSystem();
    ps->rateOverTime = 100;
    ps->loop = true;
    ps->startLifetime = 0.5f;
    EXPECT_FALSE(ps->isPlaying());
    RunFor(0.2f);
    EXPECT_EQ(ps->count(), 0);

    ps->Play();
    RunFor(0.2f);
    EXPECT_NEAR(ps->count(), 20, 1);
    ps->Stop();
    EXPECT_FALSE(ps->isPlaying());
    const int left = ps->count();
    RunFor(0.1f);
    // The oldest particle is now about 0.3 s old, under its 0.5 s lifetime, so some must remain;
    // after 0.5 s more none can.
    EXPECT_LE(ps->count(), left);
    EXPECT_GT(ps->count(), 0);
    RunFor(0.5f);
    EXPECT_EQ(ps->count(), 0);

    ps->Play();
    RunFor(0.2f);
    ps->Stop(true);
    EXPECT_EQ(ps->count(), 0);
}

TEST_F(ParticleSystemTest, PlayWhilePlayingKeepsTheCycleGoing) {
    ParticleSystem* ps = MakeSystem();
    ps->burstCount = 3;
    ps->duration = 2;
    ps->Play();
    RunFor(0.5f);
    ps->Play();
    RunFor(0.1f);
    // A restart would show 0.1 s here and a second burst in the count.
    EXPECT_NEAR(ps->cycleTime(), 0.6f, 1e-3f);
    EXPECT_EQ(ps->count(), 3);
}

TEST_F(ParticleSystemTest, PlaysWhenEnabledOnlyIfStillAskedToAtTheFirstFrame) {
    GameObject* a = world_.CreateObject("Auto");
    auto* autoPlay = a->AddComponent<ParticleSystem>();
    GameObject* b = world_.CreateObject("Manual");
    auto* manual = b->AddComponent<ParticleSystem>();
    manual->playOnAwake = false;  // set right after adding, as presets do
    world_.Frame(kFrame);
    EXPECT_TRUE(autoPlay->isPlaying());
    EXPECT_FALSE(manual->isPlaying());
    // A system need not be playing to be in the live list; an active one is listed until its
    // object is deactivated.
    EXPECT_NE(std::find(ParticleSystem::live().begin(), ParticleSystem::live().end(), manual),
              ParticleSystem::live().end());
    b->SetActive(false);
    EXPECT_EQ(std::find(ParticleSystem::live().begin(), ParticleSystem::live().end(), manual),
              ParticleSystem::live().end());
}

TEST_F(ParticleSystemTest, GravityPullsParticlesDownInScaledTime) {
    ParticleSystem* ps = MakeSystem();
    ps->burstCount = 1;
    ps->gravityModifier = 1;
    ps->radius = 0;
    ps->Play();
    // This frame emits the particle at age 0, so the run that follows ages it by 0.5 s.
    world_.Frame(kFrame);
    RunFor(0.5f);
    const Particle& p = ps->particles()[0];
    EXPECT_NEAR(p.velocity.y, -ParticleSystem::kGravity * 0.5f, 0.05f);
    // Half g t squared with t = 0.5; the tolerance leaves room for stepping by frames.
    EXPECT_NEAR(p.position.y, -0.5f * ParticleSystem::kGravity * 0.25f, 0.1f);

    const Vec3 frozen = p.position;
    Time::timeScale = 0;
    RunFor(0.5f);
    EXPECT_EQ(ps->particles()[0].position, frozen);
    EXPECT_NEAR(ps->particles()[0].age, 0.5f, 1e-3f);
}

TEST_F(ParticleSystemTest, WorldParticlesStayBehindAMovingEmitterAndLocalOnesFollowIt) {
    for (SimulationSpace space : {SimulationSpace::World, SimulationSpace::Local}) {
        ParticleSystem* ps = MakeSystem();
        ps->simulationSpace = space;
        ps->burstCount = 1;
        ps->radius = 0;
        ps->Play();
        world_.Frame(kFrame);
        ps->transform()->SetPosition({10, 0, 0});
        world_.Frame(kFrame);
        // Particle positions are in the system's own simulation space, so the matrix brings both
        // cases to world coordinates before they are compared.
        const Vec3 world = ps->simulationToWorld() * Vec4(ps->particles()[0].position, 1);
        EXPECT_NEAR(world.x, space == SimulationSpace::World ? 0.0f : 10.0f, 1e-4f);
    }
}

TEST_F(ParticleSystemTest, ShapesEmitWhereTheySay) {
    ParticleSystem* ps = MakeSystem();
    ps->startSpeed = 1;
    ps->maxParticles = 200;
    const struct {
        ParticleShape shape;
        float radius;
        Vec3 box;
    } cases[] = {{ParticleShape::Sphere, 0.5f, {}},
                 {ParticleShape::Cone, 0.2f, {}},
                 {ParticleShape::Box, 0, {2, 0, 4}}};
    for (const auto& c : cases) {
        ps->shape = c.shape;
        ps->radius = c.radius;
        ps->boxSize = c.box;
        ps->coneAngle = 20;
        // Each shape asks for all 200 places, so the pool must be emptied first or nothing new
        // would fit.
        ps->Clear();
        ps->Emit(200);
        for (const Particle& p : ps->particles()) {
            if (c.shape == ParticleShape::Sphere) {
                EXPECT_LE(glm::length(p.position), 0.5f + 1e-4f);
            }
            if (c.shape == ParticleShape::Cone) {
                EXPECT_NEAR(p.position.z, 0, 1e-4f);
                // At speed 1 the z velocity is the cosine of the angle to the axis, at least about
                // 0.94 for 20 degrees.
                EXPECT_GE(p.velocity.z, std::cos(glm::radians(20.0f)) - 1e-4f);  // within the cone
            }
            if (c.shape == ParticleShape::Box) {
                // A box of 2 by 4 reaches 1 and 2 from its centre.
                EXPECT_LE(std::abs(p.position.x), 1 + 1e-4f);
                EXPECT_LE(std::abs(p.position.z), 2 + 1e-4f);
                EXPECT_NEAR(p.velocity.z, 1, 1e-4f);
            }
        }
    }
}

}  // namespace
}  // namespace ft
