#pragma once
// Keeps the camera behind and above a target, easing after it; a target that falls is watched from
// the bridge rather than followed into the drop. Sideways the camera stays over the bridge's middle,
// so both panels of the row ahead stay in a narrow, upright view whichever panel the target is on.
#include "platform/core/component.hpp"
#include "platform/core/transform.hpp"

namespace ft {

class CameraFollow : public Behaviour {
public:
    Ref<Transform> target;
    Vec3 offset{0, 3.4f, -5.5f};
    float lowestY = -2.5f;   // the lowest target height followed
    float middleX = 0.0f;    // the camera's own x, whatever the target's
    float sharpness = 6.0f;  // how fast it closes in, per second

    // Jumps to the resting place at once (the scene's first frame).
    void Snap();

protected:
    void Start() override { Snap(); }
    void LateUpdate() override;

private:
    Vec3 Goal() const;
};

}  // namespace ft
