/*
 * Presses at most one purchase button per call, after testing the same team conditions and prices
 * that the purchase itself tests.
 */
#include "tugofwar/shop_autoplay.hpp"

#include "shell/autoplay_policy.hpp"
#include "tugofwar/money_and_upgrade_manager.hpp"
#include "tugofwar/tw_game_manager.hpp"

namespace ft {

bool BuyBeforeTheMatch(AutoplayControls& controls) {
    const MoneyAndUpgradeManager* money = MoneyAndUpgradeManager::instance.get();
    const TW_GameManager* teams = TW_GameManager::instance.get();
    if (!money || !teams) return false;
    const int32_t cash = MoneyAndUpgradeManager::StoredMoney();
    // With 250 in cash, a merge at 300 is passed over even if a pair is there, and an add at 200
    // is tried.
    if (teams->CanMerge() && cash >= money->current_MergePlayer_Price)
        return controls.PressButton("HomeScreen_Pannel/MergePlayer_BT");
    if (teams->CanAddPlayer() && cash >= money->current_AddPlayer_Price)
        return controls.PressButton("HomeScreen_Pannel/AddPlayer_BT");
    return false;
}

}  // namespace ft
