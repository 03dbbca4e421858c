/*
 * Checks that the shipped feedback tuning loads without a complaint, and that unusable values in a
 * file are each logged and replaced by the built-in ones while usable values beside them are kept.
 */
#include "shell/feedback_tuning.hpp"

#include <gtest/gtest.h>

#include "platform/config/data_file.hpp"
#include "platform/core/log.hpp"

namespace ft {
namespace {

TEST(FeedbackTuning, TheShippedFileReadsWithoutAComplaint) {
    LogCapture log;
    const FeedbackTuning t = FeedbackTuning::Load();
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
    EXPECT_LT(t.ripple.startSize, t.ripple.endSize);
    EXPECT_LT(t.shake.shot, t.shake.hit) << "a shot nearby shakes less than a hit";
}

TEST(FeedbackTuning, ValuesThatWouldBreakAnEffectAreReportedAndTheBuiltInOnesStand) {
    const FeedbackTuning built;
    LogCapture log;
    const FeedbackTuning t = FeedbackTuning::Read(DataFile::Parse(R"(
[ripple]
seconds = 0
start_size = 300
end_size = 100
rings = 0
[shake]
seconds = 0.8
hit = 5
[coins]
count = 12
flight_seconds = -1
)",
                                                                  "Feedback.toml"));
    EXPECT_EQ(t.ripple.seconds, built.ripple.seconds) << "a ring of no time";
    EXPECT_EQ(t.ripple.endSize, built.ripple.endSize) << "a ring that shrinks";
    // A start of 300 is wrong only beside an end of 100, yet both go back, since either one alone
    // might not fit the other's built-in value.
    EXPECT_EQ(t.ripple.startSize, built.ripple.startSize);
    EXPECT_EQ(t.ripple.rings, built.ripple.rings);
    EXPECT_EQ(t.shake.seconds, 0.8f);
    EXPECT_EQ(t.shake.hit, built.shake.hit) << "a camera thrown out of its scene";
    EXPECT_EQ(t.coins.count, 12);
    EXPECT_EQ(t.coins.flightSeconds, built.coins.flightSeconds);
    for (const char* key : {"ripple.seconds", "end_size", "rings", "shake.hit", "flight_seconds"})
        EXPECT_EQ(log.Count(key), 1) << key;
}

}  // namespace
}  // namespace ft
