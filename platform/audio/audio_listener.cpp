/*
 * Keeps one process-wide master volume and hands each new value to the audio device.
 */
#include "platform/audio/audio_listener.hpp"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_system.hpp"

namespace ft {
namespace {

float gVolume = 1.0f;

}  // namespace

void AudioListener::SetVolume(float volume) {
    // NaN is tested first because std::clamp would pass it through; 1.5 becomes 1.
    gVolume = std::isnan(volume) ? 1.0f : std::clamp(volume, 0.0f, 1.0f);
    AudioSystem::device().SetMasterGain(gVolume);
}

float AudioListener::volume() {
    return gVolume;
}

}  // namespace ft
