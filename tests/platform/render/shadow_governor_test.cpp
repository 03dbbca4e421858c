#include "platform/render/shadow_governor.hpp"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <vector>

#include "platform/render/render_settings.hpp"

namespace ft {
namespace {

// A machine whose frames cost what its table says for each shadow level, played frame by frame.
class ShadowGovernorTest : public ::testing::Test {
protected:
    using Costs = std::array<float, kShadowLevelCount>;  // ms per frame at full, reduced, near, off

    // Plays frames and records the frame index of every level change.
    void Play(int frames, const Costs& costs) {
        for (int i = 0; i < frames; ++i, ++frame) {
            const ShadowLevel before = governor.level();
            governor.Record(budget, costs[static_cast<size_t>(before)]);
            if (governor.level() != before) changes.push_back({frame, governor.level()});
        }
    }
    int Windows(int n) const { return n * budget.windowFrames; }

    struct Change {
        int frame;
        ShadowLevel to;
    };
    ShadowBudget budget;
    ShadowGovernor governor;
    std::vector<Change> changes;
    int frame = 0;
};

TEST_F(ShadowGovernorTest, MissedFramesStepDownOneLevelEachUntilOff) {
    Play(1, {30, 30, 30, 30});
    EXPECT_EQ(governor.level(), ShadowLevel::Full) << "one miss is no trend";
    Play(1, {30, 30, 30, 30});
    EXPECT_EQ(governor.level(), ShadowLevel::Reduced) << "the second miss of a window steps down at once";
    Play(Windows(5), {30, 30, 30, 30});
    EXPECT_EQ(governor.level(), ShadowLevel::Off) << "without shadows the frames are what they are";
    ASSERT_EQ(changes.size(), 3u);
    EXPECT_EQ(changes[1].frame, 2) << "a fall that still misses goes on at the next miss";
    EXPECT_EQ(changes[2].frame, 3);
}

// A level that has held a window after a fall takes a trend again to leave.
TEST_F(ShadowGovernorTest, AFallStopsWhereTheFramesFitAgain) {
    Play(2, {30, 10, 10, 10});
    ASSERT_EQ(governor.level(), ShadowLevel::Reduced);
    Play(Windows(1), {30, 10, 10, 10});
    governor.Record(budget, 40.0f);
    EXPECT_EQ(governor.level(), ShadowLevel::Reduced);
    governor.Record(budget, 40.0f);
    EXPECT_EQ(governor.level(), ShadowLevel::Near);
}

TEST_F(ShadowGovernorTest, ASingleSlowFrameAWindowIsNoReasonToStepDown) {
    for (int w = 0; w < 10; ++w) {
        governor.Record(budget, 80.0f);  // a scene loading, the system busy a moment
        Play(Windows(1) - 1, {10, 10, 10, 10});
    }
    EXPECT_EQ(governor.level(), ShadowLevel::Full);
    EXPECT_TRUE(changes.empty());
}

// Full shadows cost more than the budget, the reduced map fits well: the governor settles on reduced
// and tries full ever more rarely, so the frames over the budget stay few and the shadow does not flicker.
TEST_F(ShadowGovernorTest, ALevelThatCannotHoldIsRetriedEverMoreRarely) {
    const Costs costs{20, 11, 9, 7};
    Play(Windows(600), costs);  // ten minutes at 60 Hz
    std::vector<int> tries;
    for (const Change& c : changes)
        if (c.to == ShadowLevel::Full) tries.push_back(c.frame);
    ASSERT_GE(tries.size(), 3u);
    for (size_t i = 2; i < tries.size(); ++i)
        EXPECT_GE(tries[i] - tries[i - 1], tries[i - 1] - tries[i - 2]) << "try " << i;
    EXPECT_GE(tries.back() - tries[tries.size() - 2], Windows(budget.maxCalmWindows));
    EXPECT_LE(tries.size(), 600u / budget.maxCalmWindows + 6) << "at most one try per longest wait";
    for (const Change& c : changes) EXPECT_NE(c.to, ShadowLevel::Near) << "reduced is cheap enough";
    EXPECT_EQ(governor.level(), ShadowLevel::Reduced);
}

TEST_F(ShadowGovernorTest, CheapFramesStepBackUpAndAHeldLevelForgetsItsBackOff) {
    Play(Windows(30), {20, 11, 9, 7});  // backs off from full a few times
    ASSERT_EQ(governor.level(), ShadowLevel::Reduced);
    // The crowd thinned out: full now fits, and holds.
    Play(Windows(budget.maxCalmWindows + budget.confirmWindows + 1), {11, 9, 8, 7});
    ASSERT_EQ(governor.level(), ShadowLevel::Full);
    // Dear again, then cheap again: the wait to come back is the first one, not the grown one.
    Play(Windows(2), {20, 11, 9, 7});
    ASSERT_EQ(governor.level(), ShadowLevel::Reduced);
    Play(Windows(budget.calmWindowsToStepUp), {11, 9, 8, 7});
    EXPECT_EQ(governor.level(), ShadowLevel::Full);
}

// Near costs too much: at the same cost below it, a try would only miss another window of frames, so it
// waits for the longest wait; once the frames below cost clearly less, it comes back sooner.
TEST_F(ShadowGovernorTest, AFailedLevelWaitsForCheaperFramesBelowItOrTheLongestWait) {
    const Costs dear{30, 30, 20, 9};
    Play(Windows(1), dear);
    ASSERT_EQ(governor.level(), ShadowLevel::Off);
    Play(Windows(budget.maxCalmWindows - 2), dear);
    EXPECT_EQ(changes.size(), 3u) << "no try at near while off costs what it did when near failed";
    Play(Windows(4), dear);
    ASSERT_EQ(changes.size(), 5u);
    EXPECT_EQ(changes[3].to, ShadowLevel::Near) << "the longest wait passed";
    EXPECT_EQ(changes[4].to, ShadowLevel::Off);
    changes.clear();
    Play(Windows(2 * budget.calmWindowsToStepUp + 1), {30, 30, 12, 7});  // the crowd thinned out
    ASSERT_FALSE(changes.empty());
    EXPECT_EQ(changes[0].to, ShadowLevel::Near);
}

// A try has told what it costs at its first frame over the budget (a held level takes two, see above).
TEST_F(ShadowGovernorTest, ALevelOnTrialFallsBackAtItsFirstMiss) {
    Play(Windows(1), {30, 30, 30, 8});
    ASSERT_EQ(governor.level(), ShadowLevel::Off);
    Play(Windows(budget.calmWindowsToStepUp + 1), {30, 30, 12, 5});  // off now costs clearly less
    ASSERT_EQ(governor.level(), ShadowLevel::Near);
    governor.Record(budget, 20.0f);
    EXPECT_EQ(governor.level(), ShadowLevel::Off);
}

TEST_F(ShadowGovernorTest, FramesCloseToTheBudgetOrMissingItHoldTheLevelRatherThanStepUp) {
    Play(Windows(3), {30, 30, 30, 10});
    ASSERT_EQ(governor.level(), ShadowLevel::Off);
    // Off costs 15.5 ms: under the budget, but near gains nothing for stepping up into it.
    Play(Windows(20), {30, 30, 30, 15.5f});
    EXPECT_EQ(governor.level(), ShadowLevel::Off);
    // Cheap, but each window has a frame over the budget: not calm enough to try a dearer level.
    // (Off costs clearly less than it did when near failed, so near is worth a try once it is calm.)
    for (int w = 0; w < 10; ++w) {
        governor.Record(budget, 40.0f);
        Play(Windows(1) - 1, {30, 30, 12, 8});
    }
    EXPECT_EQ(governor.level(), ShadowLevel::Off);
    Play(Windows(budget.calmWindowsToStepUp), {30, 30, 12, 8});
    EXPECT_EQ(governor.level(), ShadowLevel::Near) << "a calm machine gets one step back at a time";
}

TEST_F(ShadowGovernorTest, APinnedLevelHoldsWhateverTheFramesCost) {
    governor.Pin(ShadowLevel::Full);
    Play(Windows(10), {40, 40, 40, 40});
    EXPECT_EQ(governor.level(), ShadowLevel::Full);
    governor.Pin(std::nullopt);
    Play(2, {40, 40, 40, 40});
    EXPECT_EQ(governor.level(), ShadowLevel::Reduced) << "unpinned, the frames decide again";
}

TEST(ShadowLevelNames, RoundTripAndRejectOthers) {
    for (int i = 0; i < kShadowLevelCount; ++i) {
        const auto level = static_cast<ShadowLevel>(i);
        EXPECT_EQ(ShadowLevelNamed(ShadowLevelName(level)), level);
    }
    EXPECT_FALSE(ShadowLevelNamed("auto"));
    EXPECT_FALSE(ShadowLevelNamed(""));
}

}  // namespace
}  // namespace ft
