/*
 * Builds the game's sound effects from oscillators and filtered noise, without audio files. A
 * recipe function adds Tones and NoiseBursts to a Track, where each is shaped by an envelope and
 * summed into float samples; Finish then scales the result and converts it to a 16-bit clip.
 * Sounds::Get runs a recipe at the first request and keeps the clip in a cache slot. Recipes that
 * use noise seed their own generator with a constant, so a sound comes out the same each time it
 * is made.
 */
#include "platform/audio/sound_synth.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace ft {
namespace {

constexpr double kTwoPi = 6.283185307179586;
constexpr double kRate = kSynthSampleRate;

// Our own generator: synthesis must not move the game's seeded random sequence.
class Noise {
public:
    // Zero would stay zero under the shifts and XORs below, so it is replaced by 1.
    explicit Noise(uint32_t seed) : state_(seed ? seed : 1u) {}
    float Next() {  // uniform in [-1, 1]
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        // The state runs from 1 to 2^32 - 1, so dividing by 2^31 gives 0 to 2 before the shift
        // down. From state 1 the first step gives 270369, which comes out near -0.9999.
        return static_cast<float>(state_) / 2147483648.0f - 1.0f;
    }
    // A Next() of 0 falls in the middle: Between(2200, 6500) is then 4350. Each call uses up one
    // step of the sequence, so adding a call changes the random values after it.
    float Between(float a, float b) { return a + (b - a) * (Next() * 0.5f + 0.5f); }

private:
    uint32_t state_;
};

enum class Wave { Sine, Square, Triangle };

float Oscillate(Wave wave, double phase) {  // phase in cycles
    const double p = phase - std::floor(phase);
    switch (wave) {
        case Wave::Sine:
            return static_cast<float>(std::sin(kTwoPi * p));
        case Wave::Square:
            return p < 0.5 ? 1.0f : -1.0f;
        case Wave::Triangle:
            // Rises from -1 at p = 0 through 0 at 0.25 to 1 at 0.5, then falls back: 0.75 gives 0.
            // Unlike the sine it does not begin at 0, so the attack is what keeps its start from
            // jumping.
            return static_cast<float>(p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p);
    }
    return 0.0f;
}

// A struck envelope: a linear attack, an exponential decay, and a short fade so nothing ends in a click.
struct Envelope {
    double attack = 0.005;
    double decay = 0.0;  // per second; 0 holds
    double release = 0.01;
};

// Walks an envelope sample by sample; the decay is a running product, not an exp per sample.
class EnvelopeWalk {
public:
    EnvelopeWalk(const Envelope& e, double duration)
        : e_(e), duration_(duration), factor_(std::exp(-e.decay / kRate)) {}
    // Expects one call per sample in order: t picks the attack and release, but the decay moves on
    // by one step for each call after the attack.
    float Next(double t) {
        double level = 1.0;
        if (t < e_.attack) {
            level = t / e_.attack;
        } else {
            level = decayed_;
            decayed_ *= factor_;
        }
        // Fades whatever level is left: with duration 0.1 and release 0.01, t = 0.095 halves it.
        if (duration_ - t < e_.release) level *= std::max(0.0, duration_ - t) / e_.release;
        return static_cast<float>(level);
    }

private:
    // Held by reference, so the envelope must outlive the walk; in Track::Add it belongs to the
    // argument.
    const Envelope& e_;
    double duration_, factor_, decayed_ = 1.0;
};

// Recipes fill this by position: wave, start, duration, two frequencies, gain, then attack, decay
// and release. Swapping two double fields here would still compile and change the sounds.
struct Tone {
    Wave wave = Wave::Sine;
    double start = 0, duration = 0.1;
    double fromHz = 440, toHz = 440;  // an exponential glide between the two
    float gain = 1.0f;
    Envelope envelope;
};

struct NoiseBurst {
    double start = 0, duration = 0.1;
    double fromCutoffHz = 8000, toCutoffHz = 8000;  // one-pole low-pass, gliding
    bool highPass = false;                          // keeps what the low-pass takes away
    float gain = 1.0f;
    Envelope envelope;
};

// The per-sample factor of an exponential glide from one frequency to another over `seconds`.
double GlidePerSample(double from, double to, double seconds) {
    // Multiplying by this once per sample covers the whole ratio in the given time: 440 to 880
    // over one second is 2^(1/kRate) each sample. Both frequencies must be above zero. Equal ones
    // give exactly 1.0, which the noise mixer tests for.
    return from == to ? 1.0 : std::pow(to / from, 1.0 / (seconds * kRate));
}

// The coefficient of a one-pole low-pass at this cutoff.
float OnePole(double cutoffHz) {
    return static_cast<float>(1.0 - std::exp(-kTwoPi * cutoffHz / kRate));
}

class Track {
public:
    explicit Track(double seconds) : samples_(static_cast<size_t>(std::llround(seconds * kRate)), 0.0f) {}

    void Add(const Tone& tone) {
        double phase = 0, hz = tone.fromHz;
        const double glide = GlidePerSample(tone.fromHz, tone.toHz, tone.duration);
        EnvelopeWalk envelope(tone.envelope, tone.duration);
        ForSpan(tone.start, tone.duration, [&](size_t i, double t) {
            samples_[i] += tone.gain * envelope.Next(t) * Oscillate(tone.wave, phase);
            // The phase is summed step by step rather than taken from t times hz, so a glide
            // changes the pitch without a jump in the wave.
            phase += hz / kRate;
            hz *= glide;
        });
    }
    void Add(const NoiseBurst& burst, Noise& noise) {
        float low = 0;
        double cutoff = burst.fromCutoffHz;
        const double glide = GlidePerSample(burst.fromCutoffHz, burst.toCutoffHz, burst.duration);
        float coefficient = OnePole(cutoff);
        EnvelopeWalk envelope(burst.envelope, burst.duration);
        ForSpan(burst.start, burst.duration, [&](size_t i, double t) {
            const float x = noise.Next();
            // Moves part of the way to the new sample: from low 0 with coefficient 0.25, x = 1
            // gives low 0.25 and leaves 0.75 for the high-pass.
            low += coefficient * (x - low);
            samples_[i] += burst.gain * envelope.Next(t) * (burst.highPass ? x - low : low);
            if (glide != 1.0) coefficient = OnePole(cutoff *= glide);
        });
    }
    std::vector<float>& samples() { return samples_; }

private:
    // Calls fn for the samples of a span, with the index in the track and the seconds since the
    // span began. The end is cut at the track's length, so a tone that is too long loses its tail,
    // release included, instead of growing the track.
    template <class Fn>
    void ForSpan(double start, double duration, Fn&& fn) {
        const size_t first = static_cast<size_t>(std::max(0.0, start) * kRate);
        const size_t last = std::min(samples_.size(), static_cast<size_t>((start + duration) * kRate));
        for (size_t i = first; i < last; ++i) fn(i, static_cast<double>(i) / kRate - start);
    }
    std::vector<float> samples_;
};

// Scaled so the loudest sample sits at the same level for every sound: even loudness, no clipping.
AudioClipPtr Finish(std::string_view name, std::vector<float>& samples, float peak = 0.85f) {
    float loudest = 0;
    for (float s : samples) loudest = std::max(loudest, std::abs(s));
    // A sum of layers may pass 1.0; with a loudest sample of 2.0 and peak 0.85 the scale is about
    // 13926, which puts that sample at 27852. An all-zero track gets scale 0 rather than a
    // division by zero. A peak above 1 would leave the int16_t range.
    const float scale = loudest > 0 ? peak * 32767.0f / loudest : 0.0f;
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->sampleRate = kSynthSampleRate;
    clip->samples.reserve(samples.size());
    for (float s : samples) clip->samples.push_back(static_cast<int16_t>(std::lround(s * scale)));
    return clip;
}

double Note(int semitonesFromA4) {
    // Twelve semitones double the frequency: 12 gives 880 Hz, -12 gives 220 Hz and 3 gives about
    // 523 Hz.
    return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0);
}

// ---- interface sounds ------------------------------------------------------------------------

AudioClipPtr MakeClick() {
    Track track(0.05);
    Noise noise(11);
    track.Add(Tone{Wave::Sine, 0, 0.05, 1900, 1500, 1.0f, {0.001, 90, 0.005}});
    track.Add(NoiseBurst{0, 0.006, 6000, 6000, false, 0.5f, {0.0005, 300, 0.002}}, noise);
    return Finish("button_click", track.samples(), 0.7f);
}

AudioClipPtr MakePurchase() {
    Track track(0.32);
    track.Add(Tone{Wave::Triangle, 0.00, 0.14, Note(12), Note(12), 1.0f, {0.004, 14, 0.02}});
    track.Add(Tone{Wave::Triangle, 0.10, 0.22, Note(19), Note(19), 1.0f, {0.004, 10, 0.04}});
    track.Add(Tone{Wave::Sine, 0.10, 0.22, Note(31), Note(31), 0.25f, {0.002, 18, 0.04}});
    return Finish("purchase", track.samples());
}

AudioClipPtr MakeMerge() {
    Track track(0.55);
    track.Add(Tone{Wave::Sine, 0.0, 0.26, 380, 1250, 0.8f, {0.02, 2, 0.03}});
    // The chord C6, E6, G6 enters 0.02 s before the sweep ends, inside its release, so there is no
    // gap.
    for (int semitones : {15, 19, 22})
        track.Add(Tone{Wave::Triangle, 0.24, 0.31, Note(semitones), Note(semitones), 0.6f, {0.004, 7, 0.06}});
    return Finish("merge", track.samples());
}

AudioClipPtr MakeMoney() {
    Track track(0.62);
    for (int coin = 0; coin < 4; ++coin) {
        const double at = 0.11 * coin;
        track.Add(Tone{Wave::Sine, at, 0.2, 2093, 2093, 0.8f, {0.001, 20, 0.02}});
        track.Add(Tone{Wave::Sine, at + 0.03, 0.22, 2637, 2637, 0.7f, {0.001, 16, 0.02}});
    }
    return Finish("money", track.samples());
}

// Softer and lower than the click, so a button pressed under it still reads as the click.
AudioClipPtr MakeTap() {
    Track track(0.06);
    Noise noise(13);
    track.Add(Tone{Wave::Sine, 0, 0.06, 900, 620, 1.0f, {0.001, 70, 0.01}});
    track.Add(NoiseBurst{0, 0.008, 2500, 2500, false, 0.3f, {0.0005, 300, 0.003}}, noise);
    return Finish("tap", track.samples(), 0.45f);
}

// ---- level frame -----------------------------------------------------------------------------

AudioClipPtr MakeFall() {
    Track track(0.9);
    Noise noise(23);
    track.Add(NoiseBurst{0, 0.9, 5000, 300, false, 1.0f, {0.25, 3, 0.2}}, noise);
    track.Add(Tone{Wave::Sine, 0, 0.9, 700, 110, 0.35f, {0.15, 2, 0.2}});
    return Finish("fall", track.samples());
}

AudioClipPtr MakeLevelWin() {
    Track track(1.3);
    const std::array<int, 3> rise{3, 7, 10};  // C5 E5 G5, then C6 over its chord
    // Each note lasts 0.15 s but the next comes after 0.14 s, so they overlap slightly; the third
    // ends at 0.43 s, just after the chord enters at 0.42 s.
    for (size_t i = 0; i < rise.size(); ++i)
        track.Add(Tone{Wave::Square,
                       0.14 * static_cast<double>(i),
                       0.15,
                       Note(rise[i]),
                       Note(rise[i]),
                       0.35f,
                       {0.005, 4, 0.02}});
    for (int semitones : {15, 10, 7})
        track.Add(Tone{Wave::Triangle, 0.42, 0.85, Note(semitones), Note(semitones), 0.7f, {0.01, 2.5, 0.2}});
    track.Add(Tone{Wave::Square, 0.42, 0.85, Note(15), Note(15), 0.2f, {0.01, 3, 0.2}});
    return Finish("level_win", track.samples());
}

AudioClipPtr MakeFailure() {
    Track track(1.5);
    const std::array<int, 3> fall{-2, -3, -4};  // G4 F#4 F4, then a long E4 that sags
    for (size_t i = 0; i < fall.size(); ++i)
        track.Add(Tone{Wave::Triangle,
                       0.3 * static_cast<double>(i),
                       0.3,
                       Note(fall[i]),
                       Note(fall[i]),
                       0.8f,
                       {0.01, 1.5, 0.04}});
    track.Add(Tone{Wave::Triangle, 0.9, 0.6, Note(-5), Note(-7), 0.8f, {0.01, 1.2, 0.25}});
    track.Add(Tone{Wave::Square, 0.9, 0.6, Note(-17), Note(-19), 0.12f, {0.01, 1.2, 0.25}});
    return Finish("failure", track.samples());
}

AudioClipPtr MakeClockTick() {
    Track track(0.08);
    Noise noise(31);
    track.Add(Tone{Wave::Sine, 0, 0.08, 2600, 2400, 1.0f, {0.0005, 70, 0.01}});
    track.Add(NoiseBurst{0, 0.01, 4000, 4000, true, 0.6f, {0.0005, 250, 0.003}}, noise);
    return Finish("clock_tick", track.samples(), 0.6f);
}

// A second of tick-tock at four beats, so a looping source keeps the hurried clock going.
AudioClipPtr MakeFastClockTick() {
    Track track(1.0);
    Noise noise(37);
    // Beats fall at 0, 0.25, 0.5 and 0.75 s, high and low in turn. The last one ends at 0.82 s,
    // and the silence after it keeps the spacing even when the clip loops.
    for (int beat = 0; beat < 4; ++beat) {
        const double hz = beat % 2 ? 2500 : 3300;
        track.Add(Tone{Wave::Sine, 0.25 * beat, 0.07, hz, hz * 0.93, 1.0f, {0.0005, 80, 0.01}});
        track.Add(NoiseBurst{0.25 * beat, 0.01, 5000, 5000, true, 0.6f, {0.0005, 250, 0.003}}, noise);
    }
    return Finish("fast_clock_tick", track.samples(), 0.7f);
}

// ---- the tug-of-war crowd ---------------------------------------------------------------------

// Crossfades the tail past the loop length into the head, so the last sample runs into the first.
std::vector<float> LoopSeamless(std::vector<float> samples, size_t loopLength) {
    // Needs loopLength to be at most the input's size, or the subtraction wraps, and the fade to
    // be no longer than the loop.
    const size_t fade = samples.size() - loopLength;
    for (size_t i = 0; i < fade; ++i) {
        const float w = static_cast<float>(i) / static_cast<float>(fade);
        // At i = 0 the weight is 0, so the first sample is samples[loopLength], the one that
        // followed the last kept sample; the weight then moves linearly to the original head.
        samples[i] = samples[i] * w + samples[loopLength + i] * (1.0f - w);
    }
    samples.resize(loopLength);
    return samples;
}

AudioClipPtr MakeCrowd() {
    constexpr double kLoop = 4.0, kFade = 0.25;
    Track track(kLoop + kFade);
    Noise noise(41);
    // A band of voices: low-passed noise minus its darker part, breathing at whole cycles per loop.
    track.Add(NoiseBurst{0, kLoop + kFade, 1400, 1400, false, 1.0f, {0.0001, 0, 0.0001}}, noise);
    std::vector<float> low = track.samples();
    // Same seed, same white noise: subtracting the 250 Hz version then takes out much of the low
    // part of the first band. Another seed would only add more noise.
    Noise same(41);
    Track dark(kLoop + kFade);
    dark.Add(NoiseBurst{0, kLoop + kFade, 250, 250, false, 1.0f, {0.0001, 0, 0.0001}}, same);
    std::vector<float>& samples = track.samples();
    for (size_t i = 0; i < samples.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // The three sines add up to at most 0.7, so the swell stays between 0.3 and 1.7. They make
        // 3, 7 and 13 whole cycles in 4 s, so the tail at t + 4 swells just as the head at t does.
        const double swell = 1.0 + 0.35 * std::sin(kTwoPi * 3 * t / kLoop) +
                             0.2 * std::sin(kTwoPi * 7 * t / kLoop + 1.0) +
                             0.15 * std::sin(kTwoPi * 13 * t / kLoop + 2.0);
        samples[i] = static_cast<float>((low[i] - 0.8f * dark.samples()[i]) * swell);
    }
    std::vector<float> looped = LoopSeamless(samples, static_cast<size_t>(kLoop * kRate));
    return Finish("crowd", looped, 0.6f);
}

// ---- red light -------------------------------------------------------------------------------

// A little sing-song tune of our own: sixteen beats of 0.375 s fill the 6 s the doll sings for.
AudioClipPtr MakeDollSong() {
    struct SongNote {
        int semitones;  // from A4
        double beats;
    };
    // The beats must add up to 16: four ones, a two, seven ones and a three. A longer tune would
    // be cut at the track's end, a shorter one would leave silence.
    static constexpr std::array<SongNote, 13> kTune{{{-2, 1},
                                                     {-2, 1},
                                                     {-5, 1},
                                                     {0, 1},
                                                     {-2, 2},
                                                     {-5, 1},
                                                     {-7, 1},
                                                     {-5, 1},
                                                     {-2, 1},
                                                     {0, 1},
                                                     {3, 1},
                                                     {0, 1},
                                                     {-2, 3}}};
    constexpr double kBeat = kDollSongSeconds / 16.0;
    Track track(kDollSongSeconds);
    double at = 0;
    for (const SongNote& note : kTune) {
        const double hz = Note(note.semitones), length = note.beats * kBeat;
        track.Add(Tone{Wave::Triangle, at, length, hz, hz, 0.8f, {0.01, 1.2, 0.05}});
        track.Add(Tone{Wave::Square, at, length, hz, hz, 0.12f, {0.01, 2.0, 0.05}});
        at += length;
    }
    return Finish("doll_song", track.samples());
}

AudioClipPtr MakeHeadTurn() {
    Track track(0.7);
    Noise noise(53);
    track.Add(NoiseBurst{0, 0.7, 900, 2600, true, 0.8f, {0.2, 3, 0.15}}, noise);
    track.Add(Tone{Wave::Square, 0, 0.7, 85, 95, 0.12f, {0.05, 1, 0.1}});
    for (double at = 0.02; at < 0.6; at += 0.04)  // the gear's teeth
        track.Add(NoiseBurst{at, 0.006, 3000, 3000, false, 0.5f, {0.0005, 400, 0.002}}, noise);
    return Finish("head_turn", track.samples());
}

AudioClipPtr MakeGunshot() {
    Track track(0.6);
    Noise noise(61);
    track.Add(NoiseBurst{0, 0.012, 9000, 9000, false, 1.0f, {0.0005, 80, 0.004}}, noise);
    track.Add(NoiseBurst{0, 0.6, 3500, 400, false, 0.9f, {0.001, 10, 0.05}}, noise);
    track.Add(Tone{Wave::Sine, 0, 0.4, 80, 38, 0.8f, {0.002, 9, 0.05}});
    return Finish("gunshot", track.samples());
}

// ---- glass and cookie ------------------------------------------------------------------------

void AddGlassPings(Track& track, Noise& noise, int count, double spread) {
    for (int i = 0; i < count; ++i) {
        // Four draws make a ping: frequency, start, gain, decay. Declarators and braced
        // initialisers run left to right, so the order of the draws is fixed. A ping may start as
        // late as spread and lasts 0.25 s, so the track has to be that much longer to hold it
        // whole.
        const double hz = noise.Between(2200, 6500), at = noise.Between(0, static_cast<float>(spread));
        track.Add(Tone{
            Wave::Sine, at, 0.25, hz, hz, noise.Between(0.2f, 0.5f), {0.0005, noise.Between(10, 25), 0.02}});
    }
}

AudioClipPtr MakeGlassBreak() {
    Track track(0.8);
    Noise noise(71);
    track.Add(NoiseBurst{0, 0.5, 4000, 4000, true, 1.0f, {0.001, 9, 0.05}}, noise);
    AddGlassPings(track, noise, 12, 0.3);
    return Finish("glass_break", track.samples());
}

AudioClipPtr MakeShatter() {
    Track track(1.2);
    Noise noise(73);
    track.Add(NoiseBurst{0, 0.9, 3000, 3000, true, 1.0f, {0.001, 5, 0.1}}, noise);
    track.Add(Tone{Wave::Sine, 0, 0.3, 140, 60, 0.5f, {0.002, 12, 0.05}});
    AddGlassPings(track, noise, 30, 0.9);
    return Finish("shatter", track.samples());
}

AudioClipPtr MakeCookieCrack() {
    Track track(0.2);
    Noise noise(83);
    for (int i = 0; i < 6; ++i)  // a brittle snap is a few crackles close together
        track.Add(NoiseBurst{noise.Between(0, 0.12f),
                             0.012,
                             2500,
                             2500,
                             false,
                             noise.Between(0.5f, 1.0f),
                             {0.0005, 200, 0.003}},
                  noise);
    track.Add(Tone{Wave::Sine, 0, 0.08, 220, 120, 0.4f, {0.001, 40, 0.02}});
    return Finish("cookie_crack", track.samples());
}

// A body blow: a falling sine under a dull knock, all below the gunshot's and the shatter's bright parts.
AudioClipPtr MakeThump() {
    Track track(0.35);
    Noise noise(89);
    track.Add(Tone{Wave::Sine, 0, 0.35, 120, 45, 1.0f, {0.002, 9, 0.05}});
    track.Add(NoiseBurst{0, 0.05, 600, 200, false, 0.6f, {0.001, 60, 0.01}}, noise);
    return Finish("thump", track.samples(), 0.8f);
}

struct Recipe {
    std::string_view name;
    AudioClipPtr (*make)();
};

// Indexed by the value of SoundId, so the rows must follow the enum's order. A row too few would
// still compile and leave a null function for the last id.
constexpr std::array<Recipe, kSoundCount> kRecipes{{
    {"button_click", MakeClick},
    {"purchase", MakePurchase},
    {"merge", MakeMerge},
    {"money", MakeMoney},
    {"fall", MakeFall},
    {"level_win", MakeLevelWin},
    {"failure", MakeFailure},
    {"crowd", MakeCrowd},
    {"doll_song", MakeDollSong},
    {"head_turn", MakeHeadTurn},
    {"gunshot", MakeGunshot},
    {"glass_break", MakeGlassBreak},
    {"clock_tick", MakeClockTick},
    {"fast_clock_tick", MakeFastClockTick},
    {"cookie_crack", MakeCookieCrack},
    {"shatter", MakeShatter},
    {"tap", MakeTap},
    {"thump", MakeThump},
}};

std::array<AudioClipPtr, kSoundCount>& Cache() {
    static std::array<AudioClipPtr, kSoundCount> cache;
    return cache;
}

size_t IndexOf(SoundId id) {
    // An id past the end gets the last row; a negative one becomes a huge size_t and ends there
    // too.
    return std::min(static_cast<size_t>(id), static_cast<size_t>(kSoundCount - 1));
}

}  // namespace

// The returned reference is to the cache slot itself. The first call for an id pays for the
// synthesis, which PreloadAll can do ahead of time.
const AudioClipPtr& Sounds::Get(SoundId id) {
    AudioClipPtr& slot = Cache()[IndexOf(id)];
    if (!slot) slot = Make(id);
    return slot;
}

void Sounds::PreloadAll() {
    for (int i = 0; i < kSoundCount; ++i) Get(static_cast<SoundId>(i));
}

// Goes past the cache: each call builds a new clip, which a device that keys its buffers by clip
// address loads again.
AudioClipPtr Sounds::Make(SoundId id) {
    return kRecipes[IndexOf(id)].make();
}

std::string_view Sounds::Name(SoundId id) {
    return kRecipes[IndexOf(id)].name;
}

}  // namespace ft
