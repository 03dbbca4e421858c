#pragma once
// Every sound of the game, synthesised by our own code: no sound files ship with it. Each clip is
// made once on first use (Sounds::PreloadAll at start-up), deterministically, at 22050 Hz mono.
#include <array>
#include <string_view>

#include "platform/audio/audio_clip.hpp"

namespace ft {

enum class SoundId {
    ButtonClick,
    Purchase,  // a team member bought
    Merge,
    Money,  // coins counted in
    Fall,   // a whoosh going down
    LevelWin,
    Failure,
    Crowd,     // a murmur that loops without a seam
    DollSong,  // exactly kDollSongSeconds long at pitch 1
    HeadTurn,
    Gunshot,
    GlassBreak,
    ClockTick,
    FastClockTick,
    CookieCrack,
    Shatter,
    Tap,    // a soft tick under a finger
    Thump,  // a low blow felt in the chest: a hit, a shake
    Count
};

inline constexpr int kSynthSampleRate = 22050;
inline constexpr double kDollSongSeconds = 6.0;

struct Sounds {
    // The shared clip of a sound, made on first use.
    static const AudioClipPtr& Get(SoundId id);
    // Makes every clip now, so no sound is synthesised during play.
    static void PreloadAll();
    // A fresh clip, bypassing the cache (tests, benchmarks).
    static AudioClipPtr Make(SoundId id);
    static std::string_view Name(SoundId id);
};

inline constexpr int kSoundCount = static_cast<int>(SoundId::Count);

}  // namespace ft
