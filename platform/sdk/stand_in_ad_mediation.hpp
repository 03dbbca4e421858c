#pragma once
// The ad-mediation SDK on a desktop: no network, so loads succeed after a short time or fail as scripted,
// and an advert shows as the game's own topmost overlay. Tests and scripts steer it through `script`.
#include <map>
#include <memory>
#include <string>

#include "platform/core/object.hpp"
#include "platform/sdk/ad_mediation.hpp"

namespace ft {

class AdvertOverlay;
class GameObject;

// What the stand-in does; changed between frames by tests and automation.
struct AdScript {
    float startupDelay = 0.5f;    // from start-up to the initialised notice
    float loadDelay = 1.0f;       // from a load to its loaded or failed event
    float videoSeconds = 5.0f;    // a rewarded video pays once it has played this long
    bool noFill = false;          // every load fails with NO_FILL
    int failuresLeft = 0;         // the next loads fail with failureCode
    int displayFailuresLeft = 0;  // the next adverts shown fail to display, with failureCode
    AdErrorCode failureCode = AdErrorCode::NetworkError;
};

class StandInAdMediation : public AdMediation {
public:
    StandInAdMediation();
    ~StandInAdMediation() override;

    AdScript script;

    void SetSdkKey(const std::string& key) override;
    void InitializeSdk() override;
    bool IsInitialized() const override { return initialized_; }

    void LoadInterstitial(const std::string& adUnit) override { Load(adUnit, kInterstitial); }
    bool IsInterstitialReady(const std::string& adUnit) const override { return IsReady(adUnit); }
    void ShowInterstitial(const std::string& adUnit) override { Show(adUnit, kInterstitial); }

    void LoadRewardedAd(const std::string& adUnit) override { Load(adUnit, kRewarded); }
    bool IsRewardedAdReady(const std::string& adUnit) const override { return IsReady(adUnit); }
    void ShowRewardedAd(const std::string& adUnit) override { Show(adUnit, kRewarded); }

    void CreateBanner(const std::string& adUnit, BannerPosition position) override;
    void SetBannerBackgroundColor(const std::string& adUnit, Color color) override;
    void ShowBanner(const std::string& adUnit) override;
    void HideBanner(const std::string& adUnit) override;

    bool startRequested() const { return startRequested_; }
    // Loads that reached the network (a load while one is loading or loaded is not one).
    int loadsOf(const std::string& adUnit) const;
    bool bannerVisible() const;
    // The advert on screen, or nullptr.
    AdvertOverlay* overlay() const;
    // Start-up, each unit, the banner and the advert on screen, as one JSON object.
    std::string StateJson() const;

    static constexpr const char* kInterstitial = "INTERSTITIAL";
    static constexpr const char* kRewarded = "REWARDED";
    static constexpr const char* kBanner = "BANNER";

private:
    struct Unit {
        std::string format;
        bool loading = false;
        bool ready = false;
        int loads = 0;
    };
    struct Banner {
        std::string adUnit;
        bool atBottom = true;
        Color background{0, 0, 0, 1};
        bool loaded = false;
        bool shown = false;
        Ref<GameObject> view;
    };

    // Posts fn to run later on this stand-in, unless it has been replaced by then.
    void Later(float seconds, std::function<void(StandInAdMediation&)> fn);
    bool NextLoadFails(AdErrorCode& code);
    void Load(const std::string& adUnit, const char* format);
    void Finished(const std::string& adUnit, bool failed, AdErrorCode code);
    bool IsReady(const std::string& adUnit) const;
    void Show(const std::string& adUnit, const char* format);
    void LoadBanner();
    void UpdateBannerView();
    const AdHandler& LoadedHandler(const std::string& format) const;
    const ErrorHandler& FailedHandler(const std::string& format) const;

    std::shared_ptr<StandInAdMediation*> self_;
    bool keySet_ = false;
    bool startRequested_ = false;
    bool initialized_ = false;
    std::map<std::string, Unit, std::less<>> units_;
    std::unique_ptr<Banner> banner_;
    Ref<AdvertOverlay> overlay_;
};

}  // namespace ft
