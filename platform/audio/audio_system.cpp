/*
 * Holds the single audio device and swaps it as a whole. Init, Shutdown and the first use of
 * device() all go through Adopt, which replaces the device, raises the epoch and carries over the
 * listener volume and pause state. Sources compare that epoch with their own to notice that their
 * voices are gone.
 */
#include "platform/audio/audio_system.hpp"

#include "platform/audio/audio_listener.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/audio/openal_device.hpp"
#include "platform/audio/silent_audio_device.hpp"
#include "platform/core/log.hpp"

namespace ft {
namespace {

struct State {
    std::unique_ptr<AudioDevice> device;
    bool hardware = false;
    bool paused = false;
    uint32_t epoch = 1;
};

State& state() {
    static State s;
    return s;
}

// Every device starts from the listener's volume and the app's pause state.
void Adopt(std::unique_ptr<AudioDevice> device, bool hardware) {
    State& s = state();
    s.device = std::move(device);
    s.hardware = hardware;
    ++s.epoch;
    s.device->SetMasterGain(AudioListener::volume());
    s.device->SetPaused(s.paused);
}

}  // namespace

void AudioSystem::Init(bool allowHardware) {
    Init(allowHardware, OpenOpenALDevice);
}

void AudioSystem::Init(bool allowHardware, const DeviceOpener& opener) {
    std::unique_ptr<AudioDevice> opened = allowHardware && opener ? opener() : nullptr;
    if (opened) {
        Log::Info("audio: playing through " + std::string(opened->name()));
        Adopt(std::move(opened), true);
        return;
    }
    if (allowHardware) Log::Warning("audio: no output device could be opened; the game runs without sound");
    Adopt(std::make_unique<SilentAudioDevice>(), false);
}

void AudioSystem::Shutdown() {
    Adopt(std::make_unique<SilentAudioDevice>(), false);
}

void AudioSystem::Pause(bool paused) {
    State& s = state();
    // Stored before device() runs: if that call has to create the silent device, Adopt already
    // gives it the new state.
    s.paused = paused;
    device().SetPaused(paused);
}

bool AudioSystem::paused() {
    return state().paused;
}

void AudioSystem::Update() {
    AudioSource::SyncAll();
}

AudioDevice& AudioSystem::device() {
    State& s = state();
    if (!s.device) Adopt(std::make_unique<SilentAudioDevice>(), false);
    return *s.device;
}

bool AudioSystem::usingHardware() {
    return state().hardware;
}

uint32_t AudioSystem::deviceEpoch() {
    // A device created on demand raises the epoch, so it must exist before the number is read;
    // otherwise the first caller would get 1 while its voices belong to epoch 2.
    device();
    return state().epoch;
}

}  // namespace ft
