#pragma once
// A keyframed clip: local rotations (and optional local positions) per named bone over a length,
// looping or played once, sampled with interpolation between neighbouring keys.
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.hpp"

namespace ft {

struct RotationKey {
    float time = 0;
    Quat value = kIdentityRotation;
};

struct PositionKey {
    float time = 0;
    Vec3 value{0.0f};
};

// The keys of one bone, sorted by time; either list may be empty.
struct BoneCurve {
    std::string bone;
    std::vector<RotationKey> rotation;
    std::vector<PositionKey> position;
};

class AnimationClip {
public:
    AnimationClip(std::string name, float length, bool loop);

    const std::string& name() const { return name_; }
    float length() const { return length_; }
    bool loop() const { return loop_; }
    const std::vector<BoneCurve>& curves() const { return curves_; }

    // Adds a key, kept in time order; a key at the time of an existing one replaces it.
    void AddRotationKey(std::string_view bone, float time, Quat rotation);
    // Adds a rotation key given as Euler angles in degrees (the engine's Z, X, Y order).
    void AddEulerKey(std::string_view bone, float time, Vec3 degrees);
    void AddPositionKey(std::string_view bone, float time, Vec3 position);

    // Clip time of a playback time: wrapped into [0, length) when looping, clamped to [0, length] otherwise.
    float LocalTime(float playbackTime) const;

    // Spherical interpolation between the keys around the time; the first and last keys hold outside them.
    static Quat SampleRotation(const BoneCurve& curve, float localTime);
    // Linear interpolation between the keys around the time; the first and last keys hold outside them.
    static Vec3 SamplePosition(const BoneCurve& curve, float localTime);

    // SampleRotation(curves()[curve], localTime) to rounding, from the arcs between keys that
    // were worked out as the keys were added (the per-frame path of the posers).
    Quat RotationAt(size_t curve, float localTime) const;

    // Every curve sampled at one clip time, one entry per curve (identity and zero where a curve keys
    // no rotation or no position).
    struct Pose {
        float time;
        std::vector<Quat> rotations;
        std::vector<Vec3> positions;
    };
    // The clip's pose at localTime, the same values RotationAt and SamplePosition give. A crowd plays
    // one clip at a handful of times per frame: the last few times sampled are kept, so that runners
    // in the same state and phase share one sampling. Valid until the next call on this clip; posing
    // runs on the game's one thread.
    const Pose& PoseAt(float localTime) const;

private:
    // The arc from one rotation key to the next: the far key on the near side, and its angle.
    struct Arc {
        Quat to;
        float angle = 0;
        float invSinAngle = 0;
        float invSpan = 0;   // 1 / the time between the keys
        bool linear = true;  // keys too close for the sine formula: interpolated linearly
    };

    BoneCurve& CurveOf(std::string_view bone);
    void UpdateArcs(size_t curve);
    // Keys changed: every kept pose is stale (and sized for the curves there are now).
    void ForgetPoses();

    std::string name_;
    float length_;
    bool loop_;
    std::vector<BoneCurve> curves_;
    std::vector<std::vector<Arc>> arcs_;  // per curve, one per pair of neighbouring rotation keys
    // Sized as keys are added, so that sampling in a running level allocates nothing.
    static constexpr size_t kKeptPoses = 8;
    mutable std::array<Pose, kKeptPoses> poses_;
    mutable size_t nextPose_ = 0;  // the kept pose a new time replaces
};

using ClipPtr = std::shared_ptr<const AnimationClip>;

}  // namespace ft
