// What a crowd of animated contestants and a sky of rain cost per frame.
#include <benchmark/benchmark.h>

#include "platform/anim/animation.hpp"
#include "platform/anim/animator.hpp"
#include "platform/anim/character_rig.hpp"
#include "platform/anim/standard_clips.hpp"
#include "platform/anim/standard_controllers.hpp"
#include "platform/core/world.hpp"
#include "platform/particles/particle_presets.hpp"
#include "platform/particles/particle_system.hpp"

namespace ft {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Runners as the red-light field has them: a clip player posing the rig, an animator beside it.
void BM_RunnerCrowdFrame(benchmark::State& state) {
    World world;
    std::vector<Animator*> animators;
    for (int i = 0; i < state.range(0); ++i) {
        CharacterLook look;
        look.suit = TracksuitColor(i);
        GameObject* c = BuildCharacter("Runner", nullptr, look);
        auto* clips = c->AddComponent<Animation>();
        AddStandardClips(*clips);
        auto* animator = c->AddComponent<Animator>();
        animator->applyPose = false;
        animator->SetController(MakeRunnerController());
        animators.push_back(animator);
    }
    world.Frame(kFrame);
    for (auto _ : state) {
        for (Animator* a : animators) a->SetBool("isWalking", true);
        world.Frame(kFrame);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RunnerCrowdFrame)->Arg(1)->Arg(30)->Arg(100)->Arg(456)->Arg(1000);

// Characters posed by the animator alone, cross-fading between idle and run every half second.
void BM_AnimatorCrossFade(benchmark::State& state) {
    World world;
    std::vector<Animator*> animators;
    for (int i = 0; i < state.range(0); ++i) {
        auto* animator = BuildCharacter("Runner", nullptr, CharacterLook{})->AddComponent<Animator>();
        animator->SetController(MakeRunnerController());
        animators.push_back(animator);
    }
    long frame = 0;
    for (auto _ : state) {
        const bool walking = (++frame / 30) % 2 == 1;
        for (Animator* a : animators) a->SetBool("isWalking", walking);
        world.Frame(kFrame);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AnimatorCrossFade)->Arg(30);

// Steady rain at its full pool.
void BM_RainFrame(benchmark::State& state) {
    World world;
    ParticleSystem* rain = MakeRain(*world.CreateObject("Rain"));
    for (int i = 0; i < 200; ++i) world.Frame(kFrame);
    for (auto _ : state) rain->Simulate(kFrame);
    state.counters["particles"] = rain->count();
    state.SetItemsProcessed(state.iterations() * rain->count());
}
BENCHMARK(BM_RainFrame);

}  // namespace
}  // namespace ft

BENCHMARK_MAIN();
