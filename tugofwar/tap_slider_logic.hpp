#pragma once
// The power slider of the match: taps push the power up, ticks every 0.1 s let it sink, move the
// target marker between bounds drawn afresh at each turn, and move the rope assembly along its local
// z axis by the step the power band selects.
#include <array>

#include "platform/core/component.hpp"
#include "platform/core/object.hpp"

namespace ft {

class GameObject;
class Image;
class Slider;

class Tap_Slider_Logic : public Behaviour {
public:
    static constexpr float kTickSeconds = 0.1f;
    static constexpr float kTapPower = 5;

    Ref<Slider> Tap_To_Move;
    Ref<Slider> Green_Target;
    bool target_UP = false;
    int Max_UP = 0;
    int Max_Down = 0;
    int Temp_MoveSpeed = 1;
    bool IS_TAP = false;
    Ref<Image> Slider_Img;
    Ref<GameObject> Rope_Object;
    bool tapCall = false;
    float moveVal = 0;
    float disableWait = 0.5f;
    float disableTime = 0;
    // The power band edges of the rope step, from the top: at or above [0] moveVal + 1, at or above [1]
    // moveVal, at or above [2] -moveVal, above [3] moveVal + 2, else -moveVal.
    std::array<float, 4> powerBands{95, 85, 80, 70};

    void BT_TAP_TAP_Slider();
    void Set_Target_SliderMoveSpeed();
    // The rope step of one tick: the new local z from z at power v.
    float StepFrom(float z, float v) const;

protected:
    void Start() override;
    void Update() override;

private:
    Co Wait_For_Target_Changes();
    void Tick();
    void MoveMarker();
    void Sink();
    void StepRope();
    void DrawBounds();
};

}  // namespace ft
