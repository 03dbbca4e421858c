#include "platform/render/shadow_view.hpp"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/camera.hpp"
#include "platform/render/render_queue.hpp"
#include "platform/render/render_settings.hpp"
#include "platform/render/shadow_governor.hpp"

namespace ft {

namespace {

struct Sphere {
    Vec3 centre;
    float radius;
};

// The sphere around the view's slice from the near plane to distance: a bounds that keeps its size
// as the camera turns, so the shadow's texels do not swim.
Sphere ViewSlice(const Camera& camera, float distance) {
    const Mat4 toWorld = glm::inverse(camera.viewMatrix());
    const float far = std::min(distance, camera.farClip);
    const float tanY = std::tan(glm::radians(camera.fieldOfView) * 0.5f);
    const float tanX = tanY * camera.aspect;
    // In view space the slice runs along -Z; its centre sits where near and far corners are equally far.
    const float diagonal2 = tanX * tanX + tanY * tanY;
    const float n = camera.nearClip;
    const float z = std::min(far, 0.5f * (n + far) * (1.0f + diagonal2));
    const Vec3 farCorner{tanX * far, tanY * far, -far};
    const Vec3 centre{0, 0, -z};
    const Vec3 nearCorner{tanX * n, tanY * n, -n};
    const float radius = std::max(glm::length(farCorner - centre), glm::length(nearCorner - centre));
    return {Vec3(toWorld * Vec4(centre, 1.0f)), radius};
}

}  // namespace

ShadowPlan PlanShadows(const ShadowSettings& settings, ShadowLevel level, size_t casters) {
    if (!settings.enabled || settings.mapSize <= 0) return {};
    const bool overBudget = casters > static_cast<size_t>(std::max(settings.casterBudget, 0));
    switch (level) {
        case ShadowLevel::Full:
            if (!overBudget) return {settings.mapSize, 0.0f, settings.distance};
            [[fallthrough]];
        case ShadowLevel::Reduced:
            return {settings.reducedMapSize, settings.reducedMinCaster, settings.reducedDistance};
        case ShadowLevel::Near:
            return {settings.reducedMapSize, settings.nearMinCaster, settings.nearDistance};
        default:
            return {};
    }
}

Mat4 FitShadowView(const Camera& camera, Vec3 lightDirection, float distance, float reach, int mapSize) {
    const Sphere s = ViewSlice(camera, distance);
    const Vec3 dir = glm::normalize(lightDirection);
    const Vec3 up = std::abs(dir.y) > 0.99f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
    Mat4 view = glm::lookAt(Vec3(0.0f), dir, up);
    // Moving the box by whole texels only keeps still shadows still while the camera travels.
    const float texel = 2.0f * s.radius / static_cast<float>(std::max(mapSize, 1));
    Vec3 centre = Vec3(view * Vec4(s.centre, 1.0f));
    centre.x = std::floor(centre.x / texel) * texel;
    centre.y = std::floor(centre.y / texel) * texel;
    view = glm::translate(Mat4(1.0f), -centre) * view;
    const Mat4 projection = glm::ortho(-s.radius, s.radius, -s.radius, s.radius, -s.radius - reach, s.radius);
    return projection * view;
}

size_t GatherCasters(std::span<InstanceData> instances, Vec4 bound, const Mat4& shadow, float minDiameter) {
    // The box is orthographic: a world length maps to the clip length of each row's scale.
    const Vec3 rowScale{glm::length(Vec3(shadow[0][0], shadow[1][0], shadow[2][0])),
                        glm::length(Vec3(shadow[0][1], shadow[1][1], shadow[2][1])),
                        glm::length(Vec3(shadow[0][2], shadow[1][2], shadow[2][2]))};
    const auto casts = [&](const InstanceData& instance) {
        const Vec4 sphere = PlacedSphere(instance.model, bound);
        if (2.0f * sphere.w < minDiameter) return false;
        const Vec3 clip = Vec3(shadow * Vec4(Vec3(sphere), 1.0f));
        return glm::all(glm::lessThanEqual(glm::abs(clip), Vec3(1.0f) + rowScale * sphere.w));
    };
    return static_cast<size_t>(std::partition(instances.begin(), instances.end(), casts) - instances.begin());
}

ShadowPlan NearerShadows(const ShadowSettings& settings, ShadowPlan plan) {
    plan.distance *= 0.5f;
    if (plan.distance < settings.shortestDistance) return {};
    return plan;
}

}  // namespace ft
