#include "platform/anim/animation_clip.hpp"

#include <gtest/gtest.h>

namespace ft {
namespace {

float AngleAboutY(Quat q) {
    const Vec3 f = q * Vec3(0, 0, 1);
    return glm::degrees(std::atan2(f.x, f.z));
}

AnimationClip TurnClip() {
    AnimationClip clip("Turn", 2.0f, false);
    // Added out of order on purpose: keys are kept sorted.
    clip.AddEulerKey("Bone", 2.0f, {0, 90, 0});
    clip.AddEulerKey("Bone", 0.0f, {0, 0, 0});
    clip.AddPositionKey("Bone", 1.0f, {0, 0, 0});
    clip.AddPositionKey("Bone", 2.0f, {0, 2, 0});
    return clip;
}

TEST(AnimationClipTest, RotationsInterpolateAtConstantAngularSpeedAndHoldOutsideTheKeys) {
    const AnimationClip clip = TurnClip();
    const BoneCurve& curve = clip.curves().front();
    const struct {
        float time, degrees;
    } cases[] = {{-1, 0}, {0, 0}, {0.5f, 22.5f}, {1, 45}, {1.5f, 67.5f}, {2, 90}, {5, 90}};
    for (const auto& c : cases)
        EXPECT_NEAR(AngleAboutY(AnimationClip::SampleRotation(curve, c.time)), c.degrees, 1e-3f) << c.time;
}

TEST(AnimationClipTest, PositionsInterpolateLinearlyAndHoldOutsideTheKeys) {
    const AnimationClip clip = TurnClip();
    const BoneCurve& curve = clip.curves().front();
    const struct { float time, y; } cases[] = {{0, 0}, {1, 0}, {1.25f, 0.5f}, {1.5f, 1}, {2, 2}, {3, 2}};
    for (const auto& c : cases)
        EXPECT_NEAR(AnimationClip::SamplePosition(curve, c.time).y, c.y, 1e-5f) << c.time;
}

TEST(AnimationClipTest, AKeyAtAnExistingTimeReplacesIt) {
    AnimationClip clip("Replace", 1, true);
    clip.AddEulerKey("Bone", 0.5f, {0, 10, 0});
    clip.AddEulerKey("Bone", 0.5f, {0, 30, 0});
    ASSERT_EQ(clip.curves().front().rotation.size(), 1u);
    EXPECT_NEAR(AngleAboutY(AnimationClip::SampleRotation(clip.curves().front(), 0.5f)), 30, 1e-3f);
}

// The posers sample through arcs prepared when keys are added: they must give what SampleRotation gives,
// also across keys on opposite sides of the sphere, between keys too close for the sine formula, after a
// key was replaced, and outside the keys.
TEST(AnimationClipTest, PreparedArcsSampleLikeTheCurve) {
    AnimationClip clip("Arcs", 3, true);
    clip.AddEulerKey("Bone", 0.0f, {0, 0, 0});
    clip.AddEulerKey("Bone", 1.0f, {40, 170, -20});
    clip.AddRotationKey("Bone", 1.5f, -EulerToQuat({35, -160, 10}));  // the far side of the sphere
    clip.AddEulerKey("Bone", 2.0f, {35, -160, 10.0001f});             // barely moves from the key before
    clip.AddEulerKey("Bone", 3.0f, {0, 90, 0});
    clip.AddEulerKey("Bone", 3.0f, {0, -90, 0});  // replaces the last key
    clip.AddEulerKey("Other", 0.5f, {10, 0, 0});  // a single key holds everywhere
    for (size_t c = 0; c < clip.curves().size(); ++c) {
        for (float t = -0.5f; t <= 3.5f; t += 0.0625f) {
            const Quat expected = AnimationClip::SampleRotation(clip.curves()[c], t);
            const Quat got = clip.RotationAt(c, t);
            for (int i = 0; i < 4; ++i)
                EXPECT_NEAR(got[i], expected[i], 1e-6f) << clip.curves()[c].bone << " " << t;
        }
    }
}

// Runners share sampled poses through the clip: a pose must be the one of its own time whichever
// times were asked for before (more than the clip keeps), and keys added later must show at once.
TEST(AnimationClipTest, SharedPosesFollowTheirTimeAndTheKeys) {
    AnimationClip clip = TurnClip();
    const auto expectPoseAt = [&clip](float t) {
        const AnimationClip::Pose& pose = clip.PoseAt(t);
        ASSERT_EQ(pose.rotations.size(), clip.curves().size());
        for (size_t c = 0; c < clip.curves().size(); ++c) {
            EXPECT_EQ(pose.rotations[c], clip.RotationAt(c, t)) << t;
            EXPECT_EQ(pose.positions[c], AnimationClip::SamplePosition(clip.curves()[c], t)) << t;
        }
    };
    for (int round = 0; round < 2; ++round)
        for (float t = 0; t <= 2; t += 0.125f) expectPoseAt(t);
    expectPoseAt(1.5f);
    clip.AddPositionKey("Bone", 1.5f, {0, 7, 0});
    EXPECT_EQ(clip.PoseAt(1.5f).positions[0], Vec3(0, 7, 0));
    clip.AddEulerKey("Bone", 1.5f, {0, 10, 0});
    expectPoseAt(1.5f);
    clip.AddEulerKey("Hand", 0.0f, {0, 30, 0});
    expectPoseAt(1.5f);
}

TEST(AnimationClipTest, LocalTimeWrapsLoopingClipsAndClampsOthers) {
    const AnimationClip looping("Loop", 2, true), once("Once", 2, false), empty("Empty", 0, true);
    const struct {
        const AnimationClip* clip;
        float playback, local;
    } cases[] = {{&looping, 0.5f, 0.5f},  {&looping, 2.5f, 0.5f}, {&looping, 4.0f, 0.0f},
                 {&looping, -0.5f, 1.5f}, {&once, 2.5f, 2.0f},    {&once, -1.0f, 0.0f},
                 {&empty, 3.0f, 0.0f}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(c.clip->LocalTime(c.playback), c.local) << c.clip->name() << " " << c.playback;
}

}  // namespace
}  // namespace ft
