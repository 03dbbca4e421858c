/*
 * Holds a collected reward as a stored debt: Open adds to it, Pay moves money from it to the
 * balance and PayAll clears what remains.
 */
#include "tugofwar/reward_credit.hpp"

#include <algorithm>

#include "platform/store/store.hpp"
#include "shell/advert_hooks.hpp"
#include "shell/saved_counter.hpp"
#include "shell/saved_keys.hpp"
#include "tugofwar/money_and_upgrade_manager.hpp"

namespace ft::RewardCredit {

void Open(int32_t reward) {
    AddToStoredInt(keys::PendingMoneyReward, std::max(reward, 0));
}

int32_t Pending() {
    return ReadNonNegative(keys::PendingMoneyReward);
}

int32_t Pay(int32_t amount) {
    const int32_t owed = Pending();
    // Owed 30 and asked for 50, it pays 30; a negative amount pays 0.
    const int32_t paid = std::clamp(amount, 0, owed);
    if (paid == 0) return 0;
    // Lives until the return, so crediting the balance and lowering the debt fall in one batch.
    StoreBatch payment;
    if (MoneyAccount::instance)
        MoneyAccount::instance->AddMoneyInAccountAndSetUI(paid);
    else
        MoneyAndUpgradeManager::SaveMoney(static_cast<int64_t>(MoneyAndUpgradeManager::StoredMoney()) + paid);
    Store::SetInt(keys::PendingMoneyReward, owed - paid);
    return paid;
}

int32_t PayAll() {
    return Pay(Pending());
}

}  // namespace ft::RewardCredit
