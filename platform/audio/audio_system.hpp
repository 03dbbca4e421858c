#pragma once
// Chooses and owns the audio device for the program's life. Until Init (and after Shutdown) every
// source plays on a silent device that keeps the same timing, so tests need no set-up.
#include <functional>
#include <memory>

#include "platform/audio/audio_device.hpp"

namespace ft {

class AudioSystem {
public:
    // Returns the opened device or nullptr when the platform has none.
    using DeviceOpener = std::function<std::unique_ptr<AudioDevice>()>;

    // Opens the hardware device when allowed (never with --headless); falls back to the silent device
    // when it cannot be opened. Voices started before are dropped.
    static void Init(bool allowHardware);
    static void Init(bool allowHardware, const DeviceOpener& opener);
    // Closes the device; sources go back to the silent device.
    static void Shutdown();
    // The app going to the background (true) or coming back (false): every voice holds its place.
    static void Pause(bool paused);
    static bool paused();
    // Pushes changes of volume, pitch and loop made on playing sources to the device; once per frame.
    static void Update();

    // The device in use: the opened one, or the silent one.
    static AudioDevice& device();
    // True when the device in use is a hardware one opened by Init.
    static bool usingHardware();
    // Grows each time the device changes, so voices of an earlier device are known to be gone.
    static uint32_t deviceEpoch();
};

}  // namespace ft
