/*
 * Declares the runner's movement component, whose input type selects which of three sources may
 * move it.
 */
#pragma once
// Moves the player's runner by the on-screen joystick's two axes through its character controller.
#include "platform/core/component.hpp"
#include "platform/core/math.hpp"
#include "platform/ui/joystick.hpp"

namespace ft {

class CharacterController;

// GetAxis polls, BindAxes receives callbacks, and Broadcasting accepts only calls to
// GetPlayerAxes.
enum class AxesInputType { GetAxis = 0, BindAxes = 1, Broadcasting = 2 };

class FirstPersonExample : public Behaviour {
public:
    static constexpr float kGroundSpeed = 7.0f;
    static constexpr float kFallSpeed = -10.0f;

    AxesInputType axesInputType = AxesInputType::GetAxis;
    // True exactly while handler_ holds a live registration; changing it elsewhere would leak or
    // repeat one.
    bool binded = false;
    Ref<Transform> myTransform;
    Ref<Transform> cameraTransform;
    Ref<CharacterController> controller;
    // Accumulated camera pitch in degrees, between -60 and 60.
    float rotation = 0;
    Vec3 moveDirection{0.0f};
    Ref<GameObject> Joystic_Obj;

    void GetPlayerAxes(float x, float y, TouchPhase phase);
    void BindPlayerAxes(float x, float y, TouchPhase phase);
    void PlayerRotation(float horizontal, float vertical);

protected:
    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    void MoveBy(float h, float v);
    AxesHandlerId handler_ = 0;
};

}  // namespace ft
