#pragma once
// The settings that are not scene data: the application's identity, its frame rate, the ad SDK key and ad
// units, and the store's addresses. Read from settings.toml; whatever is missing or malformed keeps its
// built-in value.
#include <filesystem>
#include <string>
#include <string_view>

namespace ft {

struct Settings {
    static constexpr const char* kSdkKeyPlaceholder = "ENTER_SDK_KEY_HERE";
    static constexpr const char* kInterstitialPlaceholder = "ENTER_INTERSTITIAL_AD_UNIT_ID_HERE";
    static constexpr const char* kRewardedPlaceholder = "ENTER_REWARD_AD_UNIT_ID_HERE";
    static constexpr const char* kBannerPlaceholder = "ENTER_BANNER_AD_UNIT_ID_HERE";

    std::string productName = "Four Trials";
    std::string identifier = "com.fourtrialsgames.fourtrials";
    std::string companyName = "Four Trials Games";
    // Frames a second where vsync does not pace them.
    int frameRate = 60;
    static constexpr int kMaxFrameRate = 1000;
    // A secret: never written to the log, not even in a message about it.
    std::string adSdkKey = kSdkKeyPlaceholder;
    std::string interstitialAdUnitId = kInterstitialPlaceholder;
    std::string rewardedAdUnitId = kRewardedPlaceholder;
    std::string bannerAdUnitId = kBannerPlaceholder;
    // Each is followed by the value of its query key id.
    std::string storeAppDetailsAddress = "https://play.google.com/store/apps/details?id=";
    std::string storeDeveloperAddress = "https://play.google.com/store/apps/developer?id=";

    // Reads a settings file; a missing file gives the built-in values, problems are logged.
    static Settings Load(const std::filesystem::path& file);
    // Reads settings.toml of the assets folder.
    static Settings LoadDefault();

    // The app's store page: the app-details address with the identifier.
    std::string AppStorePage() const;
    // The developer's store page: the developer-page address with the company name.
    std::string DeveloperPage() const;
    // Copies name, identifier and company into Application.
    void ApplyToApplication() const;
};

// Percent-encodes everything but the unreserved characters, for a value inside a query.
std::string EncodeQueryValue(std::string_view value);

}  // namespace ft
