#include "platform/render/camera.hpp"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/transform.hpp"

namespace ft {

namespace {
// Few cameras exist; a plain list keeps the enabling order that main() depends on.
std::vector<Camera*>& Enabled() {
    static std::vector<Camera*> list;
    return list;
}

// Our view looks along +Z; GL's looks along -Z. Flipping Z maps one onto the other.
const Mat4 kFlipZ = glm::scale(Mat4(1.0f), Vec3(1.0f, 1.0f, -1.0f));
}  // namespace

Camera* Camera::main() {
    for (Camera* c : Enabled())
        if (c->CompareTag("MainCamera")) return c;
    return Enabled().empty() ? nullptr : Enabled().front();
}

const std::vector<Camera*>& Camera::allCameras() {
    return Enabled();
}

void Camera::OnEnable() {
    Enabled().push_back(this);
}
void Camera::OnDisable() {
    std::erase(Enabled(), this);
}

Mat4 Camera::viewMatrix() const {
    const Transform* t = transform();
    const Mat4 cameraToWorld = glm::translate(Mat4(1.0f), t->position()) * glm::mat4_cast(t->rotation());
    return kFlipZ * glm::inverse(cameraToWorld);
}

Mat4 Camera::projectionMatrix() const {
    const float a = aspect > 0.0f ? aspect : 1.0f;
    return glm::perspective(glm::radians(fieldOfView), a, nearClip, farClip);
}

ViewRay Camera::ScreenPointToRay(Vec2 point01) const {
    const float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
    const Vec3 local{(point01.x * 2.0f - 1.0f) * tanHalf * aspect, (1.0f - point01.y * 2.0f) * tanHalf, 1.0f};
    const Transform* t = transform();
    const Quat rotation = t->rotation();
    // local.z is 1, so local * nearClip lies on the near plane.
    return {t->position() + rotation * (local * nearClip), glm::normalize(rotation * local)};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    const Transform* t = transform();
    const Vec3 local = glm::inverse(t->rotation()) * (world - t->position());
    const float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
    if (std::abs(local.z) < 1e-6f) return {0.5f, 0.5f, local.z};
    const float x = local.x / (local.z * tanHalf * aspect);
    const float y = local.y / (local.z * tanHalf);
    return {(x + 1.0f) * 0.5f, (1.0f - y) * 0.5f, local.z};
}

}  // namespace ft
