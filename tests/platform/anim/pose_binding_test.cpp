#include "platform/anim/pose_binding.hpp"

#include <gtest/gtest.h>

#include "platform/core/transform.hpp"
#include "tests/platform/anim/anim_test_support.hpp"

namespace ft {
namespace {

using animtest::PitchOf;

// Two rigs alike but for the rest pose of one bone the clip leaves alone.
struct TwoRigs {
    World world;
    animtest::Rig a = animtest::MakeRig(world), b = animtest::MakeRig(world);
    Transform* legA = world.CreateObject("Leg", a.root->transform())->transform();
    Transform* legB = world.CreateObject("Leg", b.root->transform())->transform();
    std::shared_ptr<AnimationClip> wave = [] {
        auto clip = std::make_shared<AnimationClip>("wave", 1.0f, true);
        clip->AddEulerKey("Arm", 0, {40, 0, 0});
        return clip;
    }();
    std::shared_ptr<AnimationClip> kick = [] {
        auto clip = std::make_shared<AnimationClip>("kick", 1.0f, true);
        clip->AddEulerKey("Leg", 0, {70, 0, 0});
        clip->AddPositionKey("Leg", 0, {0, 0.5f, 0});
        return clip;
    }();
};

// Rigs bound alike share what posing reads; each must still go back to its own rest pose.
TEST(PoseBindingTest, EachRigReturnsToItsOwnRestPose) {
    TwoRigs r;
    r.legA->SetLocalEulerAngles({10, 0, 0});
    r.legA->localPosition = {0.1f, 0, 0};
    r.legB->SetLocalEulerAngles({-20, 0, 0});
    r.legB->localPosition = {-0.1f, 0, 0};
    PoseBinding a, b;
    for (PoseBinding* binding : {&a, &b}) {
        Transform* root = (binding == &a ? r.a : r.b).root->transform();
        binding->Bind(root, *r.wave);
        binding->Bind(root, *r.kick);
    }
    a.Replace(1, *r.kick, 0);
    b.Replace(1, *r.kick, 0);
    EXPECT_NEAR(PitchOf(r.legA), 70, 1e-3f);
    a.Replace(0, *r.wave, 0);
    b.Replace(0, *r.wave, 0);
    EXPECT_NEAR(PitchOf(r.legA), 10, 1e-3f);
    EXPECT_NEAR(PitchOf(r.legB), -20, 1e-3f);
    EXPECT_EQ(r.legA->localPosition, Vec3(0.1f, 0, 0));
    EXPECT_EQ(r.legB->localPosition, Vec3(-0.1f, 0, 0));
    EXPECT_NEAR(PitchOf(r.a.arm), 40, 1e-3f);
}

// A bone destroyed between two poses is passed over, also when a bone elsewhere took its memory.
TEST(PoseBindingTest, ABoneDestroyedBetweenPosesIsLeftAloneAndTheOthersArePosed) {
    TwoRigs r;
    PoseBinding a;
    a.Bind(r.a.root->transform(), *r.kick);
    a.Bind(r.a.root->transform(), *r.wave);
    a.Replace(0, *r.kick, 0);
    Destroy(r.legA->gameObject());
    r.world.Frame(animtest::kFrame);
    Transform* stranger = r.world.CreateObject("Stranger")->transform();
    a.Replace(1, *r.wave, 0);
    EXPECT_NEAR(PitchOf(r.a.arm), 40, 1e-3f);
    a.Replace(0, *r.kick, 0);
    EXPECT_NEAR(PitchOf(r.a.arm), 0, 1e-3f) << "back to rest under the kick";
    EXPECT_EQ(stranger->localRotation, kIdentityRotation);
    EXPECT_EQ(stranger->localPosition, Vec3(0.0f));
}

}  // namespace
}  // namespace ft
