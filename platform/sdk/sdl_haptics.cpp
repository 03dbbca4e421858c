/*
 * Opens the first haptic device that can rumble when the object is built, plays one fixed rumble
 * on it for each request, and releases it at destruction. Finding no such device is not an error:
 * the object is still built and takes requests.
 */
#include "platform/sdk/sdl_haptics.hpp"

#include <SDL.h>

#include "platform/core/log.hpp"

namespace ft {
namespace {

class SdlHaptics : public Haptics {
public:
    SdlHaptics() {
        if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) return;
        subsystem_ = true;
        OpenFirstRumble();
    }
    ~SdlHaptics() override {
        // The device closes before its subsystem quits, and each step runs only if its counterpart
        // at construction succeeded.
        if (device_) SDL_HapticClose(device_);
        if (subsystem_) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
    }
    SdlHaptics(const SdlHaptics&) = delete;
    SdlHaptics& operator=(const SdlHaptics&) = delete;

    void Vibrate() override {
        // A rumble that fails on an open device falls through to the same notice.
        if (device_ && SDL_HapticRumblePlay(device_, kVibrateStrength, kVibrateMilliseconds) == 0) return;
        // Said once: the game asks for a vibration every frame while the tap power is high.
        if (warned_) return;
        warned_ = true;
        Log::Info("vibration: no haptic device; vibrate is a no-op");
    }

private:
    void OpenFirstRumble() {
        // Stops at the first device kept; one that opens but cannot rumble is closed again.
        for (int i = 0; i < SDL_NumHaptics() && !device_; ++i) {
            SDL_Haptic* haptic = SDL_HapticOpen(i);
            if (!haptic) continue;
            if (SDL_HapticRumbleSupported(haptic) == SDL_TRUE && SDL_HapticRumbleInit(haptic) == 0) {
                device_ = haptic;
            } else {
                SDL_HapticClose(haptic);
            }
        }
    }

    SDL_Haptic* device_ = nullptr;
    bool subsystem_ = false;
    bool warned_ = false;
};

}  // namespace

std::unique_ptr<Haptics> MakeSdlHaptics() {
    return std::make_unique<SdlHaptics>();
}

}  // namespace ft
