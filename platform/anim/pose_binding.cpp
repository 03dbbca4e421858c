#include "platform/anim/pose_binding.hpp"

#include <algorithm>

#include "platform/core/game_object.hpp"
#include "platform/core/transform.hpp"

namespace ft {
namespace {

Transform* FindBone(Transform* node, const std::string& name, bool activeOnly) {
    if (activeOnly && !node->gameObject()->activeInHierarchy()) return nullptr;
    if (node->gameObject()->name == name) return node;
    for (Transform* child : node->children())
        if (Transform* found = FindBone(child, name, activeOnly)) return found;
    return nullptr;
}

}  // namespace

int PoseBinding::BoneIndex(Transform* root, const std::string& name) {
    for (size_t i = 0; i < boneNames_.size(); ++i)
        if (boneNames_[i] == name) return refs_[i] ? static_cast<int>(i) : -1;
    // Alternative bodies may sit side by side below one root: the one shown wins.
    Transform* bone = FindBone(root, name, true);
    if (!bone) bone = FindBone(root, name, false);
    boneNames_.push_back(name);
    refs_.push_back(bone);
    bones_.push_back(
        Bone{bone, bone ? bone->localRotation : kIdentityRotation, bone ? bone->localPosition : Vec3(0.0f)});
    return bone ? static_cast<int>(bones_.size()) - 1 : -1;
}

int PoseBinding::Bind(Transform* root, const AnimationClip& clip) {
    for (size_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].clip == &clip) return static_cast<int>(i);
    ClipSlot slot{&clip, {}};
    slot.boneOfCurve.reserve(clip.curves().size());
    for (const BoneCurve& curve : clip.curves()) slot.boneOfCurve.push_back(BoneIndex(root, curve.bone));
    slots_.push_back(std::move(slot));
    // A player binds all its clips at once: the steps are laid out once, at the next pose.
    stepsStale_ = true;
    return static_cast<int>(slots_.size()) - 1;
}

// Every slot's steps are laid out again for the bones known now.
void PoseBinding::BuildSteps() {
    steps_.assign(slots_.size() * bones_.size(), PoseStep{-1, 0});
    for (size_t s = 0; s < slots_.size(); ++s) {
        const ClipSlot& slot = slots_[s];
        const auto& curves = slot.clip->curves();
        for (size_t i = 0; i < curves.size() && i < slot.boneOfCurve.size(); ++i) {
            if (slot.boneOfCurve[i] < 0) continue;
            PoseStep& step = steps_[s * bones_.size() + static_cast<size_t>(slot.boneOfCurve[i])];
            step.curve = static_cast<int32_t>(i);
            step.keyed = static_cast<uint8_t>((curves[i].rotation.empty() ? 0 : kRotation) |
                                              (curves[i].position.empty() ? 0 : kPosition));
        }
    }
    stepsStale_ = false;
}

void PoseBinding::Prepare() {
    if (stepsStale_) BuildSteps();
    if (checkedAt_ == Transform::destructions()) return;
    for (size_t i = 0; i < bones_.size(); ++i) bones_[i].transform = refs_[i].get();
    checkedAt_ = Transform::destructions();
}

void PoseBinding::Clear() {
    bones_.clear();
    refs_.clear();
    boneNames_.clear();
    slots_.clear();
    steps_.clear();
    stepsStale_ = false;
}

void PoseBinding::ResetToRest() {
    Prepare();
    for (const Bone& bone : bones_) {
        if (Transform* t = bone.transform) {
            t->localRotation = bone.restRotation;
            t->localPosition = bone.restPosition;
        }
    }
}

void PoseBinding::Replace(int slot, const AnimationClip& clip, float localTime) {
    if (slot < 0 || slot >= static_cast<int>(slots_.size())) {
        ResetToRest();
        return;
    }
    Prepare();
    const size_t count = bones_.size();
    const PoseStep* steps = steps_.data() + static_cast<size_t>(slot) * count;
    const AnimationClip::Pose& pose = clip.PoseAt(localTime);
    // A crowd's bones lie all over the heap: all of them are fetched before the first is written,
    // so that their cache misses overlap instead of queueing.
    for (const Bone& bone : bones_) {
        if (const Transform* t = bone.transform) {
            __builtin_prefetch(&t->localPosition, 1);
            // The pair may straddle two cache lines: the rotation's last byte names the second.
            __builtin_prefetch(reinterpret_cast<const char*>(&t->localRotation) + sizeof(Quat) - 1, 1);
        }
    }
    for (size_t i = 0; i < count; ++i) {
        const Bone& bone = bones_[i];
        Transform* t = bone.transform;  // null: never found, or destroyed since
        if (!t) continue;
        const PoseStep& step = steps[i];
        const auto curve = static_cast<size_t>(step.curve);
        t->localRotation = step.keyed & kRotation ? pose.rotations[curve] : bone.restRotation;
        t->localPosition = step.keyed & kPosition ? pose.positions[curve] : bone.restPosition;
    }
}

void PoseBinding::Apply(int slot, const AnimationClip& clip, float localTime, float weight) {
    if (slot < 0 || slot >= static_cast<int>(slots_.size()) || weight <= 0) return;
    Prepare();
    const ClipSlot& map = slots_[slot];
    const auto& curves = clip.curves();
    const float w = std::min(weight, 1.0f);
    const AnimationClip::Pose& pose = clip.PoseAt(localTime);
    for (size_t i = 0; i < curves.size() && i < map.boneOfCurve.size(); ++i) {
        if (map.boneOfCurve[i] < 0) continue;
        Transform* t = bones_[map.boneOfCurve[i]].transform;
        if (!t) continue;  // destroyed since it was bound
        const BoneCurve& curve = curves[i];
        // At full weight the clip's pose replaces the current one: no blend to compute.
        if (!curve.rotation.empty()) {
            const Quat& sampled = pose.rotations[i];
            t->localRotation = w < 1 ? glm::slerp(t->localRotation, sampled, w) : sampled;
        }
        if (!curve.position.empty()) {
            const Vec3& sampled = pose.positions[i];
            t->localPosition = w < 1 ? glm::mix(t->localPosition, sampled, w) : sampled;
        }
    }
}

int PoseBinding::boundBoneCount(int slot) const {
    if (slot < 0 || slot >= static_cast<int>(slots_.size())) return 0;
    int found = 0;
    for (int bone : slots_[slot].boneOfCurve) found += bone >= 0 ? 1 : 0;
    return found;
}

}  // namespace ft
