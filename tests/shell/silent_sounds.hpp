#pragma once
// Sounds for tests: silent clips that keep a source playing for a known time.
#include <memory>

#include "platform/audio/audio_source.hpp"
#include "platform/core/world.hpp"

namespace ft::testing {

// A silent clip that keeps a source playing for the given seconds.
inline AudioClipPtr SilentClip(float seconds) {
    auto clip = std::make_shared<AudioClip>();
    clip->sampleRate = 1000;
    clip->samples.assign(static_cast<size_t>(seconds * 1000.0f), 0);
    return clip;
}

inline AudioSource* SoundOn(GameObject* parent, const char* name, float seconds) {
    auto* source = NewObject(name, parent->transform())->AddComponent<AudioSource>();
    source->clip = SilentClip(seconds);
    return source;
}

}  // namespace ft::testing
