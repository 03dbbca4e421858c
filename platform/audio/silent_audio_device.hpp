#pragma once
// A device with no output that keeps exact timing: a voice plays for its clip's length divided by its
// pitch in real (unscaled) time, read from ft::Time::unscaledTime; a looping voice plays until stopped.
#include <memory>
#include <string_view>

#include "platform/audio/audio_device.hpp"
#include "platform/audio/voice_table.hpp"

namespace ft {

class SilentAudioDevice : public AudioDevice {
public:
    std::string_view name() const override { return "silent"; }
    VoiceId Play(const AudioClipPtr& clip, const VoiceSettings& settings) override;
    void Stop(VoiceId voice) override;
    void Change(VoiceId voice, const VoiceSettings& settings) override;
    bool IsPlaying(VoiceId voice) override;
    double Position(VoiceId voice) override;
    float EffectiveGain(VoiceId voice) override;
    void SetMasterGain(float gain) override { master_ = gain; }
    void SetPaused(bool paused) override;

    // Voices held, ended ones included until they are next looked at.
    size_t voiceCount() const { return voices_.size(); }

private:
    struct Voice {
        AudioClipPtr clip;
        VoiceSettings settings;
        double anchorTime = 0;      // device time at which the voice stood at anchorPosition
        double anchorPosition = 0;  // seconds into the clip, not wrapped for loops
    };
    double Now() const;
    double Played(const Voice& voice) const;
    bool Sounding(const Voice& voice) const;
    Voice* Live(VoiceId id);

    VoiceTable<Voice> voices_;
    float master_ = 1.0f;
    bool paused_ = false;
    double pausedAt_ = 0;     // device time when the pause began
    double pausedTotal_ = 0;  // real seconds spent paused, left out of device time
};

}  // namespace ft
