/*
 * Loads the cookie scene's tuning from the shipped file and from text that a test supplies. The
 * log is captured around each load, so a test can check both the values taken and the complaints
 * made. A refused value must leave the built-in one in place and be logged once under its key,
 * while accepted neighbours in the same file still count.
 */
#include "cookie/cookie_tuning.hpp"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/core/log.hpp"
#include "tests/platform/config/temp_dir.hpp"

namespace ft {
namespace {

// The scene's data file read from a folder of the test's own.
class CookieTuningTest : public ::testing::Test {
protected:
    CookieTuning LoadFrom(const char* text) {
        dir.Write("PlayArea_Cookie.toml", text);
        // Load takes no path, so the folder goes through an environment variable, which the whole
        // process shares. It is unset again so that a later Load, like the shipped-file test's,
        // does not look in this folder.
        setenv("FT_ASSETS_DIR", dir.path().c_str(), 1);
        CookieTuning t = CookieTuning::Load();
        unsetenv("FT_ASSETS_DIR");
        return t;
    }
    test::TempDir dir;
};

TEST_F(CookieTuningTest, TheShippedFileReadsWithoutAComplaint) {
    LogCapture log;
    const CookieTuning t = CookieTuning::Load();
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
    EXPECT_EQ(t.cut.carveSectors * t.cut.carveBands, 40);
    EXPECT_EQ(t.cut.shapePieces, 8);
    EXPECT_FALSE(t.levelTime.empty());
}

TEST_F(CookieTuningTest, ValuesThatWouldBreakTheLevelAreReportedAndTheBuiltInOnesStand) {
    const CookieTuning built;
    LogCapture log;
    const CookieTuning t = LoadFrom(R"(
[levels]
level_time = [60, 0, 40]
[cookie]
radius = 2.0
shape_size = 1.9
[pieces]
carve_sectors = 0
carve_bands = 3
[scenery]
table_radius = 3.5
)");
    EXPECT_EQ(t.levelTime, built.levelTime) << "a level of no time";
    EXPECT_EQ(t.cut.radius, 2.0f);
    EXPECT_EQ(t.cut.shapeSize, built.cut.shapeSize) << "a shape reaching the rim leaves nothing to carve";
    EXPECT_EQ(t.cut.carveSectors, built.cut.carveSectors);
    EXPECT_EQ(t.cut.carveBands, 3);
    EXPECT_EQ(log.Count("level_time"), 1);
    EXPECT_EQ(log.Count("shape_size"), 1);
    EXPECT_EQ(log.Count("carve_sectors"), 1);
    EXPECT_EQ(t.scenery.tableRadius, built.scenery.tableRadius) << "a table reaching the kneeling player";
    EXPECT_EQ(log.Count("table_radius"), 1);
}

}  // namespace
}  // namespace ft
