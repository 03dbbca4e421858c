#include "services/ads_manager.hpp"

#include "platform/core/log.hpp"
#include "platform/store/store.hpp"
#include "services/keep_first_instance.hpp"
#include "services/mediation_ads_manager.hpp"
#include "shell/coin_burst.hpp"
#include "shell/level_frame.hpp"
#include "shell/saved_keys.hpp"

namespace ft {
namespace {

constexpr float kRequestDelay = 0.2f;

}  // namespace

void ADS_Manager::Awake() {
    if (!KeepFirstInstance(this, instance)) return;
    AdvertService::instance = this;
    // A reward stored before a video that this process never showed (the game was killed meanwhile)
    // belongs to no video: paying it would hand out a reward nobody watched for.
    if (Store::GetInt(keys::VideoAdCall) != 0) {
        Store::SetInt(keys::VideoAdCall, 0);
        Log::Info("Cleared a video reward left from an earlier run");
    }
}

void ADS_Manager::Start() {
    if (instance != this) return;
    Show_Banner_ADS();
}

void ADS_Manager::OnDestroy() {
    if (AdvertService::instance == this) AdvertService::instance = nullptr;
}

Co ADS_Manager::Wait_Show_Banner() {
    co_await WaitForSeconds{kRequestDelay};
    if (Mediation_ADS_Manager::instance) Mediation_ADS_Manager::instance->MEDIATION_Show_BannerADS();
    Log::Info("Show Banner");
}

void ADS_Manager::HideBanner_ADS() {
    if (Mediation_ADS_Manager::instance) Mediation_ADS_Manager::instance->MEDIATION_Hide_BannerADS();
    Log::Info("Hide Banner");
}

Co ADS_Manager::Wait_Show_INS() {
    co_await WaitForSeconds{kRequestDelay};
    if (Mediation_ADS_Manager::instance) Mediation_ADS_Manager::instance->MEDIATION_ShowInterstitial();
    Log::Info("Show Int");
}

Co ADS_Manager::Wait_Show_RWD() {
    co_await WaitForSeconds{kRequestDelay};
    if (Mediation_ADS_Manager::instance) Mediation_ADS_Manager::instance->MEDIATION_ShowRewardedAd();
    Log::Info("Show Reward Video");
}

void ADS_Manager::GiveRewardMethodCall() {
    const int32_t reward = Store::GetInt(keys::VideoAdCall);
    // Cleared first: a restart of the level below must find nothing left to pay.
    Store::SetInt(keys::VideoAdCall, 0);
    if (reward == kSkipLevelReward && VideoRewardTargets::skippableLevel) {
        LevelFrame* level = VideoRewardTargets::skippableLevel.get();
        level->LVL_Increase();
        level->Restart_BT();
    } else if (reward == kMoneyReward && MoneyAccount::instance) {
        MoneyAccount::instance->AddMoneyInAccountAndSetUI(kMoneyRewardAmount);
        if (CoinBurst::instance) CoinBurst::instance->Play();
    }
}

}  // namespace ft
