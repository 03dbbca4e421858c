#pragma once
// A directional light shining along its object's forward (+Z); the scene is lit by the first one.
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/math.hpp"

namespace ft {

class Light : public Component {
public:
    Color color = Color::White();
    float intensity = 1.0f;

    // The direction the light travels, unit length (its object's forward).
    Vec3 direction() const;
    // The first enabled light on an active object, or nullptr (then only the ambient colour lights).
    static Light* main();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace ft
