/*
 * Shows the needle at a point and hides it again after showSeconds. One timer, shownFor_, drives
 * this: negative means idle, zero or more is the time shown so far. Update advances it and returns
 * it to -1 at the end.
 */
#include "cookie/tap_needle.hpp"

#include "platform/core/game_object.hpp"
#include "platform/core/time.hpp"
#include "platform/input/input.hpp"
#include "platform/physics/physics.hpp"
#include "platform/render/camera.hpp"

namespace ft {

void Tap_Needle::ShowAtPointer() {
    const Camera* camera = Camera::main();
    if (!camera) return;
    const ViewRay ray = camera->ScreenPointToRay(Input::pointerPosition());
    RaycastHit hit;
    // A ray that hits nothing leaves the needle and its timer as they were.
    if (Physics::Raycast(ray.origin, ray.direction, hit)) ShowAt(hit.point);
}

void Tap_Needle::ShowAt(Vec3 point) {
    if (!Needle_Obj) return;
    Needle_Obj->transform()->SetPosition(point);
    Needle_Obj->SetActive(true);
    // Restarts the time, so a second press during the display extends it.
    shownFor_ = 0;
}

void Tap_Needle::Update() {
    if (shownFor_ < 0) return;
    shownFor_ += Time::deltaTime;
    if (shownFor_ < showSeconds) return;
    shownFor_ = -1;
    if (Needle_Obj) Needle_Obj->SetActive(false);
}

}  // namespace ft
