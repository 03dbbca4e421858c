/*
 * Feeds made-up frame times to a probe and checks its verdict on whether the buffer swap waits for
 * the display. The verdict reads false until kFrames times are recorded, and later times do not
 * change it.
 */
#include "platform/core/vsync_probe.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace ft {
namespace {

TEST(VsyncProbe, JudgesFromTheMedianOfTheFirstFramesAgainstTheRefresh) {
    struct Case {
        const char* name;
        int refreshHz;
        float usual, odd;  // most frames take usual seconds, one in four odd
        bool swapWaits;
    } cases[] = {
        {"a swap that returns at once", 60, 0.0004f, 0.0004f, false},
        {"a swap held to 60 Hz", 60, 0.0167f, 0.0167f, true},
        {"a fast display", 144, 0.0069f, 0.0069f, true},
        {"a fast swap on an unknown display", 0, 0.0040f, 0.0040f, false},
        {"unpaced, with the hitches of a scene load", 60, 0.0004f, 0.1f, false},
        {"paced, with some frames let through early", 60, 0.0167f, 0.0004f, true},
    };
    for (const Case& c : cases) {
        VsyncProbe probe(c.refreshHz);
        for (int i = 0; i < VsyncProbe::kFrames; ++i) {
            EXPECT_FALSE(probe.swapWaits()) << c.name << ": no verdict before the last timed frame";
            // Frames 3, 7, 11 and so on are the odd ones. With hitches of 0.1 s the mean would be
            // about 0.025 s and look paced, while the median stays at 0.0004 s.
            probe.Record(i % 4 == 3 ? c.odd : c.usual);
        }
        EXPECT_EQ(probe.swapWaits(), c.swapWaits) << c.name;
        // A time that speaks against the verdict just given.
        probe.Record(c.swapWaits ? 0.0f : 1.0f);
        EXPECT_EQ(probe.swapWaits(), c.swapWaits) << c.name << ": the verdict stands";
    }
}

}  // namespace
}  // namespace ft
