#pragma once
// The ad-mediation SDK seen from the game: starts it with the key, keeps one interstitial and one rewarded
// video loaded ahead of need (reloading with a growing wait after failures), creates the banner, and turns
// the reward of a finished video into ADS_Manager's reward dispatch.
#include <cstdint>
#include <string>

#include "platform/config/settings.hpp"
#include "platform/core/component.hpp"

namespace ft {

class AdMediation;
struct AdErrorInfo;

class Mediation_ADS_Manager : public Behaviour {
public:
    static inline Ref<Mediation_ADS_Manager> instance;

    std::string MediationSdkKey = Settings::kSdkKeyPlaceholder;  // a secret: never logged
    std::string InterstitialAdUnitId = Settings::kInterstitialPlaceholder;
    std::string RewardedAdUnitId = Settings::kRewardedPlaceholder;
    std::string BannerAdUnitId = Settings::kBannerPlaceholder;
    bool isBannerShowing = false;
    int interstitialRetryAttempt = 0;
    int rewardedRetryAttempt = 0;

    void MEDIATION_Show_BannerADS();
    void MEDIATION_Hide_BannerADS();
    void MEDIATION_ShowInterstitial();
    void MEDIATION_ShowRewardedAd();
    void Rewardcomplet_Earn_Bonus();

    // Seconds before the next load after this many consecutive failures: 2, 4, 8, ... up to 64.
    static float RetryDelaySeconds(int failedAttempts);

protected:
    void Awake() override;
    void Start() override;

private:
    static AdMediation* Sdk();
    void OnSdkInitialized();
    void InitializeInterstitialAds();
    void LoadInterstitial();
    void InitializeRewardedAds();
    void LoadRewardedAd();
    void InitializeBannerAds();
    struct Format;
    static const Format kInterstitial, kRewarded;
    template <class Events>
    void RegisterReloads(Events& events, const Format& format);
    void OnRewardedReceivedReward();

    bool bannerCreated_ = false;
    // Set when a video goes on screen and cleared when it pays: one video pays once.
    bool rewardDue_ = false;
};

}  // namespace ft
