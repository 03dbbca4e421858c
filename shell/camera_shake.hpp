#pragma once
// Shakes the camera it sits on after a shot, a shatter or a hit, with a strength that falls to nothing.
// It counts game time, so a run replayed with the same seed shakes the same way. The pose the scene
// gives the camera stays the scene's: each frame the shake is taken back out before anything else
// moves the camera, and put on again last. It must therefore be added after every component that poses
// the camera in LateUpdate. Reduced motion turns it off.
#include <array>

#include "platform/core/component.hpp"
#include "platform/core/math.hpp"

namespace ft {

enum class Blow { Shot, Shatter, Hit };

class CameraShake : public Behaviour {
public:
    static inline Ref<CameraShake> instance;

    float seconds = 0.4f;
    float frequency = 17;                                  // shakes per second
    std::array<float, 3> amplitudes{0.06f, 0.14f, 0.22f};  // metres, by Blow

    // Shakes the scene's camera, when there is one; a weaker blow never cuts a stronger shake short.
    static void Shake(Blow blow);
    void Begin(float amplitude);
    bool shaking() const { return left_ > 0; }
    // How far the camera is moved off its pose this frame.
    Vec3 offset() const { return displaced_ ? written_ - rest_ : Vec3(0); }

protected:
    void Awake() override { instance = this; }
    void Update() override { Settle(); }
    void LateUpdate() override;
    void OnDisable() override { Settle(); }

private:
    // Puts the camera back on its pose, unless something else has posed it since the shake moved it.
    void Settle();
    Vec3 Wobble() const;

    float left_ = 0;
    float elapsed_ = 0;
    float amplitude_ = 0;
    bool displaced_ = false;
    Vec3 rest_{0};
    Vec3 written_{0};
};

}  // namespace ft
