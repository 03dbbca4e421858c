/*
 * Takes the pointer press of an update, if there is one, through the joystick, the interface and
 * the physics world in turn, then steers the joysticks whether or not anything was pressed.
 */
#include "app/press_router.hpp"

#include "platform/input/input.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/render/camera.hpp"
#include "platform/ui/joystick.hpp"
#include "platform/ui/ui_hit_test.hpp"

namespace ft {

PressRouter::PressRouter(World& world, std::function<Vec2()> screenSize)
    : world_(world), screenSize_(std::move(screenSize)) {}

void PressRouter::BeforeUpdate() {
    if (Input::GetPointerDown()) Route(Input::pointerPosition());
    Joystick::SteerAll();
}

bool PressRouter::Route(Vec2 point) {
    const Vec2 size = screenSize_();
    // On a 540 by 960 screen, point (0.5, 0.25) becomes pixel (270, 240).
    const Vec2 pixel = point * size;
    // The joystick is part of the interface, but anything that takes presses drawn over it wins.
    if (Joystick* joystick = Joystick::At(point, size)) {
        const Component* hit = HitTest(world_, pixel, size);
        // The answer here is final: a drag that TryBeginDrag refuses is not offered to the
        // interface or the world.
        if (!hit || hit->transform()->IsChildOf(joystick->transform()))
            return joystick->TryBeginDrag(point, size);
    }
    if (DispatchPress(world_, pixel, size)) return true;
    return PressWorld(point);
}

bool PressRouter::PressWorld(Vec2 point) {
    auto* physics = world_.GetSystem<PhysicsWorld>();
    const Camera* camera = Camera::main();
    if (!physics || !camera) return false;
    const ViewRay ray = camera->ScreenPointToRay(point);
    return physics->PressAt(ray.origin, ray.direction);
}

}  // namespace ft
