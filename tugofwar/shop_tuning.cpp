/*
 * Starts from the built-in values and replaces each with the data file's entry if that lies in
 * range; an entry out of range is reported and the built-in value kept.
 */
#include "tugofwar/shop_tuning.hpp"

#include "platform/config/data_file.hpp"
#include "tugofwar/tug_war_game_manager.hpp"

namespace ft {
namespace {

// The reload comes 1.8 s after the collect, and each coin takes 0.1 s.
constexpr int kMostCoins = 17;

int Price(const DataFile& data, const char* key, int fallback) {
    const int value = data.GetInt(key, fallback);
    if (value >= 0) return value;
    data.Report(key, "must not be below 0; the built-in price stands");
    return fallback;
}

}  // namespace

ShopTuning ShopTuning::Load() {
    ShopTuning t;
    const DataFile data = DataFile::LoadScene(kTugWarSceneName);
    t.addPrice = Price(data, "shop.add_price", t.addPrice);
    t.mergePrice = Price(data, "shop.merge_price", t.mergePrice);
    const int coins = data.GetInt("shop.reward_coins", t.rewardCoins);
    // Zero is allowed, as a reward effect without images pays at once; 17 coins take 1.7 s of the
    // 1.8 s there are.
    if (coins >= 0 && coins <= kMostCoins)
        t.rewardCoins = coins;
    else
        data.Report("shop.reward_coins",
                    "must lie from 0 to 17, so every coin lands before the scene reloads");
    return t;
}

}  // namespace ft
