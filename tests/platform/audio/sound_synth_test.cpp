/*
 * Checks the built-in sound clips for length, loudness, names, caching, repeatable synthesis and
 * loop joins. The tests take clips from Sounds::Get, one compares them with fresh ones from
 * Sounds::Make, and Rms gives the loudness that two tests hold against a floor of 0.02.
 */
#include "platform/audio/sound_synth.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <set>

namespace ft {
namespace {

// Root mean square of the samples as a fraction of full scale: a constant 3276 gives about 0.1. An
// empty clip divides zero by zero, and the resulting NaN fails an EXPECT_GT.
double Rms(const AudioClip& clip) {
    double sum = 0;
    for (int16_t s : clip.samples) sum += static_cast<double>(s) * s;
    return std::sqrt(sum / static_cast<double>(clip.samples.size())) / 32768.0;
}

TEST(SoundSynth, EverySoundIsShortAudibleAndNamed) {
    std::set<std::string> names;
    for (int i = 0; i < kSoundCount; ++i) {
        const auto id = static_cast<SoundId>(i);
        const AudioClip& clip = *Sounds::Get(id);
        SCOPED_TRACE(clip.name);
        EXPECT_EQ(clip.sampleRate, kSynthSampleRate);
        EXPECT_GT(clip.length(), 0.03);
        EXPECT_LE(clip.length(), 6.0);
        EXPECT_GT(Rms(clip), 0.02) << "too quiet to hear";
        EXPECT_EQ(clip.name, Sounds::Name(id));
        names.insert(clip.name);
    }
    EXPECT_EQ(names.size(), static_cast<size_t>(kSoundCount));
}

TEST(SoundSynth, DollSongLastsExactlySixSeconds) {
    const AudioClip& song = *Sounds::Get(SoundId::DollSong);
    EXPECT_EQ(song.samples.size(), static_cast<size_t>(6 * kSynthSampleRate));
    EXPECT_EQ(song.length(), kDollSongSeconds);
    // It sings through to its end: the last second is not silence.
    AudioClip lastSecond{
        "tail", song.sampleRate, {song.samples.end() - kSynthSampleRate, song.samples.end()}};
    EXPECT_GT(Rms(lastSecond), 0.02);
}

TEST(SoundSynth, ClipsAreCachedAndDeterministic) {
    // Compares pointers, so both calls must return the same clip object, not just equal samples.
    EXPECT_EQ(Sounds::Get(SoundId::Gunshot).get(), Sounds::Get(SoundId::Gunshot).get());
    for (SoundId id : {SoundId::Gunshot, SoundId::GlassBreak, SoundId::Crowd, SoundId::CookieCrack}) {
        EXPECT_EQ(Sounds::Make(id)->samples, Sounds::Get(id)->samples) << Sounds::Name(id);
    }
}

// Looping sounds must not click where the end runs into the start.
TEST(SoundSynth, LoopingSoundsJoinWithoutASeam) {
    for (SoundId id : {SoundId::Crowd, SoundId::FastClockTick}) {
        const auto& s = Sounds::Get(id)->samples;
        // The largest jump between neighbours inside the clip is the yardstick for the jump from
        // the last sample back to the first. Samples promote to int, so even a difference of 65535
        // fits.
        int largestStep = 0;
        for (size_t i = 1; i < s.size(); ++i) largestStep = std::max(largestStep, std::abs(s[i] - s[i - 1]));
        EXPECT_LE(std::abs(s.front() - s.back()), largestStep) << Sounds::Name(id);
    }
}

}  // namespace
}  // namespace ft
