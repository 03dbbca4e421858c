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

void PoseBinding::UpdateResets(ClipSlot& slot) {
    std::vector<uint8_t> keyed(bones_.size(), 0);
    const auto& curves = slot.clip->curves();
    for (size_t i = 0; i < curves.size() && i < slot.boneOfCurve.size(); ++i) {
        if (slot.boneOfCurve[i] < 0) continue;
        uint8_t& channels = keyed[slot.boneOfCurve[i]];
        if (!curves[i].rotation.empty()) channels |= kRotation;
        if (!curves[i].position.empty()) channels |= kPosition;
    }
    slot.resets.clear();
    for (size_t b = 0; b < bones_.size(); ++b) {
        const uint8_t rest = static_cast<uint8_t>(~keyed[b] & (kRotation | kPosition));
        if (rest != 0 && bones_[b].transform) slot.resets.push_back(RestReset{static_cast<int>(b), rest});
    }
    slot.resetsForBones = bones_.size();
}

void PoseBinding::Replace(int slot, const AnimationClip& clip, float localTime) {
    if (slot < 0 || slot >= static_cast<int>(slots_.size())) {
        ResetToRest();
        return;
    }
    ClipSlot& map = slots_[slot];
    // Other clips may have bound more bones since: those go back to rest under this one.
    if (map.resetsForBones != bones_.size()) UpdateResets(map);
    for (const RestReset& reset : map.resets) {
        const Bone& bone = bones_[reset.bone];
        Transform* t = bone.transform.get();
        if (!t) continue;
        if (reset.channels & kRotation) t->localRotation = bone.restRotation;
        if (reset.channels & kPosition) t->localPosition = bone.restPosition;
    }
    const auto& curves = clip.curves();
    for (size_t i = 0; i < curves.size() && i < map.boneOfCurve.size(); ++i) {
        if (map.boneOfCurve[i] < 0) continue;
        Transform* t = bones_[map.boneOfCurve[i]].transform.get();
        if (!t) continue;  // destroyed since it was bound
        const BoneCurve& curve = curves[i];
        if (!curve.rotation.empty()) t->localRotation = clip.RotationAt(i, localTime);
        if (!curve.position.empty()) t->localPosition = AnimationClip::SamplePosition(curve, localTime);
    }
}

void PoseBinding::Apply(int slot, const AnimationClip& clip, float localTime, float weight) {
    if (slot < 0 || slot >= static_cast<int>(slots_.size()) || weight <= 0) return;
    const ClipSlot& map = slots_[slot];
    const auto& curves = clip.curves();
    const float w = std::min(weight, 1.0f);
    for (size_t i = 0; i < curves.size() && i < map.boneOfCurve.size(); ++i) {
        if (map.boneOfCurve[i] < 0) continue;
        Transform* t = bones_[map.boneOfCurve[i]].transform.get();
        if (!t) continue;  // destroyed since it was bound
        const BoneCurve& curve = curves[i];
        // At full weight the clip's pose replaces the current one: no blend to compute.
        if (!curve.rotation.empty()) {
            const Quat sampled = clip.RotationAt(i, localTime);
            t->localRotation = w < 1 ? glm::slerp(t->localRotation, sampled, w) : sampled;
        }
        if (!curve.position.empty()) {
            const Vec3 sampled = AnimationClip::SamplePosition(curve, localTime);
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
