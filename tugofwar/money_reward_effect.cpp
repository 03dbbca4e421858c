#include "tugofwar/money_reward_effect.hpp"

#include "platform/core/game_object.hpp"
#include "shell/sound_manager.hpp"
#include "tugofwar/reward_credit.hpp"
#include "tugofwar/tug_war_game_manager.hpp"

namespace ft {

int32_t MoneyRewardEffect::Instalment(int32_t val, int n, int k) {
    const auto sofar = [&](int i) { return static_cast<int64_t>(val) * i / n; };
    return static_cast<int32_t>(sofar(k) - sofar(k - 1));
}

void MoneyRewardEffect::OnEnable() {
    const TugWar_GameManager* manager = TugWar_GameManager::instance.get();
    StartCoroutine(IncreaseMoneyReward(manager ? manager->rewardAfterLevelCompleteOrFail : 0));
}

void MoneyRewardEffect::OnDisable() {
    RewardCredit::PayAll();
}

void MoneyRewardEffect::ShowNextImage() {
    if (counterVal >= static_cast<int>(Anim_IMG_obj.size()) || counterVal < 0) counterVal = 0;
    if (const Ref<GameObject>& image = Anim_IMG_obj[static_cast<size_t>(counterVal)]) image->SetActive(true);
    ++counterVal;
}

Co MoneyRewardEffect::IncreaseMoneyReward(int32_t val) {
    const int n = static_cast<int>(Anim_IMG_obj.size());
    // Without images there is nothing to count up with: the reward lands at once.
    if (n == 0) RewardCredit::PayAll();
    for (int k = 1; k <= n; ++k) {
        ShowNextImage();
        co_await WaitForSeconds{kImageSeconds};
        if (Sound_Manager::instance) Sound_Manager::instance->BT_Money_Sound();
        incValue = Instalment(val, n, k);
        // Paid out of what the collect left owed: a second showing of the effect cannot pay twice.
        RewardCredit::Pay(incValue);
    }
    RewardCredit::PayAll();
    co_await WaitForSeconds{kHideAfter};
    gameObject()->SetActive(false);
}

}  // namespace ft
