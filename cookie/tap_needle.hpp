#pragma once
// The needle the player carves with: shown for a moment where a press met a piece of the cookie.
#include "platform/core/component.hpp"
#include "platform/core/math.hpp"

namespace ft {

class Tap_Needle : public Behaviour {
public:
    static inline Ref<Tap_Needle> instance;
    float showSeconds = 0.3f;
    Ref<GameObject> Needle_Obj;  // the needle's model, its tip at its object's origin

    // Puts the needle's tip where the camera ray through the pointer meets the world.
    void ShowAtPointer();
    void ShowAt(Vec3 point);

protected:
    void Awake() override { instance = this; }
    void Update() override;

private:
    float shownFor_ = -1;
};

}  // namespace ft
