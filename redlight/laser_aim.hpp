#pragma once
// Points the doll's eye beams at the runner they watch. Fixed to the head, they would sweep off to the
// side of the field while the head turns and then pass beside the runner.
#include <array>
#include <cstddef>

#include "platform/core/component.hpp"
#include "platform/core/transform.hpp"

namespace ft {

class LaserAim : public Behaviour {
public:
    Ref<Transform> target;      // the runner watched
    float targetHeight = 1.0f;  // where on the runner the beams meet: its chest

protected:
    void Start() override;
    void LateUpdate() override;

private:
    // Each beam's starting point, one of the doll's two eyes, as it was built: in this object's space.
    // Held in place, since the beams first show in the middle of a level, where nothing allocates.
    std::array<Vec3, 2> eyes_{};
    size_t eyeCount_ = 0;
};

}  // namespace ft
