#pragma once
// The bones below an animated object that its clips move, found by name once and remembered with
// their rest pose, so that posing a frame touches only those transforms and looks nothing up.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/anim/animation_clip.hpp"
#include "platform/core/object.hpp"
#include "platform/core/object_pool.hpp"

namespace ft {

class Transform;

class PoseBinding {
public:
    // Resolves the clip's bones at or below root (active objects first); returns the clip's slot.
    int Bind(Transform* root, const AnimationClip& clip);
    // Forgets every bone and clip, e.g. after the rig below the root was rebuilt.
    void Clear();
    // Puts every bound bone back into the pose it had when it was first bound.
    void ResetToRest();
    // Poses the clip at localTime alone: the bones it moves take its pose, every other bound bone
    // its rest pose (ResetToRest then Apply at weight 1, without writing a bone twice).
    void Replace(int slot, const AnimationClip& clip, float localTime);
    // Blends the clip's pose at localTime over the current pose with weight 0..1 (1 replaces it).
    void Apply(int slot, const AnimationClip& clip, float localTime, float weight);
    int boneCount() const { return static_cast<int>(bones_.size()); }
    // How many of the clip's bones were found below the root.
    int boundBoneCount(int slot) const;

private:
    // What posing reads of a bone, side by side: where it is (null once destroyed) and its rest pose.
    struct Bone {
        Transform* transform;
        Quat restRotation;
        Vec3 restPosition;
    };
    struct ClipSlot {
        const AnimationClip* clip;
        PoolVector<int> boneOfCurve;  // -1 where the bone is missing
    };
    // What posing one clip does to one bound bone: the channels its curve keys are sampled, the
    // others go back to rest.
    struct PoseStep {
        int32_t curve;  // -1: the clip does not move this bone
        uint8_t keyed;  // kRotation | kPosition
    };
    static constexpr uint8_t kRotation = 1, kPosition = 2;

    int BoneIndex(Transform* root, const std::string& name);
    void BuildSteps();
    // Lays the steps out again after a bind and drops the bones destroyed since the last pose.
    void Prepare();

    PoolVector<Bone> bones_;
    // Beside bones_, out of the way of posing: what the raw pointers are checked against, and the names.
    PoolVector<Ref<Transform>> refs_;
    PoolVector<std::string> boneNames_;
    PoolVector<ClipSlot> slots_;
    // One step per bound bone and clip, slot after slot: a slot's steps start at slot * bones_.size(),
    // so that posing a frame reads one block and no per-clip tables.
    PoolVector<PoseStep> steps_;
    bool stepsStale_ = false;
    uint64_t checkedAt_ = 0;  // Transform::destructions() when the bones were last checked
};

}  // namespace ft
