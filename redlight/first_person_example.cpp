/*
 * Turns joystick axes into movement of a character controller. Depending on the input type, the
 * axes are polled every fixed step, arrive through a registered handler, or are passed in by an
 * outside call. All three routes end in the same move routine, which does nothing without a
 * controller.
 */
#include "redlight/first_person_example.hpp"

#include <algorithm>

#include "platform/core/game_object.hpp"
#include "platform/core/time.hpp"
#include "platform/physics/character_controller.hpp"
#include "platform/render/camera.hpp"

namespace ft {

void FirstPersonExample::Awake() {
    myTransform = transform();
    if (Camera* camera = Camera::main()) cameraTransform = camera->transform();
    controller = GetComponent<CharacterController>();
}

void FirstPersonExample::Start() {
    // A camera riding on the runner is enabled only after the runner itself woke.
    if (!cameraTransform)
        if (Camera* camera = Camera::main()) cameraTransform = camera->transform();
}

void FirstPersonExample::FixedUpdate() {
    // While the joystick is hidden, neither polling nor a change of binding takes place.
    if (!Joystic_Obj || !Joystic_Obj->activeInHierarchy()) return;
    if (axesInputType == AxesInputType::BindAxes) {
        if (!binded) {
            handler_ = Joystick::RegisterAxesHandler(
                "Joystick", [this](float x, float y, TouchPhase phase) { BindPlayerAxes(x, y, phase); },
                this);
            binded = true;
        }
        return;
    }
    // After a switch away from binding, this step only unregisters; polling can start on the next
    // one.
    if (binded) {
        Joystick::UnregisterAxesHandler(handler_);
        binded = false;
        return;
    }
    if (axesInputType == AxesInputType::GetAxis)
        MoveBy(Joystick::GetAxis("Joystick", 0), Joystick::GetAxis("Joystick", 1));
}

void FirstPersonExample::OnDestroy() {
    // The handler captures this object, so it must not stay registered once the object is gone.
    if (binded) Joystick::UnregisterAxesHandler(handler_);
}

void FirstPersonExample::GetPlayerAxes(float x, float y, TouchPhase) {
    if (axesInputType == AxesInputType::Broadcasting) MoveBy(x, y);
}

void FirstPersonExample::BindPlayerAxes(float x, float y, TouchPhase) {
    MoveBy(x, y);
}

void FirstPersonExample::MoveBy(float h, float v) {
    if (!controller) return;
    const bool grounded = controller->isGrounded();
    moveDirection = myTransform->forward() * v + myTransform->right() * h;
    moveDirection.y = kFallSpeed;
    // The scale covers the fall as well: full forward on the ground gives 7 ahead and 70 down per
    // second, against 1 and 10 in the air.
    if (grounded) moveDirection *= kGroundSpeed;
    controller->Move(moveDirection * Time::fixedDeltaTime);
}

void FirstPersonExample::PlayerRotation(float horizontal, float vertical) {
    myTransform->SetRotation(myTransform->rotation() * EulerToQuat({0, horizontal * 12.0f, 0}));
    // Twelve degrees per unit of input, kept within 60 either way: 55 plus an input of 1 gives 67,
    // held at 60.
    rotation = std::clamp(rotation + vertical * 12.0f, -60.0f, 60.0f);
    if (cameraTransform) {
        const Vec3 current = cameraTransform->localEulerAngles();
        cameraTransform->SetLocalEulerAngles({-rotation, current.y, 0});
    }
}

}  // namespace ft
