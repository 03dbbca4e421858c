/*
 * Runs animator state machines frame by frame and checks the state they reach, the time played in
 * it and the parameters left behind. A controller describes states, parameters and transitions,
 * while each Animator keeps its own current state and values. Setters only store a value; the
 * world frame that follows takes the transition, so the tests step the world between setting and
 * checking. Many states have an empty clip name, which lets a test look at transitions alone.
 */
#include "platform/anim/animator.hpp"

#include <gtest/gtest.h>

#include "platform/anim/standard_controllers.hpp"
#include "platform/core/log.hpp"
#include "tests/platform/anim/anim_test_support.hpp"

namespace ft {
namespace {

using animtest::kFrame;
using animtest::RunFor;
using T = AnimatorParameterType;

// The world is new for each test, but Time::timeScale lives outside it and must be put back by a
// test that changes it.
class AnimatorTest : public ::testing::Test {
protected:
    // Builds a new rig on every call, so one test can have several animators in the same world.
    // The first state is entered as soon as the controller is set, before any frame. The
    // controller may be null.
    Animator* MakeAnimator(std::shared_ptr<const AnimatorController> controller) {
        auto* animator = animtest::MakeRig(world_).root->AddComponent<Animator>();
        animator->SetController(std::move(controller));
        return animator;
    }

    World world_;
};

// The steps build on each other, since a bool keeps its value until it is set again. isWalking is
// still true when isDying is set, so dying wins over running. After that no change leads out of
// Dying, though the animator goes on storing the values.
TEST_F(AnimatorTest, TheRunnerFollowsItsBoolsAndADeathIsFinal) {
    Animator* a = MakeAnimator(MakeRunnerController());
    EXPECT_EQ(a->GetCurrentStateName(), "Idle");
    const struct {
        const char* parameter;
        bool value;
        const char* state;
    } steps[] = {{"isWalking", true, "Run"},  {"isWalking", false, "Idle"},  {"isWalking", true, "Run"},
                 {"isDying", true, "Dying"},  {"isWalking", false, "Dying"}, {"isJumping", true, "Dying"},
                 {"isWalking", true, "Dying"}};
    for (const auto& s : steps) {
        a->SetBool(s.parameter, s.value);
        world_.Frame(kFrame);  // the state follows in the frame the parameter was set
        EXPECT_EQ(a->GetCurrentStateName(), s.state) << s.parameter << "=" << s.value;
        EXPECT_EQ(a->GetBool(s.parameter), s.value);
    }
}

// isWalking stays true throughout, so Win has to hold against the way back to Run. Entering Win
// again on every frame would keep its time near 0 instead of 0.5.
TEST_F(AnimatorTest, TheRunnerCelebratesAtTheFinish) {
    Animator* a = MakeAnimator(MakeRunnerController());
    a->SetBool("isWalking", true);
    world_.Frame(kFrame);
    a->SetBool("isJumping", true);
    world_.Frame(kFrame);
    EXPECT_TRUE(a->IsInState("Win"));
    RunFor(world_, 0.5f);
    EXPECT_TRUE(a->IsInState("Win"));
    EXPECT_NEAR(a->normalizedTime(), 0.5f, 1e-3f);  // not re-entered every frame
}

// Two states without clips, each left by one trigger only. A trigger set in the wrong state thus
// finds nothing to fire, which the test below uses to see it wait. Ground comes first and so is
// the entry state.
std::shared_ptr<AnimatorController> TriggerController() {
    auto c = std::make_shared<AnimatorController>();
    c->AddParameter("jump", T::Trigger);
    c->AddParameter("land", T::Trigger);
    c->AddState("Ground", "");
    c->AddState("Air", "");
    c->AddTransition("Ground", "Air").If("jump");
    c->AddTransition("Air", "Ground").If("land");
    return c;
}

TEST_F(AnimatorTest, ATriggerIsConsumedByTheTransitionItFiresAndWaitsUntilThen) {
    Animator* a = MakeAnimator(TriggerController());
    a->SetTrigger("jump");
    world_.Frame(kFrame);
    EXPECT_TRUE(a->IsInState("Air"));
    EXPECT_FALSE(a->GetBool("jump"));

    a->SetTrigger("jump");  // nothing leaves Air on "jump": it stays set
    RunFor(world_, 0.1f);
    EXPECT_TRUE(a->GetBool("jump"));
    a->SetTrigger("land");
    // "jump" is already set when this frame lands on Ground, yet the machine stays there: one
    // frame takes one transition, and the next leaves for Air.
    world_.Frame(kFrame);
    EXPECT_TRUE(a->IsInState("Ground"));
    world_.Frame(kFrame);
    EXPECT_TRUE(a->IsInState("Air"));  // the kept trigger fires now

    // Set and reset before a frame runs, so the machine never sees the trigger.
    a->SetTrigger("land");
    a->ResetTrigger("land");
    RunFor(world_, 0.1f);
    EXPECT_TRUE(a->IsInState("Air"));
}

// The value is seconds played divided by clip length, neither clamped nor wrapped. With clips of 2
// s, 3 s in a clip that plays once read 1.5, and 2.5 s in the loop read 1.25. This differs from
// Animation, whose normalized time stops at 1.
TEST_F(AnimatorTest, NormalizedTimeGrowsPastOneAlsoWhenLooping) {
    auto c = std::make_shared<AnimatorController>();
    c->AddClip(animtest::SwingClip("once", false, 2.0f));
    c->AddClip(animtest::SwingClip("loop", true, 2.0f));
    c->AddParameter("looping", T::Bool);
    c->AddState("Once", "once");
    c->AddState("Loop", "loop");
    c->AddTransition("Once", "Loop").If("looping").Fade(0);
    Animator* a = MakeAnimator(c);

    RunFor(world_, 1.0f);
    EXPECT_NEAR(a->normalizedTime(), 0.5f, 1e-3f);
    RunFor(world_, 2.0f);
    EXPECT_NEAR(a->normalizedTime(), 1.5f, 1e-3f);

    a->SetBool("looping", true);
    // The frame that takes the transition leaves the new state at 0; its time starts to count with
    // the next one.
    world_.Frame(kFrame);
    EXPECT_FLOAT_EQ(a->normalizedTime(), 0);
    RunFor(world_, 2.5f);
    EXPECT_NEAR(a->normalizedTime(), 1.25f, 1e-3f) << "the second loop reads 1.x";

    Time::timeScale = 0;
    RunFor(world_, 1.0f);
    EXPECT_NEAR(a->normalizedTime(), 1.25f, 1e-3f);
    // Needed before the speed check, as double speed on a zero time scale would still add nothing.
    // Half a second at speed 2 then plays 1 s of the 2 s clip, from 1.25 to 1.75.
    Time::timeScale = 1;
    a->speed = 2;
    RunFor(world_, 0.5f);
    EXPECT_NEAR(a->normalizedTime(), 1.75f, 1e-3f);
}

// Both clips last one second, so the fractions read as seconds. These transitions have no
// condition and open by time alone. Dance is still playing at 0.9 and has left by 1.02. Spin
// counts from its own entry, so 0.8 s is too early for its exit at 0.9 and another 0.12 s is
// enough. The extra hundredths leave room for the frame in which a state is entered.
TEST_F(AnimatorTest, AnExitTimeWaitsForThePlayedFraction) {
    auto c = std::make_shared<AnimatorController>();
    c->AddClip(animtest::SwingClip("dance", false, 1.0f));
    c->AddClip(animtest::SwingClip("spin", true, 1.0f));
    c->AddState("Dance", "dance");
    c->AddState("Spin", "spin");
    c->AddState("Rest", "");
    c->AddTransition("Dance", "Spin").ExitTime(1.0f);
    c->AddTransition("Spin", "Rest").ExitTime(0.9f);
    Animator* a = MakeAnimator(c);

    RunFor(world_, 0.9f);
    EXPECT_TRUE(a->IsInState("Dance"));
    RunFor(world_, 0.12f);
    EXPECT_TRUE(a->IsInState("Spin"));
    RunFor(world_, 0.8f);
    EXPECT_TRUE(a->IsInState("Spin"));
    RunFor(world_, 0.12f);
    EXPECT_TRUE(a->IsInState("Rest"));
}

// A machine that found nothing to take for many frames still wakes: for a parameter that changes
// late, and for an exit time from any state that only the passing of time opens.
TEST_F(AnimatorTest, AQuietMachineStillWakesForALateParameterAndForAnExitTimeFromAnyState) {
    auto c = std::make_shared<AnimatorController>();
    c->AddClip(animtest::SwingClip("spin", true, 1.0f));
    c->AddParameter("power", T::Float);
    c->AddParameter("tired", T::Bool);
    c->AddState("Wait", "");
    c->AddState("Spin", "spin");
    c->AddState("Rest", "");
    c->AddTransition("Wait", "Spin").Greater("power", 0.5f).Fade(0);
    // Needs both the bool and the time. An exit time above 1 counts whole loops: 1.5 is the middle
    // of the second round of Spin.
    c->AddAnyStateTransition("Rest").If("tired").ExitTime(1.5f).Fade(0);
    Animator* a = MakeAnimator(c);

    a->SetFloat("power", 0.2f);
    RunFor(world_, 0.5f);
    a->SetFloat("power", 0.2f);  // the same value again opens nothing
    RunFor(world_, 0.5f);
    EXPECT_TRUE(a->IsInState("Wait"));
    a->SetFloat("power", 0.8f);
    world_.Frame(kFrame);
    EXPECT_TRUE(a->IsInState("Spin"));

    // The bool is set right after Spin begins and nothing changes afterwards. A machine that
    // looked at its transitions only when a parameter changed would miss the moment, 1.5 s in,
    // when the exit opens.
    a->SetBool("tired", true);
    RunFor(world_, 1.4f);
    EXPECT_TRUE(a->IsInState("Spin")) << "the exit time is still to come";
    RunFor(world_, 0.2f);
    EXPECT_TRUE(a->IsInState("Rest"));
}

// Greater is strict, so a power of exactly 0.5 stays in Start while 0.6 leaves it.
TEST_F(AnimatorTest, NumericConditionsCompareWithTheirThreshold) {
    auto c = std::make_shared<AnimatorController>();
    c->AddParameter("power", T::Float);
    // Starts at 1 because any other value would at once meet the NotEqual condition below.
    c->AddParameter("level", T::Int, 1);
    c->AddState("Start", "");
    for (const char* s : {"Strong", "Weak", "Three", "NotOne"}) c->AddState(s, "");
    c->AddTransition("Start", "Strong").Greater("power", 0.5f);
    c->AddTransition("Start", "Weak").Less("power", -0.5f);
    c->AddTransition("Start", "Three").Equals("level", 3);
    // Level 3 meets this condition as well as the Equals before it. The expected "Three" shows
    // that the transition added first is taken.
    c->AddTransition("Start", "NotOne").NotEqual("level", 1);
    const struct {
        float power;
        int level;
        const char* state;
    } cases[] = {{0.0f, 1, "Start"}, {0.5f, 1, "Start"}, {0.6f, 1, "Strong"},
                 {-0.6f, 1, "Weak"}, {0.0f, 3, "Three"}, {0.0f, 2, "NotOne"}};
    for (const auto& k : cases) {
        // The six cases share one controller, but each gets an animator of its own, so no
        // parameter or state is left over from the case before.
        Animator* a = MakeAnimator(c);
        a->SetFloat("power", k.power);
        a->SetInteger("level", k.level);
        world_.Frame(kFrame);
        EXPECT_EQ(a->GetCurrentStateName(), k.state) << k.power << " " << k.level;
        EXPECT_EQ(a->GetInteger("level"), k.level);
    }
}

// Three faults are planted: a clip that was not added, a target state that does not exist and a
// condition on an undeclared parameter. Each is reported once, and the rest of the controller
// stays usable.
TEST_F(AnimatorTest, AFaultySetUpIsReportedAndItsTransitionsAreLeftOut) {
    auto c = std::make_shared<AnimatorController>();
    c->AddParameter("go", T::Bool);
    c->AddState("A", "missing_clip");
    c->AddState("B", "");
    c->AddTransition("A", "Nowhere").If("go");
    c->AddTransition("A", "B").If("typo");
    c->AddTransition("A", "B").If("go").Fade(0);
    // Has to exist before the animator is made, because the faults are logged while the controller
    // is being set.
    LogCapture log;
    Animator* a = MakeAnimator(c);
    EXPECT_EQ(c->Problems().size(), 3u);
    EXPECT_EQ(log.Count("Nowhere"), 1);
    EXPECT_EQ(log.Count("typo"), 1);
    EXPECT_EQ(log.Count("missing_clip"), 1);

    for (int i = 0; i < 3; ++i) a->SetBool("isRunning", true);
    EXPECT_EQ(log.Count("isRunning"), 1);
    // Two transitions out of A wait for "go". The one to Nowhere was added first and would be
    // taken first had it been kept, so reaching B shows that it was dropped.
    a->SetBool("go", true);
    world_.Frame(kFrame);
    EXPECT_TRUE(a->IsInState("B"));
    EXPECT_FALSE(a->IsInTransition());
}

// Without a controller a set value is not stored and reads back false, the state name is empty,
// and a frame passes without effect. Callers can set parameters without checking for a controller
// first.
TEST_F(AnimatorTest, WithoutAControllerEverythingIsQuietlyEmpty) {
    Animator* a = MakeAnimator(nullptr);
    a->SetBool("isWalking", true);
    world_.Frame(kFrame);
    EXPECT_EQ(a->GetCurrentStateName(), "");
    EXPECT_FALSE(a->GetBool("isWalking"));
    EXPECT_FLOAT_EQ(a->normalizedTime(), 0);
}

// Play needs no transition and no frame: the state and its time are in place when the call
// returns. The second argument is a fraction of the clip, not seconds.
TEST_F(AnimatorTest, PlayJumpsToAStateAtATime) {
    Animator* a = MakeAnimator(MakeJumperController());
    EXPECT_TRUE(a->IsInState("Idle"));
    a->Play("Dance", 0.5f);
    EXPECT_TRUE(a->IsInState("Dance"));
    EXPECT_NEAR(a->normalizedTime(), 0.5f, 1e-5f);
}

}  // namespace
}  // namespace ft
