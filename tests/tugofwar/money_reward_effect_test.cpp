// The reward counted up after the collect: instalments that add up to the reward exactly, credited
// once whatever happens between the press and the last coin.
#include <limits>

#include "tests/tugofwar/money_fixture.hpp"
#include "tugofwar/money_reward_effect.hpp"

namespace ft::testing {
namespace {

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

// Each step is the even share rounded down or at most one more, and the steps sum to the reward:
// 1001 over 3 coins gives 333, 334 and 334.
TEST(RewardInstalments, AddUpToTheRewardInNearlyEvenSteps) {
    for (const int32_t reward : {0, 1, 7, 299, 1001, 1495, kMax})
        for (const int images : {1, 3, 10, 17}) {
            // The sum is 64-bit so that steps adding up to more than kMax show as a wrong total
            // instead of overflowing.
            int64_t total = 0;
            for (int k = 1; k <= images; ++k) {
                const int32_t step = MoneyRewardEffect::Instalment(reward, images, k);
                EXPECT_GE(step, reward / images) << reward << " over " << images;
                // Widened before the 1 is added, because kMax over one image plus 1 does not fit
                // in 32 bits.
                EXPECT_LE(step, int64_t{reward} / images + 1) << reward << " over " << images;
                total += step;
            }
            EXPECT_EQ(total, reward) << reward << " over " << images;
        }
}

class MoneyRewardTest : public MoneyFixture {
protected:
    // A decided match waiting for its collect, paying `reward`.
    void DecidedMatch(int32_t reward, bool won = true) {
        // The load comes first because it replaces the manager, and the flag and reward must be
        // set on the new one.
        LoadMatch();
        (won ? manager->IS_WIN : manager->IS_LOOSE) = true;
        manager->rewardAfterLevelCompleteOrFail = reward;
    }
};

TEST_F(MoneyRewardTest, EachCoinCreditsItsInstalmentAndTheTextsFollow) {
    // Must be set before the load, since BuildShop reads coins when it builds the two effects.
    coins = 3;
    DecidedMatch(1001);
    manager->RestartGameAfterMoneyAnimationComplete();
    std::vector<int32_t> seen{Money()};
    // The limit of 60 frames ends the loop if the count-up never reaches 1000 + 1001.
    for (int frame = 0; frame < 60 && Money() != 2001; ++frame) {
        Step();
        // Notes the balance just when it changes, so frames between two coins leave no entry.
        if (Money() != seen.back()) seen.push_back(Money());
    }
    EXPECT_EQ(seen, (std::vector<int32_t>{1000, 1333, 1667, 2001}));
    // 2001 is cut to three digits, which hides the last 1.
    EXPECT_EQ(money->playerMoneyWinPopupTXT->text, "2.00K");
    EXPECT_EQ(RewardCredit::Pending(), 0);
    EXPECT_FALSE(manager->moneyRewardEffectLose->activeSelf());
    RunFor(MoneyRewardEffect::kHideAfter);
    EXPECT_FALSE(manager->moneyRewardEffectWin->activeSelf());
}

TEST_F(MoneyRewardTest, WithoutCoinsTheRewardLandsAtOnce) {
    coins = 0;
    DecidedMatch(7, false);
    manager->RestartGameAfterMoneyAnimationComplete();
    EXPECT_EQ(Money(), 1007);
}

TEST_F(MoneyRewardTest, ASecondPressAndTheReloadCreditNothingMore) {
    DecidedMatch(299);
    manager->RestartGameAfterMoneyAnimationComplete();
    manager->RestartGameAfterMoneyAnimationComplete();
    // The Ref turns empty once its object is destroyed, which proves that the restart really
    // replaced the scene before the money is compared.
    const Ref<TugWar_GameManager> collected = manager;
    RunFor(TugWar_GameManager::kRestartDelay + 0.1f);
    ASSERT_FALSE(collected);  // the scene was played again
    EXPECT_EQ(Money(), 1299);
    LoadMatch();
    EXPECT_EQ(Money(), 1299);
}

TEST_F(MoneyRewardTest, ASceneLeftMidCountStillCreditsTheRestOnce) {
    DecidedMatch(1001);
    manager->RestartGameAfterMoneyAnimationComplete();
    // Long enough for some of the ten coins and too short for all of them; the two asserts below
    // confirm that the scene is left in mid-count.
    RunFor(0.35f);
    ASSERT_GT(Money(), 1000);
    ASSERT_LT(Money(), 2001);
    LoadMatch();
    EXPECT_EQ(Money(), 2001);
    EXPECT_EQ(RewardCredit::Pending(), 0);
}

TEST_F(MoneyRewardTest, ARewardLeftOwedByAKillLandsAtTheNextVisit) {
    Store::SetInt(keys::PLAYER_MONEY, 100);
    Store::SetInt(keys::PendingMoneyReward, 500);
    LoadMatch();
    EXPECT_EQ(Money(), 600);
    EXPECT_EQ(money->playerMoneyTXT->text, "600");
    // The first load paid the 500 and must have cleared the debt as well, or this one would pay it
    // again and show 1100.
    LoadMatch();
    EXPECT_EQ(Money(), 600);
}

TEST_F(MoneyRewardTest, AFullAccountStaysFullAndOwesNothing) {
    // With the account at the 32-bit limit there is no room for the 1495, so the excess is dropped
    // and not kept as owed.
    Store::SetInt(keys::PLAYER_MONEY, kMax);
    DecidedMatch(1495);
    manager->RestartGameAfterMoneyAnimationComplete();
    RunFor(1.5f);
    EXPECT_EQ(Money(), kMax);
    EXPECT_EQ(money->playerMoneyTXT->text, "2.14B");
    EXPECT_EQ(RewardCredit::Pending(), 0);
}

}  // namespace
}  // namespace ft::testing
