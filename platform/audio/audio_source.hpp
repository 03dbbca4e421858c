#pragma once
// A component that plays clips: one main clip (Play/Stop/isPlaying) plus overlapping one-shots.
// Whatever it plays stops when its object is deactivated or destroyed, or the component disabled.
#include <vector>

#include "platform/audio/audio_clip.hpp"
#include "platform/audio/audio_device.hpp"
#include "platform/core/component.hpp"

namespace ft {

class AudioSource : public Component {
public:
    AudioClipPtr clip;
    float volume = 1.0f;  // 0..1, times the master volume
    float pitch = 1.0f;   // speed; a clip lasts length() / pitch seconds
    bool loop = false;
    bool playOnAwake = false;  // plays the clip each time the component becomes active

    ~AudioSource() override;

    // Plays the clip from its start, restarting it when it already plays; one-shots go on.
    // Does nothing without a clip or while the object is inactive.
    void Play();
    // Stops the clip and every one-shot of this source.
    void Stop();
    // True while the main clip sounds (one-shots do not count).
    bool isPlaying() const;
    // Plays a clip once over whatever else plays, at volume x volumeScale; Play and the main clip go on.
    void PlayOneShot(const AudioClipPtr& oneShot, float volumeScale = 1.0f);
    // Seconds into the main clip; 0 when it is not playing.
    float time() const;
    // The gain the main clip is output with (volume x master volume); 0 when it is not playing.
    float effectiveGain() const;

    // Applies changed fields of every playing source to the device (AudioSystem::Update calls it).
    static void SyncAll();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct OneShot {
        VoiceId voice;
        float volumeScale = 1.0f;
        VoiceSettings applied;
    };
    VoiceSettings Settings(float volumeScale, bool loops) const;
    bool OnCurrentDevice() const;
    void AdoptCurrentDevice();
    // Fields may change while a clip plays; queries catch the device up first.
    void Sync() const;
    void StopVoices();
    void PruneOneShots();
    void Register();
    void Unregister();

    VoiceId voice_;
    mutable VoiceSettings applied_;  // what the device was last told
    mutable std::vector<OneShot> oneShots_;
    uint32_t epoch_ = 0;      // AudioSystem::deviceEpoch() the voices belong to
    int registryIndex_ = -1;  // position among the live sources, -1 while disabled
};

}  // namespace ft
