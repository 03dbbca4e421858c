#pragma once
// Shared pieces of the audio tests: a World with one sounding object, clips of exact length, and a
// silent device that reports how many voices are sounding.
#include <gtest/gtest.h>

#include <memory>

#include "platform/audio/audio_listener.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/audio/audio_system.hpp"
#include "platform/audio/silent_audio_device.hpp"
#include "platform/core/time.hpp"
#include "platform/core/world.hpp"

namespace ft::testing {

// A clip of exactly `seconds` at 8000 Hz, filled with a square wave.
inline AudioClipPtr ClipOf(double seconds) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = "test_clip";
    clip->sampleRate = 8000;
    clip->samples.resize(static_cast<size_t>(seconds * 8000));
    for (size_t i = 0; i < clip->samples.size(); ++i) clip->samples[i] = (i / 20) % 2 ? 8000 : -8000;
    return clip;
}

// Keeps the silent timing and counts the voices still sounding.
class CountingDevice : public SilentAudioDevice {
public:
    VoiceId Play(const AudioClipPtr& clip, const VoiceSettings& settings) override {
        VoiceId id = SilentAudioDevice::Play(clip, settings);
        if (id) started.push_back(id);
        return id;
    }
    int sounding() {
        int n = 0;
        for (VoiceId id : started) n += IsPlaying(id);
        return n;
    }
    std::vector<VoiceId> started;
};

// A fresh World with the silent device, master volume 1 and no pause, restored afterwards.
class AudioFixture : public ::testing::Test {
protected:
    void SetUp() override {
        AudioSystem::Shutdown();
        AudioSystem::Pause(false);
        AudioListener::SetVolume(1.0f);
        object = world.CreateObject("speaker");
        source = object->AddComponent<AudioSource>();
        source->clip = ClipOf(1.0);
    }
    void TearDown() override {
        AudioSystem::Pause(false);
        AudioListener::SetVolume(1.0f);
        AudioSystem::Shutdown();
    }
    // Installs a counting device in place of the hardware one.
    CountingDevice& UseCountingDevice() {
        auto device = std::make_unique<CountingDevice>();
        CountingDevice* raw = device.get();
        AudioSystem::Init(true, [&device] { return std::move(device); });
        return *raw;
    }
    // Real seconds in frames of 1/8 s, exact in binary, so "exactly" can be asserted.
    void Advance(double seconds) {
        for (double t = 0; t < seconds; t += kFrame) world.Frame(static_cast<float>(kFrame));
    }
    static constexpr double kFrame = 0.125;

    World world;
    GameObject* object = nullptr;
    AudioSource* source = nullptr;
};

}  // namespace ft::testing
