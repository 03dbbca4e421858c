#pragma once
// A world with a small rig (a root and one bone below it) and a way to run it for a while.
#include <memory>

#include "platform/anim/animation_clip.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/time.hpp"
#include "platform/core/world.hpp"

namespace ft::animtest {

inline constexpr float kFrame = 0.02f;

inline void RunFor(World& world, float seconds, float frame = kFrame) {
    for (float t = 0; t < seconds - 1e-4f; t += frame) world.Frame(frame);
}

// Pitch of the bone's local rotation about X, in degrees.
inline float PitchOf(const Transform* bone) {
    const Vec3 down = bone->localRotation * Vec3(0, -1, 0);
    return glm::degrees(std::atan2(-down.z, -down.y));
}

// "Arm" swings from 0 to 90 degrees of pitch over one second.
inline ClipPtr SwingClip(std::string name, bool loop, float length = 1.0f) {
    auto clip = std::make_shared<AnimationClip>(std::move(name), length, loop);
    clip->AddEulerKey("Arm", 0, {0, 0, 0});
    clip->AddEulerKey("Arm", length, {90, 0, 0});
    return clip;
}

// "Arm" held at a fixed pitch.
inline ClipPtr HoldClip(std::string name, float pitch) {
    auto clip = std::make_shared<AnimationClip>(std::move(name), 1.0f, true);
    clip->AddEulerKey("Arm", 0, {pitch, 0, 0});
    return clip;
}

struct Rig {
    GameObject* root;
    Transform* arm;
};

// The bone sits two levels below the root, as bones do below a model.
inline Rig MakeRig(World& world) {
    GameObject* root = world.CreateObject("Model");
    GameObject* body = world.CreateObject("Body", root->transform());
    GameObject* arm = world.CreateObject("Arm", body->transform());
    return {root, arm->transform()};
}

}  // namespace ft::animtest
