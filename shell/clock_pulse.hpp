#pragma once
// A frame around the timer that pulses through a level's last seconds, so the warning does not rest
// on the timer's colour alone; with reduced motion it stands still.
#include "platform/core/component.hpp"
#include "platform/ui/image.hpp"

namespace ft {

class LevelFrame;

class ClockPulse : public Behaviour {
public:
    static constexpr float kPulsesPerSecond = 2.0f;
    static constexpr float kLowAlpha = 0.25f;

    Ref<LevelFrame> clock;
    Ref<Image> Pulse_Img;  // hidden until the last seconds

protected:
    void Update() override;

private:
    bool shown_ = false;
    bool still_ = false;
    float phase_ = 0;
};

}  // namespace ft
