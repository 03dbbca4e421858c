/*
 * Overlays the values of a settings file on the defaults of a Settings object and builds store
 * addresses from the result. Load starts from the built-in values and passes each field as both
 * fallback and destination, so a key that is missing or refused leaves its field unchanged. The
 * page methods append a percent-encoded value to a configured address, and ApplyToApplication
 * publishes the identity to the statics of Application.
 */
#include "platform/config/settings.hpp"

#include <cstdio>
#include <string>

#include "platform/config/assets_dir.hpp"
#include "platform/config/data_file.hpp"
#include "platform/core/application.hpp"

namespace ft {
namespace {

// An empty setting would build broken addresses or ad requests: the built-in value is safer.
void ReadText(const DataFile& file, std::string_view key, std::string& field,
              DataFile::Value kind = DataFile::Value::Plain) {
    // The current field is the fallback, so a missing or mistyped key comes back as the same text
    // and is simply stored again.
    std::string value = file.GetString(key, field, kind);
    if (value.empty()) {
        file.Report(key, "is empty", kind);
        return;
    }
    field = std::move(value);
}

// Zero would stall the loop and a huge rate is no pacing at all: both keep the built-in rate.
void ReadFrameRate(const DataFile& file, int& rate) {
    const int value = file.GetInt("application.frame_rate", rate);
    // Both ends are allowed: 1 and 1000 pass, 0 and 1001 are refused.
    if (value < 1 || value > Settings::kMaxFrameRate) {
        file.Report("application.frame_rate", "must be 1 to " + std::to_string(Settings::kMaxFrameRate));
        return;
    }
    rate = value;
}

// Explicit ASCII ranges do not depend on the locale as isalnum does, so bytes of UTF-8 letters are
// always escaped.
bool IsUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

}  // namespace

Settings Settings::Load(const std::filesystem::path& path) {
    Settings s;
    // Hide is needed because this file holds the SDK key, and a syntax error near it could
    // otherwise quote part of it in the log.
    const DataFile file = DataFile::Load(path, DataFile::ErrorDetail::Hide);
    if (!file.loaded()) return s;
    ReadText(file, "application.name", s.productName);
    ReadText(file, "application.identifier", s.identifier);
    ReadText(file, "application.company", s.companyName);
    ReadFrameRate(file, s.frameRate);
    ReadText(file, "ads.sdk_key", s.adSdkKey, DataFile::Value::Secret);
    ReadText(file, "ads.interstitial_unit", s.interstitialAdUnitId);
    ReadText(file, "ads.rewarded_unit", s.rewardedAdUnitId);
    ReadText(file, "ads.banner_unit", s.bannerAdUnitId);
    ReadText(file, "store.app_details_address", s.storeAppDetailsAddress);
    ReadText(file, "store.developer_page_address", s.storeDeveloperAddress);
    return s;
}

Settings Settings::LoadDefault() {
    return Load(FindAssetsDir() / "settings.toml");
}

// The address must already end where the value belongs, as in "?id=", since nothing is inserted
// between the two.
std::string Settings::AppStorePage() const {
    return storeAppDetailsAddress + EncodeQueryValue(identifier);
}

std::string Settings::DeveloperPage() const {
    return storeDeveloperAddress + EncodeQueryValue(companyName);
}

// These are static members, so applying a second Settings replaces the values for the whole
// process.
void Settings::ApplyToApplication() const {
    Application::productName = productName;
    Application::identifier = identifier;
    Application::companyName = companyName;
}

std::string EncodeQueryValue(std::string_view value) {
    std::string out;
    out.reserve(value.size());
    // The unsigned type matters: a negative char would widen to int and print as FFFFFFC3 instead
    // of C3.
    for (unsigned char c : value) {
        if (IsUnreserved(c)) {
            out += static_cast<char>(c);
        } else {
            // Room for the percent sign, two hex digits and the terminator. A space becomes %20,
            // and a two-byte UTF-8 letter such as é becomes %C3%A9.
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", c);
            out += escaped;
        }
    }
    return out;
}

}  // namespace ft
