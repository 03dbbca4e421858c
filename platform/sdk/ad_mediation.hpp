#pragma once
// The ad-mediation SDK as the game uses it: start-up with a key, interstitials and rewarded videos loaded
// per ad unit ahead of need, and a banner. Every answer comes back later as an event, delivered on the main
// thread between frames (SdkEvents), never from inside the call that caused it.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/math.hpp"
#include "platform/sdk/installed.hpp"

namespace ft {

enum class AdErrorCode : int32_t {
    Unspecified = -1,
    NoFill = 204,
    NetworkError = -1000,
    Timeout = -1001,
    NotInitialized = -5001,
    InternalError = -5000,
};

// The code's name as the log shows it ("NO_FILL"); and back, for scripts.
std::string_view AdErrorCodeName(AdErrorCode code);
std::optional<AdErrorCode> AdErrorCodeNamed(std::string_view name);

struct AdInfo {
    std::string adUnitIdentifier;
    std::string format;  // "INTERSTITIAL", "REWARDED" or "BANNER"
    double revenue = 0;
};

struct AdErrorInfo {
    AdErrorCode code = AdErrorCode::Unspecified;
    std::string message;
};

struct AdReward {
    std::string label;
    int amount = 0;
};

enum class BannerPosition { BottomCenter, TopCenter };

class AdMediation : public Installed<AdMediation> {
public:
    using AdHandler = std::function<void(const std::string& adUnit, const AdInfo&)>;
    using ErrorHandler = std::function<void(const std::string& adUnit, const AdErrorInfo&)>;
    using RewardHandler = std::function<void(const std::string& adUnit, const AdReward&, const AdInfo&)>;

    struct InterstitialEvents {
        AdHandler onLoaded;
        ErrorHandler onLoadFailed;
        ErrorHandler onDisplayFailed;
        AdHandler onHidden;
        AdHandler onRevenuePaid;
    };
    struct RewardedEvents {
        AdHandler onLoaded;
        ErrorHandler onLoadFailed;
        ErrorHandler onDisplayFailed;
        AdHandler onDisplayed;
        AdHandler onClicked;
        AdHandler onHidden;
        RewardHandler onReceivedReward;
        AdHandler onRevenuePaid;
    };
    struct BannerEvents {
        AdHandler onLoaded;
        ErrorHandler onLoadFailed;
        AdHandler onClicked;
        AdHandler onRevenuePaid;
    };

    virtual ~AdMediation() = default;

    // Handlers are registered by assigning them; an empty one drops its event.
    std::function<void()> onSdkInitialized;
    InterstitialEvents interstitialEvents;
    RewardedEvents rewardedEvents;
    BannerEvents bannerEvents;

    virtual void SetSdkKey(const std::string& key) = 0;
    virtual void InitializeSdk() = 0;
    virtual bool IsInitialized() const = 0;

    virtual void LoadInterstitial(const std::string& adUnit) = 0;
    virtual bool IsInterstitialReady(const std::string& adUnit) const = 0;
    virtual void ShowInterstitial(const std::string& adUnit) = 0;

    virtual void LoadRewardedAd(const std::string& adUnit) = 0;
    virtual bool IsRewardedAdReady(const std::string& adUnit) const = 0;
    virtual void ShowRewardedAd(const std::string& adUnit) = 0;

    virtual void CreateBanner(const std::string& adUnit, BannerPosition position) = 0;
    virtual void SetBannerBackgroundColor(const std::string& adUnit, Color color) = 0;
    virtual void ShowBanner(const std::string& adUnit) = 0;
    virtual void HideBanner(const std::string& adUnit) = 0;
};

}  // namespace ft
