#include "platform/anim/animation_clip.hpp"

#include <algorithm>
#include <cmath>

namespace ft {
namespace {

template <class Key, class Value>
void InsertKey(std::vector<Key>& keys, float time, Value value) {
    auto at =
        std::lower_bound(keys.begin(), keys.end(), time, [](const Key& k, float t) { return k.time < t; });
    if (at != keys.end() && at->time == time)
        at->value = value;
    else
        keys.insert(at, Key{time, value});
}

// Index of the last key at or before the time and the blend factor toward the next one.
template <class Key>
std::pair<size_t, float> Locate(const std::vector<Key>& keys, float time) {
    auto next =
        std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.time; });
    if (next == keys.begin()) return {0, 0.0f};
    if (next == keys.end()) return {keys.size() - 1, 0.0f};
    const auto& before = *(next - 1);
    const float span = next->time - before.time;
    return {static_cast<size_t>(next - keys.begin()) - 1, (time - before.time) / span};
}

}  // namespace

AnimationClip::AnimationClip(std::string name, float length, bool loop)
    : name_(std::move(name)), length_(std::max(length, 0.0f)), loop_(loop) {}

BoneCurve& AnimationClip::CurveOf(std::string_view bone) {
    for (auto& curve : curves_)
        if (curve.bone == bone) return curve;
    curves_.push_back(BoneCurve{std::string(bone), {}, {}});
    return curves_.back();
}

void AnimationClip::AddRotationKey(std::string_view bone, float time, Quat rotation) {
    InsertKey(CurveOf(bone).rotation, time, glm::normalize(rotation));
}

void AnimationClip::AddEulerKey(std::string_view bone, float time, Vec3 degrees) {
    AddRotationKey(bone, time, EulerToQuat(degrees));
}

void AnimationClip::AddPositionKey(std::string_view bone, float time, Vec3 position) {
    InsertKey(CurveOf(bone).position, time, position);
}

float AnimationClip::LocalTime(float playbackTime) const {
    if (length_ <= 0) return 0;
    if (!loop_) return std::clamp(playbackTime, 0.0f, length_);
    const float wrapped = std::fmod(playbackTime, length_);
    return wrapped < 0 ? wrapped + length_ : wrapped;
}

Quat AnimationClip::SampleRotation(const BoneCurve& curve, float localTime) {
    if (curve.rotation.empty()) return kIdentityRotation;
    const auto [index, t] = Locate(curve.rotation, localTime);
    if (t <= 0) return curve.rotation[index].value;
    return glm::slerp(curve.rotation[index].value, curve.rotation[index + 1].value, t);
}

Vec3 AnimationClip::SamplePosition(const BoneCurve& curve, float localTime) {
    if (curve.position.empty()) return Vec3(0.0f);
    const auto [index, t] = Locate(curve.position, localTime);
    if (t <= 0) return curve.position[index].value;
    return glm::mix(curve.position[index].value, curve.position[index + 1].value, t);
}

}  // namespace ft
