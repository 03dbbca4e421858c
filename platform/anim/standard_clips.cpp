#include "platform/anim/standard_clips.hpp"

#include <memory>

#include "platform/anim/animation.hpp"
#include "platform/anim/rig_layout.hpp"

namespace ft {
namespace {

// Angles in degrees. Pitch (X): positive swings a hanging limb backward and tips the trunk forward;
// roll (Z): positive swings a hanging limb toward +X (the right side).
struct ClipBuilder {
    std::shared_ptr<AnimationClip> clip;

    ClipBuilder(std::string_view name, float length, bool loop)
        : clip(std::make_shared<AnimationClip>(std::string(name), length, loop)) {}
    ClipBuilder& Rot(std::string_view bone, float t, Vec3 degrees) {
        clip->AddEulerKey(bone, t, degrees);
        return *this;
    }
    ClipBuilder& Pitch(std::string_view bone, float t, float degrees) {
        return Rot(bone, t, {degrees, 0, 0});
    }
    ClipBuilder& Hips(float t, Vec3 position) {
        clip->AddPositionKey(rig::kHips, t, position);
        return *this;
    }
    // The same pitch at every listed time, so a looping clip meets itself.
    ClipBuilder& Hold(std::string_view bone, std::initializer_list<float> times, Vec3 degrees) {
        for (float t : times) Rot(bone, t, degrees);
        return *this;
    }
};

Vec3 Stand(float dy = 0, float dz = 0) {
    return {0, rig::kHipsHeight + dy, dz};
}

// One stride per half: legs and arms swap wide, the trailing heel kicks up, the body leans into the
// run and dips as the feet pass each other, the head up to look ahead.
ClipPtr MakeRun() {
    ClipBuilder b(clip_names::kRun, 0.5f, true);
    for (float t : {0.0f, 0.25f, 0.5f}) {
        const float s = (t == 0.25f) ? -1.0f : 1.0f;
        b.Pitch(rig::kUpperLegL, t, -40 * s).Pitch(rig::kUpperLegR, t, 40 * s);
        b.Pitch(rig::kLowerLegL, t, s > 0 ? 15 : 80).Pitch(rig::kLowerLegR, t, s > 0 ? 80 : 15);
        b.Pitch(rig::kUpperArmL, t, 45 * s).Pitch(rig::kUpperArmR, t, -45 * s);
        b.Hips(t, Stand());
    }
    b.Hips(0.125f, Stand(-0.05f)).Hips(0.375f, Stand(-0.05f));
    b.Hold(rig::kLowerArmL, {0, 0.5f}, {-80, 0, 0}).Hold(rig::kLowerArmR, {0, 0.5f}, {-80, 0, 0});
    b.Hold(rig::kSpine, {0, 0.5f}, {14, 0, 0}).Hold(rig::kHead, {0, 0.5f}, {-8, 0, 0});
    return b.clip;
}

// Breathing: a slow sway of the trunk, arms and head.
ClipPtr MakeIdle() {
    ClipBuilder b(clip_names::kIdle, 2.0f, true);
    for (float t : {0.0f, 2.0f}) {
        b.Pitch(rig::kSpine, t, 0).Rot(rig::kUpperArmL, t, {0, 0, -5}).Rot(rig::kUpperArmR, t, {0, 0, 5});
        b.Rot(rig::kHead, t, {0, 0, 0});
    }
    b.Pitch(rig::kSpine, 1, 3).Rot(rig::kUpperArmL, 1, {0, 0, -8}).Rot(rig::kUpperArmR, 1, {0, 0, 8});
    b.Rot(rig::kHead, 1, {0, 6, 0});
    return b.clip;
}

// Both arms up and waving while bouncing on the knees.
ClipPtr MakeWin() {
    ClipBuilder b(clip_names::kWin, 1.0f, true);
    for (float t : {0.0f, 1.0f}) {
        b.Rot(rig::kUpperArmL, t, {0, 0, -150}).Rot(rig::kUpperArmR, t, {0, 0, 150});
        b.Pitch(rig::kUpperLegL, t, -20).Pitch(rig::kUpperLegR, t, -20);
        b.Pitch(rig::kLowerLegL, t, 35).Pitch(rig::kLowerLegR, t, 35).Hips(t, Stand(-0.06f));
    }
    b.Rot(rig::kUpperArmL, 0.5f, {0, 0, -170}).Rot(rig::kUpperArmR, 0.5f, {0, 0, 170});
    b.Pitch(rig::kUpperLegL, 0.5f, 0).Pitch(rig::kUpperLegR, 0.5f, 0);
    b.Pitch(rig::kLowerLegL, 0.5f, 0).Pitch(rig::kLowerLegR, 0.5f, 0).Hips(0.5f, Stand(0.06f));
    return b.clip;
}

// The shot throws the chest back and the arms out, the knees buckle, then the body drops onto its
// back and stays there.
ClipPtr MakeCollapse(std::string_view name) {
    ClipBuilder b(name, 1.2f, false);
    b.Hips(0, Stand()).Pitch(rig::kHips, 0, 0).Pitch(rig::kSpine, 0, 0).Rot(rig::kHead, 0, {0, 0, 0});
    b.Rot(rig::kUpperArmL, 0, {0, 0, 0}).Rot(rig::kUpperArmR, 0, {0, 0, 0});
    b.Hips(0.12f, Stand(0, -0.06f)).Pitch(rig::kSpine, 0.12f, -22).Rot(rig::kHead, 0.12f, {-25, 0, 0});
    b.Rot(rig::kUpperArmL, 0.12f, {-40, 0, -55}).Rot(rig::kUpperArmR, 0.12f, {-40, 0, 55});
    b.Hips(0.4f, Stand(-0.25f, -0.05f)).Pitch(rig::kSpine, 0.4f, 25).Rot(rig::kHead, 0.4f, {20, 0, 0});
    b.Rot(rig::kUpperArmL, 0.4f, {0, 0, -20}).Rot(rig::kUpperArmR, 0.4f, {0, 0, 20});
    b.Pitch(rig::kUpperLegL, 0.4f, -45).Pitch(rig::kUpperLegR, 0.4f, -40);
    b.Pitch(rig::kLowerLegL, 0.4f, 70).Pitch(rig::kLowerLegR, 0.4f, 60);
    for (float t : {0.8f, 1.2f}) {
        b.Hips(t, {0, rig::kLyingHipsHeight, 0}).Pitch(rig::kHips, t, -90).Pitch(rig::kSpine, t, 0);
        b.Pitch(rig::kUpperLegL, t, 0).Pitch(rig::kUpperLegR, t, 0);
        b.Pitch(rig::kLowerLegL, t, 0).Pitch(rig::kLowerLegR, t, 0);
        b.Rot(rig::kUpperArmL, t, {0, 0, -70}).Rot(rig::kUpperArmR, t, {0, 0, 70});
        b.Rot(rig::kHead, t, {0, 30, 0});
    }
    return b.clip;
}

// Hips sway side to side while the arms take turns in the air, bouncing on the knees between.
ClipPtr MakeDance() {
    ClipBuilder b(clip_names::kDance, 1.6f, true);
    for (float t : {0.0f, 0.8f, 1.6f}) {
        const float s = (t == 0.8f) ? -1.0f : 1.0f;
        b.Rot(rig::kHips, t, {0, 0, 8 * s}).Hips(t, {0.06f * s, rig::kHipsHeight - 0.04f, 0});
        b.Rot(rig::kUpperArmL, t, {0, 0, s > 0 ? -150.0f : -20.0f});
        b.Rot(rig::kUpperArmR, t, {0, 0, s > 0 ? 20.0f : 150.0f});
        b.Rot(rig::kLowerArmL, t, {s > 0 ? -20.0f : -90.0f, 0, 0});
        b.Rot(rig::kLowerArmR, t, {s > 0 ? -90.0f : -20.0f, 0, 0});
        b.Rot(rig::kHead, t, {0, 15 * s, 10 * s}).Rot(rig::kSpine, t, {0, 0, -6 * s});
        b.Pitch(rig::kUpperLegL, t, 0).Pitch(rig::kUpperLegR, t, 0);
        b.Pitch(rig::kLowerLegL, t, s > 0 ? 25 : 0).Pitch(rig::kLowerLegR, t, s > 0 ? 0 : 25);
    }
    for (float t : {0.4f, 1.2f}) {
        b.Hips(t, {0, rig::kHipsHeight - 0.12f, 0});
        b.Pitch(rig::kUpperLegL, t, -25).Pitch(rig::kUpperLegR, t, -25);
        b.Pitch(rig::kLowerLegL, t, 45).Pitch(rig::kLowerLegR, t, 45);
    }
    return b.clip;
}

// Crouch, spring up with the arms thrown forward, tuck in the air, land.
ClipPtr MakeJump() {
    ClipBuilder b(clip_names::kJump, 0.8f, false);
    const struct {
        float t, hipsDy, upperLeg, lowerLeg, spine, upperArm;
    } keys[] = {{0.0f, 0, 0, 0, 0, 0},
                {0.2f, -0.2f, -60, 90, 25, 40},
                {0.4f, 0, 0, 0, 0, -150},
                {0.6f, 0, -50, 70, 10, -100},
                {0.8f, -0.03f, -10, 20, 5, -30}};
    for (const auto& k : keys) {
        b.Hips(k.t, Stand(k.hipsDy)).Pitch(rig::kSpine, k.t, k.spine);
        b.Pitch(rig::kUpperLegL, k.t, k.upperLeg).Pitch(rig::kUpperLegR, k.t, k.upperLeg);
        b.Pitch(rig::kLowerLegL, k.t, k.lowerLeg).Pitch(rig::kLowerLegR, k.t, k.lowerLeg);
        b.Pitch(rig::kUpperArmL, k.t, k.upperArm).Pitch(rig::kUpperArmR, k.t, k.upperArm);
    }
    return b.clip;
}

// Sitting back on bent knees, the front foot braced ahead, leaning far back with the arms out in
// front on the rope and the chin tucked, trembling with the effort.
ClipPtr MakeStrain() {
    ClipBuilder b(clip_names::kStrain, 0.8f, true);
    for (float t : {0.0f, 0.4f, 0.8f}) {
        const float effort = (t == 0.4f) ? 1.0f : 0.0f;
        b.Pitch(rig::kSpine, t, -32 - 5 * effort).Hips(t, Stand(-0.16f - 0.03f * effort, -0.15f));
        b.Pitch(rig::kUpperLegL, t, -55).Pitch(rig::kUpperLegR, t, -20);
        b.Pitch(rig::kLowerLegL, t, 25).Pitch(rig::kLowerLegR, t, 55);
        b.Pitch(rig::kUpperArmL, t, -70 - 5 * effort).Pitch(rig::kUpperArmR, t, -70 - 5 * effort);
        b.Pitch(rig::kLowerArmL, t, -15).Pitch(rig::kLowerArmR, t, -15);
        b.Pitch(rig::kHead, t, 18 + 4 * effort);
    }
    return b.clip;
}

// Falling a long way: the arms thrash overhead and the legs kick, the head thrown back.
ClipPtr MakeFlail() {
    ClipBuilder b(clip_names::kFlail, 0.6f, true);
    for (float t : {0.0f, 0.3f, 0.6f}) {
        const float s = (t == 0.3f) ? -1.0f : 1.0f;
        b.Rot(rig::kUpperArmL, t, {-20 * s, 0, -140 + 25 * s})
            .Rot(rig::kUpperArmR, t, {20 * s, 0, 140 + 25 * s});
        b.Pitch(rig::kLowerArmL, t, -30).Pitch(rig::kLowerArmR, t, -30);
        b.Pitch(rig::kUpperLegL, t, -35 * s).Pitch(rig::kUpperLegR, t, 35 * s);
        b.Pitch(rig::kLowerLegL, t, 40).Pitch(rig::kLowerLegR, t, 40);
        b.Pitch(rig::kSpine, t, -12).Pitch(rig::kHead, t, -20);
    }
    return b.clip;
}

// The gun's grip in the right hand at the shoulder, the left hand under its barrel; a slow breath.
ClipPtr MakeAim() {
    ClipBuilder b(clip_names::kAim, 2.0f, true);
    for (float t : {0.0f, 1.0f, 2.0f}) {
        const float breath = (t == 1.0f) ? 1.0f : 0.0f;
        b.Pitch(rig::kSpine, t, 2 * breath).Pitch(rig::kHead, t, 4 + 2 * breath);
        b.Rot(rig::kUpperArmR, t, {-70, 0, 10}).Pitch(rig::kLowerArmR, t, -20);
        b.Rot(rig::kUpperArmL, t, {-50, 0, 30}).Pitch(rig::kLowerArmL, t, -60);
    }
    return b.clip;
}

// A stumble forward with flailing arms, caught in time.
ClipPtr MakeTripAtPlace() {
    ClipBuilder b(clip_names::kTripAtPlace, 1.0f, false);
    for (float t : {0.0f, 1.0f}) {
        b.Pitch(rig::kSpine, t, 0).Hips(t, Stand()).Rot(rig::kUpperArmL, t, {0, 0, 0});
        b.Rot(rig::kUpperArmR, t, {0, 0, 0}).Pitch(rig::kUpperLegL, t, 0).Pitch(rig::kLowerLegR, t, 0);
    }
    b.Pitch(rig::kSpine, 0.25f, 35).Hips(0.25f, Stand(-0.08f, 0.05f));
    b.Rot(rig::kUpperArmL, 0.25f, {-40, 0, -60}).Rot(rig::kUpperArmR, 0.25f, {-40, 0, 60});
    b.Pitch(rig::kUpperLegL, 0.25f, -40).Pitch(rig::kLowerLegR, 0.25f, 50);
    b.Pitch(rig::kSpine, 0.6f, 10);
    return b.clip;
}

// A stumble that ends face down a little way ahead, where the body stays.
ClipPtr MakeTripPlaceChange() {
    ClipBuilder b(clip_names::kTripPlaceChange, 1.2f, false);
    b.Hips(0, Stand()).Pitch(rig::kHips, 0, 0).Pitch(rig::kSpine, 0, 0);
    b.Pitch(rig::kUpperArmL, 0, 0).Pitch(rig::kUpperArmR, 0, 0);
    b.Hips(0.3f, Stand(-0.1f, 0.15f)).Pitch(rig::kSpine, 0.3f, 30);
    b.Pitch(rig::kUpperArmL, 0.3f, -60).Pitch(rig::kUpperArmR, 0.3f, -60);
    for (float t : {0.8f, 1.2f}) {
        b.Hips(t, {0, rig::kLyingHipsHeight, 0.6f}).Pitch(rig::kHips, t, 90).Pitch(rig::kSpine, t, 0);
        b.Pitch(rig::kUpperArmL, t, -170).Pitch(rig::kUpperArmR, t, -170);
    }
    return b.clip;
}

StandardClips Build() {
    return StandardClips{{MakeRun(), MakeIdle(), MakeWin(), MakeCollapse(clip_names::kPuddleFall),
                          MakeCollapse(clip_names::kFall), MakeDance(), MakeJump(), MakeStrain(),
                          MakeTripAtPlace(), MakeTripPlaceChange(), MakeFlail(), MakeAim()}};
}

}  // namespace

ClipPtr StandardClips::Find(std::string_view name) const {
    for (const ClipPtr& clip : all)
        if (clip->name() == name) return clip;
    return nullptr;
}

const StandardClips& MakeStandardClips() {
    static const StandardClips clips = Build();
    return clips;
}

void AddStandardClips(Animation& animation, std::string_view defaultClip) {
    for (const ClipPtr& clip : MakeStandardClips().all) animation.AddClip(clip->name(), clip);
    animation.SetDefaultClip(defaultClip);
}

}  // namespace ft
