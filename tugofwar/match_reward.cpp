#include "tugofwar/match_reward.hpp"

#include <algorithm>
#include <limits>

#include "platform/store/store.hpp"
#include "shell/advert_hooks.hpp"
#include "shell/saved_counter.hpp"
#include "shell/saved_keys.hpp"

namespace ft {
namespace {

constexpr int32_t kStartingMoney = 1000;

}  // namespace

int32_t ScaledMatchReward(int32_t base, int32_t displayLevel) {
    const int64_t scaled =
        static_cast<int64_t>(std::max(base, 0)) * (static_cast<int64_t>(std::max(displayLevel, 0)) + 1);
    return static_cast<int32_t>(std::min<int64_t>(scaled, std::numeric_limits<int32_t>::max()));
}

void CreditMatchReward(int32_t reward) {
    if (MoneyAccount::instance) {
        MoneyAccount::instance->AddMoneyInAccountAndSetUI(reward);
        return;
    }
    if (!Store::HasKey(keys::PLAYER_MONEY)) Store::SetInt(keys::PLAYER_MONEY, kStartingMoney);
    AddToStoredInt(keys::PLAYER_MONEY, reward);
}

}  // namespace ft
