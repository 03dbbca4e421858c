/*
 * Keeps each bone's keys in time order and turns a clip time into rotations and positions. Adding
 * a rotation key also recomputes that bone's arcs, the part of the interpolation that does not
 * depend on the time, so curves_ and arcs_ stay parallel by index. PoseAt samples every curve and
 * keeps the result in a small ring of poses, which each added key empties. The sampling functions
 * do no wrapping, so a playback time goes through LocalTime first.
 */
#include "platform/anim/animation_clip.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ft {
namespace {

// Never equal to a time, itself included: marks a kept pose as empty.
constexpr float kNoTime = std::numeric_limits<float>::quiet_NaN();

template <class Key, class Value>
void InsertKey(std::vector<Key>& keys, float time, Value value) {
    // With keys at 0, 1 and 2, time 1 overwrites the second key and 1.5 goes in before the third.
    // Times stay distinct, so the spans that Locate and UpdateArcs divide by are not zero.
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
    // Finds the first key strictly later: with keys at 0, 1 and 3, time 2 gives index 1 and a
    // factor of (2 - 1) / (3 - 1) = 0.5.
    auto next =
        std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.time; });
    if (next == keys.begin()) return {0, 0.0f};
    // The factor 0 tells callers to use this key alone; there is no next key to read.
    if (next == keys.end()) return {keys.size() - 1, 0.0f};
    const auto& before = *(next - 1);
    const float span = next->time - before.time;
    return {static_cast<size_t>(next - keys.begin()) - 1, (time - before.time) / span};
}

}  // namespace

AnimationClip::AnimationClip(std::string name, float length, bool loop)
    : name_(std::move(name)), length_(std::max(length, 0.0f)), loop_(loop) {
    // Pose::time has no initial value, so the kept poses must be marked empty before the first
    // PoseAt compares against them.
    ForgetPoses();
}

// The reference points into curves_, so it holds only until another bone is added.
BoneCurve& AnimationClip::CurveOf(std::string_view bone) {
    for (auto& curve : curves_)
        if (curve.bone == bone) return curve;
    curves_.push_back(BoneCurve{std::string(bone), {}, {}});
    arcs_.emplace_back();
    ForgetPoses();
    return curves_.back();
}

void AnimationClip::AddRotationKey(std::string_view bone, float time, Quat rotation) {
    BoneCurve& curve = CurveOf(bone);
    InsertKey(curve.rotation, time, glm::normalize(rotation));
    UpdateArcs(static_cast<size_t>(&curve - curves_.data()));
    ForgetPoses();
}

// The steps glm::slerp takes before the blend factor is known, so that sampling does only the rest.
void AnimationClip::UpdateArcs(size_t curve) {
    const auto& keys = curves_[curve].rotation;
    std::vector<Arc>& arcs = arcs_[curve];
    // The test for no keys keeps the unsigned size() - 1 from wrapping to a huge count.
    arcs.assign(keys.empty() ? 0 : keys.size() - 1, Arc{});
    for (size_t i = 0; i + 1 < keys.size(); ++i) {
        const Quat& from = keys[i].value;
        Arc& arc = arcs[i];
        arc.to = keys[i + 1].value;
        arc.invSpan = 1.0f / (keys[i + 1].time - keys[i].time);
        float cosAngle = glm::dot(from, arc.to);
        if (cosAngle < 0) {
            // A quaternion and its negative are the same rotation; flipping the far key takes the
            // shorter way round. A cosine of -0.8 becomes 0.8, an angle of about 0.64 radians.
            arc.to = -arc.to;
            cosAngle = -cosAngle;
        }
        arc.linear = cosAngle > 1 - std::numeric_limits<float>::epsilon();
        if (arc.linear) continue;
        arc.angle = std::acos(cosAngle);
        arc.invSinAngle = 1.0f / std::sin(arc.angle);
    }
}

void AnimationClip::AddEulerKey(std::string_view bone, float time, Vec3 degrees) {
    AddRotationKey(bone, time, EulerToQuat(degrees));
}

void AnimationClip::AddPositionKey(std::string_view bone, float time, Vec3 position) {
    InsertKey(CurveOf(bone).position, time, position);
    ForgetPoses();
}

float AnimationClip::LocalTime(float playbackTime) const {
    if (length_ <= 0) return 0;
    if (!loop_) return std::clamp(playbackTime, 0.0f, length_);
    // fmod keeps the sign of its first argument: with length 2, time 5 gives 1, while -0.5 stays
    // -0.5 and is lifted to 1.5 below.
    const float wrapped = std::fmod(playbackTime, length_);
    return wrapped < 0 ? wrapped + length_ : wrapped;
}

Quat AnimationClip::SampleRotation(const BoneCurve& curve, float localTime) {
    if (curve.rotation.empty()) return kIdentityRotation;
    const auto [index, t] = Locate(curve.rotation, localTime);
    if (t <= 0) return curve.rotation[index].value;
    return glm::slerp(curve.rotation[index].value, curve.rotation[index + 1].value, t);
}

Quat AnimationClip::RotationAt(size_t curve, float localTime) const {
    const auto& keys = curves_[curve].rotation;
    if (keys.empty()) return kIdentityRotation;
    // Clips have a handful of keys per bone: a forward scan beats a binary search.
    size_t i = 0;
    while (i + 1 < keys.size() && keys[i + 1].time <= localTime) ++i;
    if (i + 1 == keys.size() || !(localTime > keys[i].time)) return keys[i].value;
    const Quat& from = keys[i].value;
    const Arc& arc = arcs_[curve][i];
    const float t = (localTime - keys[i].time) * arc.invSpan;
    if (arc.linear)
        return Quat(glm::mix(from.w, arc.to.w, t), glm::mix(from.x, arc.to.x, t),
                    glm::mix(from.y, arc.to.y, t), glm::mix(from.z, arc.to.z, t));
    // At t = 0.5 on a 60 degree arc, both weights are 0.5 / 0.866, about 0.577.
    return (std::sin((1.0f - t) * arc.angle) * arc.invSinAngle) * from +
           (std::sin(t * arc.angle) * arc.invSinAngle) * arc.to;
}

Vec3 AnimationClip::SamplePosition(const BoneCurve& curve, float localTime) {
    if (curve.position.empty()) return Vec3(0.0f);
    const auto [index, t] = Locate(curve.position, localTime);
    if (t <= 0) return curve.position[index].value;
    return glm::mix(curve.position[index].value, curve.position[index + 1].value, t);
}

void AnimationClip::ForgetPoses() {
    for (Pose& pose : poses_) {
        pose.time = kNoTime;
        pose.rotations.resize(curves_.size());
        pose.positions.resize(curves_.size());
    }
}

const AnimationClip::Pose& AnimationClip::PoseAt(float localTime) const {
    for (const Pose& pose : poses_)
        if (pose.time == localTime) return pose;
    // Replaces the pose sampled longest ago, even if it was reused since. ForgetPoses has already
    // sized the vectors, so the loop can write by index.
    Pose& pose = poses_[nextPose_];
    nextPose_ = (nextPose_ + 1) % kKeptPoses;
    pose.time = localTime;
    for (size_t i = 0; i < curves_.size(); ++i) {
        pose.rotations[i] = RotationAt(i, localTime);
        pose.positions[i] = SamplePosition(curves_[i], localTime);
    }
    return pose;
}

}  // namespace ft
