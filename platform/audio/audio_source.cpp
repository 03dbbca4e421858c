/*
 * Plays one main clip and overlapping one-shots on whatever device AudioSystem currently has. Play
 * and PlayOneShot start voices and record the settings they sent; Sync later compares those with
 * the component's fields and sends only what differs. Enabled sources sit in a shared registry
 * that SyncAll walks. The epoch stored with the voices tells whether their device still exists, so
 * it is checked before a stored voice id is used.
 */
#include "platform/audio/audio_source.hpp"

#include <algorithm>

#include "platform/audio/audio_system.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"

namespace ft {
namespace {

// Live sources, so a frame can push field changes without walking the scene.
std::vector<AudioSource*>& Registry() {
    static std::vector<AudioSource*> registry;
    return registry;
}

}  // namespace

// Both calls can be repeated, so it does not matter whether OnDisable ran first; a pointer left in
// the registry would dangle in SyncAll.
AudioSource::~AudioSource() {
    StopVoices();
    Unregister();
}

VoiceSettings AudioSource::Settings(float volumeScale, bool loops) const {
    return SanitizeVoice(volume * volumeScale, pitch, loops);
}

bool AudioSource::OnCurrentDevice() const {
    return epoch_ == AudioSystem::deviceEpoch();
}

void AudioSource::AdoptCurrentDevice() {
    // Voices of a device that was replaced are gone with it.
    if (OnCurrentDevice()) return;
    voice_ = {};
    oneShots_.clear();
    // epoch_ starts at 0 and the system's at 1, so a new source passes here before its first
    // voice.
    epoch_ = AudioSystem::deviceEpoch();
}

void AudioSource::Play() {
    if (!clip) {
        Log::Warning("audio: " + gameObject()->name + " has no clip to play");
        return;
    }
    if (!isActiveAndEnabled()) {
        Log::Warning("audio: " + gameObject()->name + " is inactive; Play does nothing");
        return;
    }
    AdoptCurrentDevice();
    AudioDevice& device = AudioSystem::device();
    device.Stop(voice_);
    // Remembered as sent, so the next Sync stays quiet until a field changes.
    applied_ = Settings(1.0f, loop);
    voice_ = device.Play(clip, applied_);
}

void AudioSource::Stop() {
    StopVoices();
}

void AudioSource::StopVoices() {
    // Ids from a replaced device mean nothing to the new one, so they are only forgotten, not
    // stopped.
    if (OnCurrentDevice()) {
        AudioDevice& device = AudioSystem::device();
        device.Stop(voice_);
        for (const OneShot& shot : oneShots_) device.Stop(shot.voice);
    }
    voice_ = {};
    oneShots_.clear();
}

bool AudioSource::isPlaying() const {
    if (!voice_ || !OnCurrentDevice()) return false;
    Sync();
    return AudioSystem::device().IsPlaying(voice_);
}

float AudioSource::time() const {
    if (!isPlaying()) return 0.0f;
    return static_cast<float>(AudioSystem::device().Position(voice_));
}

float AudioSource::effectiveGain() const {
    if (!isPlaying()) return 0.0f;
    return AudioSystem::device().EffectiveGain(voice_);
}

void AudioSource::PlayOneShot(const AudioClipPtr& oneShot, float volumeScale) {
    if (!oneShot || !isActiveAndEnabled()) return;
    AdoptCurrentDevice();
    // Ended one-shots are dropped here, so the list does not grow with every sound fired.
    PruneOneShots();
    const VoiceSettings settings = Settings(volumeScale, false);
    if (VoiceId id = AudioSystem::device().Play(oneShot, settings))
        oneShots_.push_back({id, volumeScale, settings});
}

void AudioSource::PruneOneShots() {
    AudioDevice& device = AudioSystem::device();
    std::erase_if(oneShots_, [&](const OneShot& shot) { return !device.IsPlaying(shot.voice); });
}

void AudioSource::Sync() const {
    if (!OnCurrentDevice()) return;
    AudioDevice& device = AudioSystem::device();
    if (voice_) {
        const VoiceSettings wanted = Settings(1.0f, loop);
        if (wanted != applied_) device.Change(voice_, applied_ = wanted);
    }
    for (OneShot& shot : oneShots_) {
        const VoiceSettings wanted = Settings(shot.volumeScale, false);
        if (wanted != shot.applied) device.Change(shot.voice, shot.applied = wanted);
    }
}

void AudioSource::SyncAll() {
    for (AudioSource* source : Registry()) source->Sync();
}

void AudioSource::OnEnable() {
    Register();
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    StopVoices();
    Unregister();
}

void AudioSource::Register() {
    if (registryIndex_ >= 0) return;
    registryIndex_ = static_cast<int>(Registry().size());
    Registry().push_back(this);
}

void AudioSource::Unregister() {
    if (registryIndex_ < 0) return;
    auto& registry = Registry();
    // Swap-remove keeps it O(1); the moved source learns its new place.
    registry[registryIndex_] = registry.back();
    // With three sources, removing index 0 moves the third there and sets its index to 0. When
    // this source is itself the last, the line rewrites its own index, so the reset to -1 must
    // come afterwards.
    registry[registryIndex_]->registryIndex_ = registryIndex_;
    registry.pop_back();
    registryIndex_ = -1;
}

}  // namespace ft
