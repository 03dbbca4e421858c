#pragma once
// What the game asks of the adverts: the banner, interstitials and rewarded videos, each request a
// moment after it is made, and the reward a finished video pays, named by "VideoAdCall".
#include "platform/core/component.hpp"
#include "shell/advert_hooks.hpp"

namespace ft {

class ADS_Manager : public AdvertService {
public:
    static inline Ref<ADS_Manager> instance;

    static constexpr int32_t kSkipLevelReward = 1;
    static constexpr int32_t kMoneyReward = 2;
    static constexpr int32_t kMoneyRewardAmount = 100;

    void Show_Banner_ADS() { StartCoroutine(Wait_Show_Banner()); }
    void HideBanner_ADS();
    void ShowInterstitial() override { StartCoroutine(Wait_Show_INS()); }
    void ShowRewardedVideo() override { StartCoroutine(Wait_Show_RWD()); }
    // Pays the reward named by "VideoAdCall" (1: skip the level, 2: money) and clears the key.
    void GiveRewardMethodCall();

    Co Wait_Show_Banner();
    Co Wait_Show_INS();
    Co Wait_Show_RWD();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};

}  // namespace ft
