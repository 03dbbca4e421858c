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
    for (size_t i = 0; i < bones_.size(); ++i)
        if (bones_[i].name == name) return bones_[i].transform ? static_cast<int>(i) : -1;
    // Alternative bodies may sit side by side below one root: the one shown wins.
    Transform* bone = FindBone(root, name, true);
    if (!bone) bone = FindBone(root, name, false);
    bones_.push_back(Bone{name, bone, bone ? bone->localRotation : kIdentityRotation,
                          bone ? bone->localPosition : Vec3(0.0f)});
    return bone ? static_cast<int>(bones_.size()) - 1 : -1;
}

int PoseBinding::Bind(Transform* root, const AnimationClip& clip) {
    for (size_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].clip == &clip) return static_cast<int>(i);
    ClipSlot slot{&clip, {}};
    slot.boneOfCurve.reserve(clip.curves().size());
    for (const BoneCurve& curve : clip.curves()) slot.boneOfCurve.push_back(BoneIndex(root, curve.bone));
    slots_.push_back(std::move(slot));
    return static_cast<int>(slots_.size()) - 1;
}

void PoseBinding::Clear() {
    bones_.clear();
    slots_.clear();
}

void PoseBinding::ResetToRest() {
    for (const Bone& bone : bones_) {
        if (Transform* t = bone.transform.get()) {
            t->localRotation = bone.restRotation;
            t->localPosition = bone.restPosition;
        }
    }
}

void PoseBinding::Apply(int slot, const AnimationClip& clip, float localTime, float weight) {
    if (slot < 0 || slot >= static_cast<int>(slots_.size()) || weight <= 0) return;
    const ClipSlot& map = slots_[slot];
    const auto& curves = clip.curves();
    for (size_t i = 0; i < curves.size() && i < map.boneOfCurve.size(); ++i) {
        if (map.boneOfCurve[i] < 0) continue;
        Transform* t = bones_[map.boneOfCurve[i]].transform.get();
        if (!t) continue;  // destroyed since it was bound
        const BoneCurve& curve = curves[i];
        if (!curve.rotation.empty())
            t->localRotation = glm::slerp(t->localRotation, AnimationClip::SampleRotation(curve, localTime),
                                          std::min(weight, 1.0f));
        if (!curve.position.empty())
            t->localPosition = glm::mix(t->localPosition, AnimationClip::SamplePosition(curve, localTime),
                                        std::min(weight, 1.0f));
    }
}

int PoseBinding::boundBoneCount(int slot) const {
    if (slot < 0 || slot >= static_cast<int>(slots_.size())) return 0;
    int found = 0;
    for (int bone : slots_[slot].boneOfCurve) found += bone >= 0 ? 1 : 0;
    return found;
}

}  // namespace ft
