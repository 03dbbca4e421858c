/*
 * Makes each effect preset on a fresh object, plays it for a few frames and checks that it shows
 * particles without passing its capacity, then that a one-shot effect stops. Presets marked as
 * playing by themselves start on the first frame; the others wait for Play.
 */
#include "platform/particles/particle_presets.hpp"

#include <gtest/gtest.h>

#include "platform/core/game_object.hpp"
#include "platform/core/random.hpp"
#include "platform/core/world.hpp"
#include "platform/particles/particle_system.hpp"

namespace ft {
namespace {

TEST(ParticlePresetsTest, EveryEffectShowsParticlesWithinItsCapacity) {
    const struct {
        const char* name;
        ParticleSystem* (*make)(GameObject&);
        bool playsByItself;
    } presets[] = {{"muzzle", MakeMuzzleFlash, false}, {"blood", MakeBloodBurst, false},
                   {"rain", MakeRain, true},           {"snow", MakeSnow, true},
                   {"glass", MakeGlassShards, true},   {"confetti", MakeConfetti, true}};
    for (const auto& p : presets) {
        World world;
        // A fixed seed makes the random emission the same on each run.
        Random::InitState(3);
        GameObject* object = world.CreateObject(p.name);
        ParticleSystem* ps = p.make(*object);
        world.Frame(0.02f);
        EXPECT_EQ(ps->isPlaying(), p.playsByItself) << p.name;
        ps->Play();
        for (int i = 0; i < 5; ++i) world.Frame(0.02f);
        EXPECT_GT(ps->count(), 0) << p.name;
        EXPECT_LE(ps->count(), ps->capacity()) << p.name;
        EXPECT_EQ(p.make(*object), ps) << p.name;  // a second call reuses the system
        // Making the preset again also clears the particles the system held.
        EXPECT_EQ(ps->count(), 0) << p.name;
    }
}

TEST(ParticlePresetsTest, AOneShotEffectEndsByItself) {
    World world;
    GameObject* gun = world.CreateObject("Gun");
    ParticleSystem* flash = MakeMuzzleFlash(*gun);
    flash->Play();
    // 30 frames of 0.02 are 0.6 s.
    for (int i = 0; i < 30; ++i) world.Frame(0.02f);
    EXPECT_FALSE(flash->isPlaying());
    EXPECT_EQ(flash->count(), 0);
}

}  // namespace
}  // namespace ft
