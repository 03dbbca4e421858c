#include "dressing/rotate_obj_z.hpp"

#include "platform/core/time.hpp"
#include "platform/core/transform.hpp"

namespace ft {

void Rotate_OBJ_Z::Start() {
    angle = transform()->localEulerAngles();
}

void Rotate_OBJ_Z::Update() {
    // Per frame, not per second; paused, frozen or slowed time stands the object still.
    if (Time::timeScale != 1.0f) return;
    if (Left)
        angle.z += Value;
    else if (right)
        angle.z -= Value;
    else
        return;
    transform()->SetLocalEulerAngles(angle);
}

}  // namespace ft
