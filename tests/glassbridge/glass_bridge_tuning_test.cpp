// The bridge's data file: the designer's file reads cleanly, and a row list that names neither
// panel, or a look that would break the drop, is refused with its key while the built-in value stands.
#include "glassbridge/glass_bridge_tuning.hpp"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/core/log.hpp"
#include "tests/platform/store/temp_dir.hpp"

namespace ft {
namespace {

TEST(GlassBridgeTuningTest, TheScenesOwnFileReadsWithoutAComplaint) {
    LogCapture log;
    const GlassBridgeTuning t = GlassBridgeTuning::Load();
    EXPECT_EQ(log.Count("PlayArea_GlassBridge.toml:"), 0);
    EXPECT_EQ(t.rows, static_cast<int>(t.fragileByLevel.size()));
    EXPECT_FALSE(t.levelTime.empty());
}

class GlassBridgeBadFileTest : public ::testing::Test {
protected:
    GlassBridgeBadFileTest() { setenv("FT_ASSETS_DIR", dir_.path().c_str(), 1); }
    ~GlassBridgeBadFileTest() override { unsetenv("FT_ASSETS_DIR"); }

    test::TempDir dir_;
};

TEST_F(GlassBridgeBadFileTest, ARowListWithAnotherValueKeepsTheBuiltInListAndSaysWhy) {
    test::WriteBytes(
        dir_ / "PlayArea_GlassBridge.toml",
        "[bridge]\nrows = 30\n[fragile]\nrow_1 = [0, 2, 1]\nrow_2 = [1, 1]\n[bots]\ncount = -3\n");
    LogCapture log;
    const GlassBridgeTuning t = GlassBridgeTuning::Load();
    EXPECT_EQ(log.Count("\"fragile.row_1\""), 1);
    EXPECT_EQ(t.fragileByLevel[0], GlassBridgeTuning{}.fragileByLevel[0]);
    EXPECT_EQ(t.fragileByLevel[1], (std::vector<int32_t>{1, 1}));
    EXPECT_EQ(t.rows, GlassBridgeTuning::kMaxRows);
    EXPECT_TRUE(t.fragileByLevel.back().empty()) << "rows past the built-in lists are random";
    EXPECT_EQ(t.bots, 0);
}

// A floor above the volume that catches a fall would let a faller land on it and stand in the drop.
TEST_F(GlassBridgeBadFileTest, ADropFloorAboveTheFallVolumeOrOpaqueGlassIsRefused) {
    test::WriteBytes(dir_ / "PlayArea_GlassBridge.toml",
                     "[scenery]\ndrop_depth = 10\nglass_alpha = 1.0\nchasm_width = 30\n");
    LogCapture log;
    const BridgeSceneryTuning t = GlassBridgeTuning::Load().scenery;
    const BridgeSceneryTuning built;
    EXPECT_EQ(t.dropDepth, built.dropDepth);
    EXPECT_EQ(t.glass.a, built.glass.a);
    EXPECT_EQ(t.chasmWidth, 30.0f);
    EXPECT_EQ(log.Count("\"scenery.drop_depth\" must be at least 14"), 1) << log.lines.front();
    EXPECT_EQ(log.Count("\"scenery.glass_alpha\""), 1);
}

}  // namespace
}  // namespace ft
