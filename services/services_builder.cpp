/*
 * Assembles one object out of the service components and hands the ones that need them their keys,
 * unit ids and page addresses. The values are written after AddComponent returns, so no component
 * can rely on them in its constructor.
 */
#include "services/services_builder.hpp"

#include "platform/config/settings.hpp"
#include "platform/core/world.hpp"
#include "services/ads_manager.hpp"
#include "services/analytics_init.hpp"
#include "services/analytics_lvl_data_sent_manager.hpp"
#include "services/mediation_ads_manager.hpp"
#include "services/rateus_share.hpp"
#include "services/social_init_sdk.hpp"

namespace ft {

GameObject* BuildServices(const Settings& settings) {
    GameObject* object = NewObject("Services");
    object->AddComponent<ADS_Manager>();
    auto* mediation = object->AddComponent<Mediation_ADS_Manager>();
    mediation->MediationSdkKey = settings.adSdkKey;
    mediation->InterstitialAdUnitId = settings.interstitialAdUnitId;
    mediation->RewardedAdUnitId = settings.rewardedAdUnitId;
    mediation->BannerAdUnitId = settings.bannerAdUnitId;
    auto* rate = object->AddComponent<RateUS_Share>();
    rate->AppStorePage = settings.AppStorePage();
    rate->DeveloperPage = settings.DeveloperPage();
    object->AddComponent<Analytics_Init>();
    object->AddComponent<Social_init_SDK>();
    object->AddComponent<Analytics_LVL_Data_sent_Manager>();
    // On a later scene build this can be a copy that removes itself, so reach the services through
    // pointers such as RateUS_Share::instance.
    return object;
}

}  // namespace ft
