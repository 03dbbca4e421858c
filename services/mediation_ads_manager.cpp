/*
 * Runs the banner, the interstitial and the rewarded video through the mediation SDK. Start hooks
 * the initialisation callback and starts the SDK; OnSdkInitialized then registers each format's
 * events and requests its first advert. The interstitial and the rewarded video share
 * RegisterReloads, which asks for the next advert after a dismissal or a failure. A show request
 * displays an advert that is ready, or else only starts a load. The flag rewardDue_ lets one shown
 * video pay once, through ADS_Manager.
 */
#include "services/mediation_ads_manager.hpp"

#include <algorithm>

#include "platform/core/log.hpp"
#include "platform/sdk/ad_mediation.hpp"
#include "services/ads_manager.hpp"
#include "services/keep_first_instance.hpp"

namespace ft {
namespace {

// Caps the wait at 2 to the power of 6, which is 64 seconds.
constexpr int kMaxRetryExponent = 6;

std::string CodeName(const AdErrorInfo& error) {
    return std::string(AdErrorCodeName(error.code));
}

// Each SDK handler reaches the manager only while it lives: the SDK outlives every scene and test.
template <class Fn>
auto WhileAlive(Mediation_ADS_Manager* manager, Fn fn) {
    // Drops the leading string each event passes and forwards the rest. The handler keeps fn by
    // value, so anything fn refers to must live as long as the SDK may call it.
    return [self = Ref<Mediation_ADS_Manager>(manager), fn](const std::string&, const auto&... rest) {
        if (self) fn(*self, rest...);
    };
}

auto LogOnly(const char* line) {
    // Only the pointer is kept, so the line must be a string literal or live as long.
    return [line](const std::string&, const auto&...) { Log::Info(line); };
}

}  // namespace

float Mediation_ADS_Manager::RetryDelaySeconds(int failedAttempts) {
    // The wait doubles with each failure: 2 seconds after the first, 4 after the second, 64 from
    // the sixth on. Clamping also keeps the shift within range for a negative or very large count.
    return static_cast<float>(1 << std::clamp(failedAttempts, 0, kMaxRetryExponent));
}

AdMediation* Mediation_ADS_Manager::Sdk() {
    return AdMediation::instance();
}

void Mediation_ADS_Manager::Awake() {
    KeepFirstInstance(this, instance);
}

void Mediation_ADS_Manager::Start() {
    // A later copy is already being destroyed and must not replace the callback of the surviving
    // manager.
    if (instance != this) return;
    AdMediation* sdk = Sdk();
    if (!sdk) {
        Log::Warning("Ad mediation is not available; no adverts this run");
        return;
    }
    // Set before InitializeSdk, so that an initialisation that completes at once is not missed.
    sdk->onSdkInitialized = [self = Ref<Mediation_ADS_Manager>(this)] {
        if (self) self->OnSdkInitialized();
    };
    sdk->SetSdkKey(MediationSdkKey);
    sdk->InitializeSdk();
}

void Mediation_ADS_Manager::OnSdkInitialized() {
    Log::Info("Ad mediation SDK is initialized");
    InitializeInterstitialAds();
    InitializeRewardedAds();
    InitializeBannerAds();
}

// The interstitial and the rewarded video reload alike: a growing wait after a failed load, at once after
// a failed display or a dismissal. Each has its own counter and its own words in the log.
struct Mediation_ADS_Manager::Format {
    const char* noun;  // "Interstitial", "Rewarded ad"
    // Pointers to members let one set of handlers work on either format's counter, loader and
    // flag.
    int Mediation_ADS_Manager::*retryAttempt;
    void (Mediation_ADS_Manager::*load)();
    bool Mediation_ADS_Manager::*rewardDue;  // a video that failed to show pays nothing; else null
};

const Mediation_ADS_Manager::Format Mediation_ADS_Manager::kInterstitial{
    "Interstitial", &Mediation_ADS_Manager::interstitialRetryAttempt,
    &Mediation_ADS_Manager::LoadInterstitial, nullptr};
const Mediation_ADS_Manager::Format Mediation_ADS_Manager::kRewarded{
    "Rewarded ad", &Mediation_ADS_Manager::rewardedRetryAttempt, &Mediation_ADS_Manager::LoadRewardedAd,
    &Mediation_ADS_Manager::rewardDue_};

// A template because the two event structs are different types; it needs only the four events
// assigned here.
template <class Events>
void Mediation_ADS_Manager::RegisterReloads(Events& events, const Format& format) {
    // The noun is copied into each handler, but the format is held by reference, so pass only the
    // static constants and never a local Format.
    const std::string noun = format.noun;
    events.onLoaded = WhileAlive(this, [noun, &format](Mediation_ADS_Manager& m, const auto&) {
        Log::Info(noun + " loaded");
        // A success ends the run of failures, so the next one waits 2 seconds again.
        m.*format.retryAttempt = 0;
    });
    events.onLoadFailed = WhileAlive(this, [noun, &format](Mediation_ADS_Manager& m, const AdErrorInfo& e) {
        // Counted before the delay is worked out, so the first failure passes 1, not 0.
        const int attempt = ++(m.*format.retryAttempt);
        Log::Info(noun + " failed to load with error code: " + CodeName(e));
        m.Invoke([&m, &format] { (m.*format.load)(); }, RetryDelaySeconds(attempt));
    });
    events.onDisplayFailed =
        WhileAlive(this, [noun, &format](Mediation_ADS_Manager& m, const AdErrorInfo& e) {
            Log::Info(noun + " failed to display with error code: " + CodeName(e));
            if (format.rewardDue) m.*format.rewardDue = false;
            (m.*format.load)();
        });
    events.onHidden = WhileAlive(this, [noun, &format](Mediation_ADS_Manager& m, const auto&) {
        // The due flag is left as it is, so a reward event that arrives after the dismissal still
        // pays.
        Log::Info(noun + " dismissed");
        (m.*format.load)();
    });
}

void Mediation_ADS_Manager::InitializeInterstitialAds() {
    AdMediation::InterstitialEvents& events = Sdk()->interstitialEvents;
    // The handlers go in before the first load, so that its outcome is already covered.
    RegisterReloads(events, kInterstitial);
    events.onRevenuePaid = LogOnly("Interstitial revenue paid");
    LoadInterstitial();
}

void Mediation_ADS_Manager::LoadInterstitial() {
    // Delayed retries also end up here, so the SDK is looked up and tested on each call.
    if (AdMediation* sdk = Sdk()) sdk->LoadInterstitial(InterstitialAdUnitId);
}

void Mediation_ADS_Manager::InitializeRewardedAds() {
    AdMediation::RewardedEvents& events = Sdk()->rewardedEvents;
    RegisterReloads(events, kRewarded);
    events.onDisplayed = LogOnly("Rewarded ad displayed");
    events.onClicked = LogOnly("Rewarded ad clicked");
    events.onReceivedReward = WhileAlive(this, [](Mediation_ADS_Manager& m, const auto&, const auto&) {
        Log::Info("Rewarded ad received reward");
        m.OnRewardedReceivedReward();
    });
    // The impression is paid whether or not the video is watched to the end, so it pays no reward.
    events.onRevenuePaid = LogOnly("Rewarded ad revenue paid");
    LoadRewardedAd();
}

void Mediation_ADS_Manager::LoadRewardedAd() {
    if (AdMediation* sdk = Sdk()) sdk->LoadRewardedAd(RewardedAdUnitId);
}

void Mediation_ADS_Manager::OnRewardedReceivedReward() {
    // The flag is down when no video has been shown, after one has paid and after a failed
    // display.
    if (!rewardDue_) {
        Log::Info("Rewarded ad reward ignored: this video has paid already");
        return;
    }
    // Cleared before paying, so a second reward event for the same video finds nothing due, even
    // if it comes during the payment.
    rewardDue_ = false;
    Rewardcomplet_Earn_Bonus();
}

void Mediation_ADS_Manager::InitializeBannerAds() {
    AdMediation* sdk = Sdk();
    AdMediation::BannerEvents& events = sdk->bannerEvents;
    events.onLoaded = LogOnly("Banner ad loaded");
    // Unlike the other two formats, a failed banner is only logged; no reload is requested here.
    events.onLoadFailed = [](const std::string&, const AdErrorInfo& e) {
        Log::Info("Banner ad failed to load with error code: " + CodeName(e));
    };
    events.onClicked = LogOnly("Banner ad clicked");
    events.onRevenuePaid = LogOnly("Banner ad revenue paid");
    sdk->CreateBanner(BannerAdUnitId, BannerPosition::BottomCenter);
    sdk->SetBannerBackgroundColor(BannerAdUnitId, Color{0, 0, 0, 1});
    // From here on the show and hide methods reach the SDK; until now they only recorded what was
    // wanted.
    bannerCreated_ = true;
    // Asked for before the SDK was ready: shown now rather than never.
    if (isBannerShowing) sdk->ShowBanner(BannerAdUnitId);
}

void Mediation_ADS_Manager::MEDIATION_Show_BannerADS() {
    // Repeated calls send a single ShowBanner. Before the banner exists only the flag is set, and
    // InitializeBannerAds acts on it.
    if (!isBannerShowing && bannerCreated_ && Sdk()) Sdk()->ShowBanner(BannerAdUnitId);
    isBannerShowing = true;
}

void Mediation_ADS_Manager::MEDIATION_Hide_BannerADS() {
    // A hide that comes before the banner exists withdraws the earlier wish, so the banner is
    // created but not shown.
    if (isBannerShowing && bannerCreated_ && Sdk()) Sdk()->HideBanner(BannerAdUnitId);
    isBannerShowing = false;
}

void Mediation_ADS_Manager::MEDIATION_ShowInterstitial() {
    AdMediation* sdk = Sdk();
    if (!sdk) return;
    if (sdk->IsInterstitialReady(InterstitialAdUnitId)) {
        sdk->ShowInterstitial(InterstitialAdUnitId);
        return;
    }
    // This request is not remembered: the advert loaded now waits for the next call.
    Log::Info("Interstitial not ready; loading one");
    LoadInterstitial();
}

void Mediation_ADS_Manager::MEDIATION_ShowRewardedAd() {
    AdMediation* sdk = Sdk();
    if (!sdk) return;
    if (!sdk->IsRewardedAdReady(RewardedAdUnitId)) {
        Log::Info("Rewarded ad not ready; loading one");
        LoadRewardedAd();
        return;
    }
    // Raised before the show call, because a display failure reported during that call must be
    // able to lower it; raised afterwards, it would stay up for a video nobody saw.
    rewardDue_ = true;
    sdk->ShowRewardedAd(RewardedAdUnitId);
}

void Mediation_ADS_Manager::Rewardcomplet_Earn_Bonus() {
    // Which reward is paid depends on the stored key that GiveRewardMethodCall reads. Without an
    // ADS_Manager nothing is paid, although the flag is already spent.
    if (ADS_Manager::instance) ADS_Manager::instance->GiveRewardMethodCall();
}

}  // namespace ft
