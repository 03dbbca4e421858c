// The data file's values that would break a match, or the shop, are refused, with the key and the reason.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/core/log.hpp"
#include "tests/platform/store/temp_dir.hpp"
#include "tugofwar/shop_tuning.hpp"
#include "tugofwar/tug_war_tuning.hpp"

namespace ft {
namespace {

// Points the loader at a fresh directory, so a test's own text is the data file that Load finds.
// The directory is a member and so exists before the constructor's body takes its path.
class TugWarTuningTest : public ::testing::Test {
protected:
    TugWarTuningTest() { setenv("FT_ASSETS_DIR", dir_.path().c_str(), 1); }
    // The environment belongs to the whole process and would otherwise lead later tests to a
    // deleted directory.
    ~TugWarTuningTest() override { unsetenv("FT_ASSETS_DIR"); }
    void Write(const std::string& text) { test::WriteBytes(dir_ / "PlayArea_TugWar.toml", text); }

    test::TempDir dir_;
};

TEST_F(TugWarTuningTest, AZeroRopeStepIsRefusedWithAClearMessage) {
    Write("[rope]\nmove_val = 0\n");
    LogCapture log;
    const TugWarTuning t = TugWarTuning::Load();
    // A refused value falls back to the default of the struct.
    EXPECT_FLOAT_EQ(t.moveVal, TugWarTuning{}.moveVal);
    EXPECT_EQ(log.Count("\"rope.move_val\" must not be 0"), 1);
}

TEST_F(TugWarTuningTest, CutPointsMustNameAPlaceOnTheRope) {
    // Sixteen particles are numbered 0 to 15 and a cut point must come before the last, so 0 to 14
    // are allowed. Both 15 and -1 are refused, which makes two messages.
    Write("[rope]\nparticles = 16\nwin_point = 15\nlose_point = -1\n");
    LogCapture log;
    const TugWarTuning t = TugWarTuning::Load();
    EXPECT_EQ(t.ropeParticles, 16);
    EXPECT_LT(t.winPoint, 15);
    EXPECT_GE(t.losePoint, 0);
    EXPECT_EQ(log.Count("must name a particle before the rope's last one"), 2);
}

TEST_F(TugWarTuningTest, PowerBandsMustRunFromTheHighestEdgeDown) {
    // The step up from 80 to 85 breaks the falling order, and the whole list is refused, not just
    // the one edge.
    Write("[slider]\npower_bands = [95, 80, 85, 70]\n");
    LogCapture log;
    EXPECT_EQ(TugWarTuning::Load().powerBands, TugWarTuning{}.powerBands);
    EXPECT_EQ(log.Count("\"slider.power_bands\" needs four edges"), 1);
    // The same file is written anew, and the next Load must read it again. These edges fall
    // throughout and are taken as they are.
    Write("[slider]\npower_bands = [90, 60, 50, 40]\n");
    EXPECT_EQ(TugWarTuning::Load().powerBands, (std::array<float, 4>{90, 60, 50, 40}));
}

TEST_F(TugWarTuningTest, TheShippedFileIsReadWithoutComplaint) {
    // Without the variable the loader goes to the shipped data file.
    unsetenv("FT_ASSETS_DIR");
    LogCapture log;
    const TugWarTuning t = TugWarTuning::Load();
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
    EXPECT_LT(t.moveVal, 0);
    EXPECT_EQ(t.playerSlots, 5);
}

TEST_F(TugWarTuningTest, AShopPriceBelowZeroOrCoinsThatWouldNotLandAreRefused) {
    // A valid price stands between two bad values to show that each key is judged alone: 450 is
    // kept although its neighbours are refused, and 18 is one above the highest coin count.
    Write("[shop]\nadd_price = -1\nmerge_price = 450\nreward_coins = 18\n");
    LogCapture log;
    const ShopTuning t = ShopTuning::Load();
    EXPECT_EQ(t.addPrice, ShopTuning{}.addPrice);
    EXPECT_EQ(t.mergePrice, 450);
    EXPECT_EQ(t.rewardCoins, ShopTuning{}.rewardCoins);
    EXPECT_EQ(log.Count("\"shop.add_price\" must not be below 0"), 1);
    EXPECT_EQ(log.Count("\"shop.reward_coins\" must lie from 0 to 17"), 1);
}

TEST_F(TugWarTuningTest, TheShippedShopIsReadWithoutComplaint) {
    unsetenv("FT_ASSETS_DIR");
    LogCapture log;
    const ShopTuning t = ShopTuning::Load();
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
    EXPECT_EQ(t.addPrice, 200);
    EXPECT_EQ(t.rewardCoins, 10);
}

}  // namespace
}  // namespace ft
