// What the player feels of audio: the start-up cost of synthesising every sound, and the per-frame
// cost (and allocations) of a scene full of sources.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/common/alloc_counter.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/audio/sound_synth.hpp"
#include "platform/core/world.hpp"

namespace ft {
namespace {

void BM_SynthesiseEverySound(benchmark::State& state) {
    double seconds = 0;
    for (auto _ : state) {
        seconds = 0;
        for (int i = 0; i < kSoundCount; ++i) seconds += Sounds::Make(static_cast<SoundId>(i))->length();
    }
    state.counters["audio_seconds"] = seconds;
}
BENCHMARK(BM_SynthesiseEverySound)->Unit(benchmark::kMillisecond);

void BM_SynthesiseOne(benchmark::State& state) {
    const auto id = static_cast<SoundId>(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(Sounds::Make(id));
    state.SetLabel(std::string(Sounds::Name(id)));
}
BENCHMARK(BM_SynthesiseOne)->DenseRange(0, kSoundCount - 1)->Unit(benchmark::kMicrosecond);

// A frame of a busy scene on the silent device: sources looping, some restarted, one-shots fired.
void BM_FrameWithSources(benchmark::State& state) {
    AudioSystem::Init(false);
    World world;
    std::vector<AudioSource*> sources;
    for (int i = 0; i < state.range(0); ++i) {
        auto* source = world.CreateObject("speaker")->AddComponent<AudioSource>();
        source->clip = Sounds::Get(static_cast<SoundId>(i % kSoundCount));
        source->loop = i % 2 == 0;
        source->Play();
        sources.push_back(source);
    }
    const AudioClipPtr& tick = Sounds::Get(SoundId::ClockTick);
    uint64_t frames = 0, allocations = 0;
    for (auto _ : state) {
        AllocationScope scope;
        world.Frame(1.0f / 60.0f);
        for (AudioSource* source : sources) {
            if (!source->isPlaying()) source->Play();
            source->volume = (frames % 2) ? 1.0f : 0.9f;
        }
        sources[frames % sources.size()]->PlayOneShot(tick);
        AudioSystem::Update();
        if (frames > 600) allocations += scope.allocations();  // after the voice tables have grown
        ++frames;
    }
    state.counters["allocs_per_frame_steady"] =
        frames > 601 ? static_cast<double>(allocations) / static_cast<double>(frames - 601) : 0.0;
    AudioSystem::Shutdown();
}
BENCHMARK(BM_FrameWithSources)->Arg(16)->Arg(64)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ft

BENCHMARK_MAIN();
