#include "platform/audio/silent_audio_device.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/time.hpp"

namespace ft {

double SilentAudioDevice::Now() const {
    return (paused_ ? pausedAt_ : Time::unscaledTime) - pausedTotal_;
}

double SilentAudioDevice::Played(const Voice& voice) const {
    // A new World resets the clock; a voice never runs backwards.
    const double elapsed = std::max(0.0, Now() - voice.anchorTime);
    return voice.anchorPosition + elapsed * voice.settings.pitch;
}

bool SilentAudioDevice::Sounding(const Voice& voice) const {
    return voice.settings.loop || Played(voice) < voice.clip->length();
}

SilentAudioDevice::Voice* SilentAudioDevice::Live(VoiceId id) {
    Voice* voice = voices_.Find(id);
    if (voice && !Sounding(*voice)) {
        voices_.Free(id);
        return nullptr;
    }
    return voice;
}

VoiceId SilentAudioDevice::Play(const AudioClipPtr& clip, const VoiceSettings& settings) {
    if (!clip || clip->samples.empty() || clip->sampleRate <= 0) return {};
    // Ended voices linger until looked at; sweep them so the table stays as small as what plays.
    voices_.ForEach([&](VoiceId id, Voice&) { Live(id); });
    return voices_.Add({clip, settings, Now(), 0.0});
}

void SilentAudioDevice::Stop(VoiceId voice) {
    voices_.Free(voice);
}

void SilentAudioDevice::Change(VoiceId id, const VoiceSettings& settings) {
    Voice* voice = Live(id);
    if (!voice) return;
    // Re-anchor at the current place so a new pitch only counts from now on; a loop re-anchors inside
    // its current pass, so one turned off ends at the end of that pass.
    const double played = Played(*voice);
    voice->anchorPosition = voice->settings.loop ? std::fmod(played, voice->clip->length()) : played;
    voice->anchorTime = Now();
    voice->settings = settings;
}

bool SilentAudioDevice::IsPlaying(VoiceId voice) {
    return Live(voice) != nullptr;
}

double SilentAudioDevice::Position(VoiceId id) {
    const Voice* voice = Live(id);
    if (!voice) return 0.0;
    const double played = Played(*voice);
    return voice->settings.loop ? std::fmod(played, voice->clip->length()) : played;
}

float SilentAudioDevice::EffectiveGain(VoiceId id) {
    const Voice* voice = Live(id);
    return voice ? voice->settings.volume * master_ : 0.0f;
}

void SilentAudioDevice::SetPaused(bool paused) {
    if (paused == paused_) return;
    if (paused) {
        pausedAt_ = Time::unscaledTime;
    } else {
        pausedTotal_ += std::max(0.0, Time::unscaledTime - pausedAt_);
    }
    paused_ = paused;
}

}  // namespace ft
