// The shop's values in the data file: a price that would pay the player, or more coins than land
// before the reload, is refused with the key and the reason.
#include "tugofwar/shop_tuning.hpp"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/core/log.hpp"
#include "tests/platform/store/temp_dir.hpp"

namespace ft {
namespace {

class ShopTuningTest : public ::testing::Test {
protected:
    ShopTuningTest() { setenv("FT_ASSETS_DIR", dir_.path().c_str(), 1); }
    ~ShopTuningTest() override { unsetenv("FT_ASSETS_DIR"); }
    void Write(const std::string& text) { test::WriteBytes(dir_ / "PlayArea_TugWar.toml", text); }

    test::TempDir dir_;
};

TEST_F(ShopTuningTest, ANegativePriceOrTooManyCoinsIsRefused) {
    Write("[shop]\nadd_price = -1\nmerge_price = 450\nreward_coins = 18\n");
    LogCapture log;
    const ShopTuning t = ShopTuning::Load();
    EXPECT_EQ(t.addPrice, ShopTuning{}.addPrice);
    EXPECT_EQ(t.mergePrice, 450);
    EXPECT_EQ(t.rewardCoins, ShopTuning{}.rewardCoins);
    EXPECT_EQ(log.Count("\"shop.add_price\" must not be below 0"), 1);
    EXPECT_EQ(log.Count("\"shop.reward_coins\" must lie from 0 to 17"), 1);
}

TEST_F(ShopTuningTest, TheShippedFileIsReadWithoutComplaint) {
    unsetenv("FT_ASSETS_DIR");
    LogCapture log;
    const ShopTuning t = ShopTuning::Load();
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
    EXPECT_EQ(t.addPrice, 200);
    EXPECT_EQ(t.rewardCoins, 10);
}

}  // namespace
}  // namespace ft
