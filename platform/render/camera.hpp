#pragma once
// A perspective view from its object's transform, looking along the object's forward (+Z) with +Y up.
// Screen points are 0..1 from the top-left corner of the view.
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/math.hpp"
#include "platform/render/view_ray.hpp"

namespace ft {

class Camera : public Component {
public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1.0f};  // shown where no sky is set
    // Width over height of the view; the renderer keeps it equal to the window's each frame.
    float aspect = 9.0f / 16.0f;

    // The first enabled camera tagged "MainCamera", else the first enabled camera, else nullptr.
    static Camera* main();
    // Every enabled camera on an active object, in the order they were enabled.
    static const std::vector<Camera*>& allCameras();

    // The ray from the near plane through a screen point (0..1, top-left origin).
    ViewRay ScreenPointToRay(Vec2 point01) const;
    // x, y: the screen point (0..1, top-left origin) of a world position; z: its distance in front
    // of the camera along the view direction (negative behind it).
    Vec3 WorldToScreenPoint(Vec3 world) const;

    // World to view space in GL's convention (looking down -Z), without the object's scale.
    Mat4 viewMatrix() const;
    // View to clip space for the current aspect.
    Mat4 projectionMatrix() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace ft
