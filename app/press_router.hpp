#pragma once
// Gives each pointer press of the frame to whoever it lands on: the on-screen joystick, then the
// interface, then the 3D world through a ray from the main camera.
#include <functional>

#include "platform/core/math.hpp"
#include "platform/core/world.hpp"

namespace ft {

class PressRouter : public WorldSystem {
public:
    // screenSize gives the drawable size in pixels, read at each press (it changes on resize).
    PressRouter(World& world, std::function<Vec2()> screenSize);
    void BeforeUpdate() override;
    // Routes one press at point (0..1 from the top left) now; true if something took it.
    bool Route(Vec2 point);

private:
    bool PressWorld(Vec2 point);

    World& world_;
    std::function<Vec2()> screenSize_;
};

}  // namespace ft
