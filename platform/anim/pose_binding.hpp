#pragma once
// The bones below an animated object that its clips move, found by name once and remembered with
// their rest pose, so that posing a frame touches only those transforms and looks nothing up.
#include <cstdint>
#include <memory>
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
    struct ClipSlot {
        const AnimationClip* clip;
        PoolVector<int> boneOfCurve;  // -1 where the bone is missing
    };
    // What posing one clip does to one bound bone: the channels its curve keys are sampled, the
    // others go back to rest.
    struct PoseStep {
        uint32_t curve;  // meaningful where keyed is not 0
        uint8_t keyed;   // kRotation | kPosition; 0: the clip does not move this bone
        bool operator==(const PoseStep&) const = default;
    };
    static constexpr uint8_t kRotation = 1, kPosition = 2;
    // Everything posing reads besides the bones themselves: one step per bound bone and clip, slot
    // after slot (a slot's steps start at slot * bone count), and the rest pose per bone. Characters
    // built alike and bound to the same clips have the same layout: a crowd shares one copy, which
    // stays in cache from one runner to the next.
    struct Layout {
        std::vector<PoseStep> steps;
        std::vector<Quat> restRotations;
        std::vector<Vec3> restPositions;
        bool operator==(const Layout&) const = default;
    };
    using LayoutPtr = std::shared_ptr<const Layout>;
    // The copy of layout that bindings alike already share, or a new one.
    static LayoutPtr Shared(Layout&& layout);

    int BoneIndex(Transform* root, const std::string& name);
    void BuildLayout();
    // Lays the steps out again after a bind and drops the bones destroyed since the last pose.
    void Prepare();

    // Where each bound bone is (null once destroyed): the only list of a binding's own that a pose reads.
    PoolVector<Transform*> bones_;
    LayoutPtr layout_;
    bool layoutStale_ = false;
    uint64_t checkedAt_ = 0;  // Transform::destructions() when the bones were last checked
    PoolVector<ClipSlot> slots_;
    // Beside bones_, read only while binding: what the pointers are checked against, the names and
    // the rest pose as found.
    PoolVector<Ref<Transform>> refs_;
    PoolVector<std::string> boneNames_;
    PoolVector<Quat> restRotations_;
    PoolVector<Vec3> restPositions_;
};

}  // namespace ft
