#pragma once
// The settings pop-up's two switches for players who cannot rely on colour or sound: captions for
// sounds that carry a rule, and reduced motion. Stored like the sound and vibration switches.
#include <string_view>

#include "platform/core/component.hpp"
#include "platform/ui/text.hpp"

namespace ft {

enum class CaptionMode { Never, Always, WithSoundOff };

// The stored switches, read at the moment a cue needs them.
CaptionMode StoredCaptionMode();
bool CaptionsShown();  // Always, or WithSoundOff while the sound switch is off
bool ReducedMotion();  // no flashes, no shaking, no pulsing

class Access_Settings_Manager : public Behaviour {
public:
    static constexpr float kCaptionsAlways = 1.0f;
    static constexpr float kCaptionsNever = 0.0f;
    static constexpr float kCaptionsWithSoundOff = 2.0f;

    Ref<Text> Captions_TXT;  // the captions switch's label
    Ref<Text> Motion_TXT;    // the reduced-motion switch's label

    void CheckAccess();
    // "CAPTIONS" steps with sound off -> always -> never -> with sound off; "MOTION" flips reduced motion.
    void Access_ON_Off(std::string_view str);

protected:
    void Start() override;
};

}  // namespace ft
