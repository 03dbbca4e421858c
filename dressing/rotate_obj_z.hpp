#pragma once
// Spins its object about its own z axis by a fixed angle every frame while time runs at normal speed.
#include "platform/core/component.hpp"
#include "platform/core/math.hpp"

namespace ft {

class Rotate_OBJ_Z : public Behaviour {
public:
    bool Left = true;    // towards increasing z angle; wins over right
    bool right = false;  // towards decreasing z angle
    float Value = 4;     // degrees per frame
    Vec3 angle{0.0f};    // the local Euler angles written back every frame

protected:
    void Start() override;
    void Update() override;
};

}  // namespace ft
