#pragma once
// On every jumper that can break glass: a landing on a panel slows the jumper down and, past the
// panel's thresholds, breaks it and takes the jumper out of the crossing.
#include "glassbridge/break_glass.hpp"
#include "platform/core/component.hpp"
#include "platform/core/math.hpp"
#include "platform/physics/rigidbody.hpp"

namespace ft {

class GlassBreaker : public Behaviour {
public:
    Vec3 vel{0.0f};
    Ref<BreakGlass> g;

    void OnCollisionEnter(const Collision& collision) override;

protected:
    void Awake() override;
    void FixedUpdate() override;

private:
    void StopJumper();

    Ref<Rigidbody> body_;
};

}  // namespace ft
