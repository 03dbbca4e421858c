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
        if (boneNames_[i] == name) return bones_[i].transform ? static_cast<int>(i) : -1;
    // Alternative bodies may sit side by side below one root: the one shown wins.
    Transform* bone = FindBone(root, name, true);
    if (!bone) bone = FindBone(root, name, false);
    boneNames_.push_back(name);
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
    BuildSteps();
    return static_cast<int>(slots_.size()) - 1;
}

// Binding is rare (a clip's first pose): every slot's steps are laid out again for the bones known now.
void PoseBinding::BuildSteps() {
    steps_.clear();
    steps_.reserve(slots_.size() * bones_.size());
    for (const ClipSlot& slot : slots_) {
        const size_t first = steps_.size();
        for (const Bone& bone : bones_)
            steps_.push_back(PoseStep{bone.transform, bone.restRotation, bone.restPosition, -1, 0});
        const auto& curves = slot.clip->curves();
        for (size_t i = 0; i < curves.size() && i < slot.boneOfCurve.size(); ++i) {
            if (slot.boneOfCurve[i] < 0) continue;
            PoseStep& step = steps_[first + slot.boneOfCurve[i]];
            step.curve = static_cast<int32_t>(i);
            step.keyed = static_cast<uint8_t>((curves[i].rotation.empty() ? 0 : kRotation) |
                                              (curves[i].position.empty() ? 0 : kPosition));
        }
    }
}

void PoseBinding::Clear() {
    bones_.clear();
    boneNames_.clear();
    slots_.clear();
    steps_.clear();
}

void PoseBinding::ResetToRest() {
    for (const Bone& bone : bones_) {
        if (Transform* t = bone.transform.get()) {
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
    const size_t count = bones_.size();
    const PoseStep* steps = steps_.data() + static_cast<size_t>(slot) * count;
    const AnimationClip::Pose& pose = clip.PoseAt(localTime);
    // A crowd's bones lie all over the heap: all of a batch's transforms are looked up and fetched
    // before the first is written, so that their cache misses overlap instead of queueing.
    constexpr size_t kBatch = 16;
    Transform* targets[kBatch];
    for (size_t begin = 0; begin < count; begin += kBatch) {
        const size_t end = std::min(count, begin + kBatch);
        for (size_t i = begin; i < end; ++i) {
            Transform* t = steps[i].transform.get();  // null: never found, or destroyed since
            if (t) {
                __builtin_prefetch(&t->localPosition, 1);
                // The pair may straddle two cache lines: the rotation's last byte names the second.
                __builtin_prefetch(reinterpret_cast<const char*>(&t->localRotation) + sizeof(Quat) - 1, 1);
            }
            targets[i - begin] = t;
        }
        for (size_t i = begin; i < end; ++i) {
            Transform* t = targets[i - begin];
            if (!t) continue;
            const PoseStep& step = steps[i];
            const auto curve = static_cast<size_t>(step.curve);
            t->localRotation = step.keyed & kRotation ? pose.rotations[curve] : step.restRotation;
            t->localPosition = step.keyed & kPosition ? pose.positions[curve] : step.restPosition;
        }
    }
}

void PoseBinding::Apply(int slot, const AnimationClip& clip, float localTime, float weight) {
    if (slot < 0 || slot >= static_cast<int>(slots_.size()) || weight <= 0) return;
    const ClipSlot& map = slots_[slot];
    const auto& curves = clip.curves();
    const float w = std::min(weight, 1.0f);
    const AnimationClip::Pose& pose = clip.PoseAt(localTime);
    for (size_t i = 0; i < curves.size() && i < map.boneOfCurve.size(); ++i) {
        if (map.boneOfCurve[i] < 0) continue;
        Transform* t = bones_[map.boneOfCurve[i]].transform.get();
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
