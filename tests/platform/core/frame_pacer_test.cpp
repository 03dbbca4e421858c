// The pacer against a clock of the test's own: sleeps overrun a little, each yield passes a little time.
#include "platform/core/frame_pacer.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace ft {
namespace {

using std::chrono::microseconds;
using std::chrono::milliseconds;
using Duration = PacerClock::Duration;

class FakeClock final : public PacerClock {
public:
    TimePoint Now() override { return now; }
    void SleepFor(Duration d) override {
        slept += d;
        now += d + oversleep;
    }
    void Yield() override {
        yielded += kYieldStep;
        now += kYieldStep;
    }

    static constexpr Duration kYieldStep = microseconds(20);
    TimePoint now{};
    Duration oversleep = microseconds(300);
    Duration slept{0};
    Duration yielded{0};
};

constexpr Duration kPeriod60 = Duration(std::chrono::seconds(1)) / 60;

// Runs one frame per entry (its work, then the wait) and gives the moments the frames ended.
std::vector<PacerClock::TimePoint> Play(FramePacer& pacer, FakeClock& clock,
                                        const std::vector<Duration>& work) {
    std::vector<PacerClock::TimePoint> ends;
    for (Duration w : work) {
        clock.now += w;
        pacer.Wait();
        ends.push_back(clock.now);
    }
    return ends;
}

void ExpectNear(Duration got, Duration want, const char* what) {
    EXPECT_GE(got, want) << what;
    EXPECT_LE(got, want + FakeClock::kYieldStep) << what;
}

TEST(FramePacer, HoldsFramesToTheRateSleepingThroughMostOfEachWait) {
    FakeClock clock;
    FramePacer pacer(clock);
    pacer.SetRate(60);
    const auto ends = Play(pacer, clock, std::vector<Duration>(11, milliseconds(5)));
    for (size_t i = 1; i < ends.size(); ++i) ExpectNear(ends[i] - ends[i - 1], kPeriod60, "frame interval");
    // Ten waits of about 11.7 ms each: all but the last stretch of each is asleep, not spinning.
    EXPECT_LE(clock.yielded, 10 * (FramePacer::kYieldMargin - clock.oversleep + FakeClock::kYieldStep));
    EXPECT_GE(clock.slept, 10 * (kPeriod60 - milliseconds(5) - FramePacer::kYieldMargin));
}

TEST(FramePacer, ALateFrameIsMadeUpButAHitchStartsTheCountAfresh) {
    struct Case {
        const char* name;
        Duration slowWork;
        bool backOnTheGrid;  // the frames after the slow one end where they would have without it
    } cases[] = {
        {"late by a little", milliseconds(18), true},
        {"late by more than a frame", milliseconds(100), false},
    };
    for (const Case& c : cases) {
        FakeClock clock;
        FramePacer pacer(clock);
        pacer.SetRate(60);
        const auto ends = Play(
            pacer, clock, {milliseconds(5), milliseconds(5), c.slowWork, milliseconds(5), milliseconds(5)});
        if (c.backOnTheGrid) {
            ExpectNear(ends[4] - ends[1], 3 * kPeriod60, c.name);
        } else {
            // No burst of unwaited frames to catch up: a full period after the hitch, and the next.
            ExpectNear(ends[3] - ends[2], kPeriod60, c.name);
            ExpectNear(ends[4] - ends[3], kPeriod60, c.name);
        }
    }
}

TEST(FramePacer, RateZeroNeverWaitsAndANewRateCountsFromTheNextFrame) {
    FakeClock clock;
    FramePacer pacer(clock);
    pacer.SetRate(0);
    Play(pacer, clock, {milliseconds(2), milliseconds(2), milliseconds(2)});
    EXPECT_EQ(clock.slept + clock.yielded, Duration(0));

    pacer.SetRate(60);
    Play(pacer, clock, {milliseconds(2), milliseconds(2)});
    pacer.SetRate(30);
    const auto ends = Play(pacer, clock, {milliseconds(2), milliseconds(2), milliseconds(2)});
    ExpectNear(ends[1] - ends[0], kPeriod60 * 2, "first frame at the new rate");
    ExpectNear(ends[2] - ends[1], kPeriod60 * 2, "second frame at the new rate");
}

}  // namespace
}  // namespace ft
