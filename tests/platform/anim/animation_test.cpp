/*
 * Drives the Animation component frame by frame on a small rig and checks its clip clock against
 * the pose that reaches the bones. Play and CrossFade choose a clip, each world frame advances its
 * time and poses the bones, and Sample poses them on demand, so the tests run a frame or call
 * Sample before they read a pitch. Time::timeScale is shared state outside the fixture's world,
 * and a test that changes it has to set it back.
 */
#include "platform/anim/animation.hpp"

#include <gtest/gtest.h>

#include "platform/core/log.hpp"
#include "tests/platform/anim/anim_test_support.hpp"

namespace ft {
namespace {

using animtest::kFrame;
using animtest::PitchOf;
using animtest::RunFor;

// Each test gets its own world, rig and component, so no clip time or pose carries over. The three
// clips all move "Arm" in ways that differ: run swings from 0 to 90 degrees in a looping second,
// idle holds -30, and fall makes the same swing once. A pitch therefore tells both which clip is
// posing and how far it has come.
class AnimationTest : public ::testing::Test {
protected:
    void SetUp() override {
        rig_ = animtest::MakeRig(world_);
        anim_ = rig_.root->AddComponent<Animation>();
        // This one must be added first: the first clip added becomes the default, which a test
        // below expects to start by itself.
        anim_->AddClip("Armature|run_empty_5", animtest::SwingClip("run", true));
        anim_->AddClip("Armature|idle_empty_6", animtest::HoldClip("idle", -30));
        anim_->AddClip("Armature|puddle_fall", animtest::SwingClip("fall", false));
    }

    World world_;
    animtest::Rig rig_;
    Animation* anim_ = nullptr;
};

// A restart on every call would leave the clock at a single frame, 0.02. Instead 25 frames add up
// to 0.5 s, half of the swing, which is 45 degrees.
TEST_F(AnimationTest, PlayingTheSameClipEveryFrameDoesNotRestartIt) {
    for (int i = 0; i < 25; ++i) {
        anim_->Play("Armature|run_empty_5");
        world_.Frame(kFrame);
    }
    EXPECT_TRUE(anim_->IsPlaying("Armature|run_empty_5"));
    EXPECT_NEAR(anim_->time(), 25 * kFrame, 1e-4f);
    EXPECT_NEAR(PitchOf(rig_.arm), 45, 0.5f);  // posed on the bone two levels down
}

// Play switches without a fade. The clock reads 0 before any frame has run, and one frame later
// the arm is at -30 although the run had swung it to about 36.
TEST_F(AnimationTest, SwitchingClipsRestartsAndTheNewClipPosesTheBone) {
    anim_->Play("Armature|run_empty_5");
    RunFor(world_, 0.4f);
    anim_->Play("Armature|idle_empty_6");
    EXPECT_FALSE(anim_->IsPlaying("Armature|run_empty_5"));
    EXPECT_TRUE(anim_->IsPlaying("Armature|idle_empty_6"));
    EXPECT_FLOAT_EQ(anim_->time(), 0);
    world_.Frame(kFrame);
    EXPECT_NEAR(PitchOf(rig_.arm), -30, 1e-3f);
    EXPECT_EQ(anim_->currentClip(), "Armature|idle_empty_6");
}

// 1.5 s runs past the end of the one-second clip, so its time stops at the end. Playing the ended
// clip again rewinds it, and after one frame the clock reads 0.02.
TEST_F(AnimationTest, AClipPlayedOnceHoldsItsLastPoseAndRestartsOnlyWhenPlayedAgain) {
    anim_->Play("Armature|puddle_fall");
    RunFor(world_, 1.5f);
    EXPECT_FALSE(anim_->isPlaying());
    EXPECT_FLOAT_EQ(anim_->normalizedTime(), 1);
    EXPECT_NEAR(PitchOf(rig_.arm), 90, 1e-3f);
    RunFor(world_, 0.5f);
    EXPECT_NEAR(PitchOf(rig_.arm), 90, 1e-3f);  // stays down

    anim_->Play("Armature|puddle_fall");
    EXPECT_TRUE(anim_->IsPlaying("Armature|puddle_fall"));
    world_.Frame(kFrame);
    EXPECT_NEAR(anim_->time(), kFrame, 1e-5f);
}

// One second at half speed moves the run clip by 0.5 s. The fall clip has no speed of its own set
// and still covers 0.5 s in 0.5 s.
TEST_F(AnimationTest, PerClipSpeedScalesOnlyThatClip) {
    anim_->SetSpeed("Armature|run_empty_5", 0.5f);
    anim_->Play("Armature|run_empty_5");
    RunFor(world_, 1.0f);
    EXPECT_NEAR(anim_->time(), 0.5f, 1e-3f);
    EXPECT_FLOAT_EQ(anim_->GetSpeed("Armature|run_empty_5"), 0.5f);
    EXPECT_FLOAT_EQ(anim_->GetSpeed("Armature|idle_empty_6"), 1);

    anim_->Play("Armature|puddle_fall");
    RunFor(world_, 0.5f);
    EXPECT_NEAR(anim_->time(), 0.5f, 1e-3f);
}

TEST_F(AnimationTest, TimeStandsStillAtTimeScaleZeroAndWhileDisabled) {
    anim_->Play("Armature|run_empty_5");
    RunFor(world_, 0.2f);
    Time::timeScale = 0;
    RunFor(world_, 0.5f);
    EXPECT_NEAR(anim_->time(), 0.2f, 1e-4f);
    // Scaled time has to run again before the component is disabled, or the zero scale alone would
    // hold the clock and the next check would prove nothing.
    Time::timeScale = 1;
    anim_->SetEnabled(false);
    RunFor(world_, 0.5f);
    EXPECT_NEAR(anim_->time(), 0.2f, 1e-4f);
    anim_->SetEnabled(true);  // picks up where it stopped, no restart
    RunFor(world_, 0.2f);
    EXPECT_NEAR(anim_->time(), 0.4f, 1e-4f);
    EXPECT_TRUE(anim_->IsPlaying("Armature|run_empty_5"));
}

TEST_F(AnimationTest, PlaysTheFirstClipAddedWhenEnabledUnlessToldOtherwise) {
    EXPECT_EQ(anim_->defaultClip(), "Armature|run_empty_5");
    world_.Frame(kFrame);
    EXPECT_TRUE(anim_->IsPlaying("Armature|run_empty_5"));

    GameObject* other = world_.CreateObject("Other");
    auto* quiet = other->AddComponent<Animation>();
    // Set before this component sees a frame, so the coming one must leave it idle. Play without a
    // name then starts the first clip added.
    quiet->playAutomatically = false;
    quiet->AddClip("Strain", animtest::SwingClip("strain", true));
    world_.Frame(kFrame);
    EXPECT_FALSE(quiet->isPlaying());
    EXPECT_TRUE(quiet->Play());
    EXPECT_TRUE(quiet->IsPlaying("Strain"));
}

// A failed Play returns false and leaves the current clip running. Three calls give one log entry,
// so a wrong name asked for every frame does not flood the log.
TEST_F(AnimationTest, AnUnknownClipChangesNothingAndIsReportedOnce) {
    LogCapture log;
    anim_->Play("Armature|idle_empty_6");
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(anim_->Play("Armature|no_such_clip"));
    EXPECT_TRUE(anim_->IsPlaying("Armature|idle_empty_6"));
    EXPECT_EQ(log.Count("no_such_clip"), 1);
}

// Both clips hold a fixed pitch, so only the blend weight moves the arm: 0.1 s into a 0.2 s fade
// gives -30 + 0.5 * 90 = 15. Another 0.2 s runs past the end of the fade and leaves the new pose
// alone.
TEST_F(AnimationTest, CrossFadeBlendsFromTheOldPoseToTheNewOne) {
    anim_->Play("Armature|idle_empty_6");
    world_.Frame(kFrame);
    anim_->AddClip("Up", animtest::HoldClip("up", 60));
    anim_->CrossFade("Up", 0.2f);
    RunFor(world_, 0.1f);
    EXPECT_NEAR(PitchOf(rig_.arm), 15, 0.5f);  // halfway from -30 to 60
    RunFor(world_, 0.2f);
    EXPECT_NEAR(PitchOf(rig_.arm), 60, 1e-3f);
}

// Kick has keys for the leg only and idle for the arm only. Without the return to rest, the leg
// would stay at 50 degrees after the switch.
TEST_F(AnimationTest, BonesTheNewClipDoesNotMoveReturnToTheirRestPose) {
    GameObject* leg = world_.CreateObject("Leg", rig_.root->transform());
    auto kick = std::make_shared<AnimationClip>("kick", 1.0f, true);
    kick->AddEulerKey("Leg", 0, {50, 0, 0});
    anim_->AddClip("Kick", kick);
    anim_->Play("Kick");
    world_.Frame(kFrame);
    EXPECT_NEAR(PitchOf(leg->transform()), 50, 1e-3f);
    anim_->Play("Armature|idle_empty_6");
    world_.Frame(kFrame);
    EXPECT_NEAR(PitchOf(leg->transform()), 0, 1e-3f);
}

// The idle clip was posed before the kick bound the leg: it must still send the leg back to rest.
TEST_F(AnimationTest, ABoneFirstMovedByALaterClipReturnsToRestUnderAnEarlierOne) {
    GameObject* leg = world_.CreateObject("Leg", rig_.root->transform());
    auto kick = std::make_shared<AnimationClip>("kick", 1.0f, true);
    kick->AddEulerKey("Leg", 0, {50, 0, 0});
    // Kick moves the arm as well, so the arm can show at the end that the clip still poses its
    // other bones once the leg is gone.
    kick->AddEulerKey("Arm", 0, {10, 0, 0});
    anim_->AddClip("Kick", kick);
    anim_->Play("Armature|idle_empty_6");
    world_.Frame(kFrame);
    anim_->Play("Kick");
    world_.Frame(kFrame);
    EXPECT_NEAR(PitchOf(leg->transform()), 50, 1e-3f);
    anim_->Play("Armature|idle_empty_6");
    world_.Frame(kFrame);
    EXPECT_NEAR(PitchOf(leg->transform()), 0, 1e-3f);
    EXPECT_NEAR(PitchOf(rig_.arm), -30, 1e-3f);

    // A bone destroyed after binding is passed over; the others keep their pose.
    Destroy(leg);
    // Idle runs this frame after the leg's destruction, and then Kick plays with a curve for it.
    // The arm must still go from -30 to Kick's 10.
    world_.Frame(kFrame);
    anim_->Play("Kick");
    RunFor(world_, 0.1f);
    EXPECT_NEAR(PitchOf(rig_.arm), 10, 1e-3f);
}

// A clip that ended holds its last pose without posing the rig again every frame; Sample still poses it.
TEST_F(AnimationTest, AHeldPoseIsNotReappliedEveryFrame) {
    anim_->Play("Armature|puddle_fall");
    RunFor(world_, 1.2f);
    ASSERT_FALSE(anim_->isPlaying());
    EXPECT_NEAR(PitchOf(rig_.arm), 90, 1e-3f);
    // Ten frames later the arm is still at 0, so nothing wrote the held 90 degrees over it until
    // Sample was called.
    rig_.arm->localRotation = kIdentityRotation;  // someone else moves the bone of a body at rest
    RunFor(world_, 0.2f);
    EXPECT_NEAR(PitchOf(rig_.arm), 0, 1e-3f);
    anim_->Sample();
    EXPECT_NEAR(PitchOf(rig_.arm), 90, 1e-3f);
}

}  // namespace
}  // namespace ft
