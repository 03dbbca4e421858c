#pragma once
// The output behind every audio source: voices started from clips, queried and stopped by id.
// Backends: OpenAL (openal_device.hpp) and the silent device that keeps the same timing.
#include <cstdint>
#include <string_view>

#include "platform/audio/audio_clip.hpp"

namespace ft {

// A playing voice. {0, 0} is no voice; a voice that ended or was stopped reads as not playing.
struct VoiceId {
    uint32_t index = 0;
    uint32_t generation = 0;  // 0 only for the empty id
    explicit operator bool() const { return generation != 0; }
    bool operator==(const VoiceId&) const = default;
};

// What a voice plays with; the device multiplies volume by the master gain.
struct VoiceSettings {
    float volume = 1.0f;  // 0..1
    float pitch = 1.0f;   // playback speed; within [kMinPitch, kMaxPitch]
    bool loop = false;
    bool operator==(const VoiceSettings&) const = default;
};

inline constexpr float kMinPitch = 0.01f;
inline constexpr float kMaxPitch = 10.0f;

// Brings game-set values into the range every device accepts: volume 0..1, pitch clamped, NaN to 1.
VoiceSettings SanitizeVoice(float volume, float pitch, bool loop);

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    virtual std::string_view name() const = 0;

    // Starts the clip from its beginning; the empty id when it cannot (empty clip, no voice left).
    virtual VoiceId Play(const AudioClipPtr& clip, const VoiceSettings& settings) = 0;
    // Stops a voice at once; an ended or unknown id is ignored.
    virtual void Stop(VoiceId voice) = 0;
    // Applies new settings to a voice that is playing; pitch changes keep its place in the clip.
    virtual void Change(VoiceId voice, const VoiceSettings& settings) = 0;
    // True while the voice sounds (also while the device is paused); a looping voice until stopped.
    virtual bool IsPlaying(VoiceId voice) = 0;
    // Seconds into the clip the voice has reached; 0 when it is not playing.
    virtual double Position(VoiceId voice) = 0;
    // The gain the voice is output with (volume x master); 0 when it is not playing.
    virtual float EffectiveGain(VoiceId voice) = 0;

    // The listener's master volume, 0..1, applied at once to every voice.
    virtual void SetMasterGain(float gain) = 0;
    // Holds every voice where it is (the app went to the background) or lets them go on.
    virtual void SetPaused(bool paused) = 0;
};

}  // namespace ft
