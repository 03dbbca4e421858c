#pragma once
// Where the sun's shadow map looks: an orthographic box along the light that holds the part of the
// camera's view nearer than the shadow distance, plus the casters between it and the sun.
#include <cstddef>
#include <span>

#include "platform/core/math.hpp"

namespace ft {

class Camera;
struct InstanceData;
struct ShadowSettings;
enum class ShadowLevel;

// How this frame's shadow is drawn: mapSize 0 means no shadow.
struct ShadowPlan {
    int mapSize = 0;
    float minCaster = 0.0f;  // casters less than this many metres across are left out
    float distance = 0.0f;   // metres of the view the map covers
};

// The plan of a level for the number of instances found in the shadow's box at the full distance.
ShadowPlan PlanShadows(const ShadowSettings& settings, ShadowLevel level, size_t casters);
// The plan when a reduced map still holds more casters than the budget: half the distance, or no
// shadow once that would be shorter than the shortest distance worth one.
ShadowPlan NearerShadows(const ShadowSettings& settings, ShadowPlan plan);

// World to the shadow map's clip space.
// distance and reach are in the scene's units: the view's depth covered, and how far toward the sun
// beyond it casters still throw their shadow into it.
Mat4 FitShadowView(const Camera& camera, Vec3 lightDirection, float distance, float reach, int mapSize);

// Moves the instances of a batch whose mesh (bounding sphere bound, in its own space) reaches into the
// shadow box and is at least minDiameter across to the front of instances, and returns how many they
// are: the shadow pass draws that prefix only, so a crowd far down the field costs it nothing.
size_t GatherCasters(std::span<InstanceData> instances, Vec4 bound, const Mat4& shadow, float minDiameter);

}  // namespace ft
