/*
 * Checks that Settings reads its values from a TOML file, falls back to built-in ones for what is
 * absent or bad, and copies them to Application. It also covers the store addresses, which are a
 * prefix followed by an encoded value, and the rule that the ad SDK key stays out of the log.
 * Except for the shipped file, which is found through FindAssetsDir, the files are written into a
 * TempDir, and a LevelledLog captures the messages where they matter.
 */
#include "platform/config/settings.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/config/assets_dir.hpp"
#include "platform/core/application.hpp"
#include "tests/platform/config/levelled_log.hpp"
#include "tests/platform/config/temp_dir.hpp"

namespace ft {
namespace {

using test::LevelledLog;
using test::TempDir;
using testing::HasSubstr;

TEST(Settings, MissingFileGivesTheBuiltInValuesAndPlaceholders) {
    TempDir dir;
    LevelledLog log;
    const Settings s = Settings::Load(dir.path() / "settings.toml");
    EXPECT_EQ(s.productName, "Four Trials");
    EXPECT_EQ(s.adSdkKey, Settings::kSdkKeyPlaceholder);
    EXPECT_EQ(s.interstitialAdUnitId, "ENTER_INTERSTITIAL_AD_UNIT_ID_HERE");
    EXPECT_EQ(s.rewardedAdUnitId, "ENTER_REWARD_AD_UNIT_ID_HERE");
    EXPECT_EQ(s.bannerAdUnitId, "ENTER_BANNER_AD_UNIT_ID_HERE");
    EXPECT_EQ(s.AppStorePage(),
              "https://play.google.com/store/apps/details?id=com.fourtrialsgames.fourtrials");
    EXPECT_EQ(s.DeveloperPage(), "https://play.google.com/store/apps/developer?id=Four%20Trials%20Games");
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

TEST(Settings, ShippedFileReadsCleanly) {
    const auto path = FindAssetsDir() / "settings.toml";
    // A missing file would yield the same built-in values as those expected below, so the file's
    // presence has to be settled first.
    ASSERT_TRUE(std::filesystem::exists(path)) << path;
    LevelledLog log;
    const Settings s = Settings::Load(path);
    EXPECT_TRUE(log.entries.empty()) << log.Text(LogLevel::Warning) << log.Text(LogLevel::Info);
    EXPECT_EQ(s.productName, "Four Trials");
    EXPECT_EQ(s.identifier, "com.fourtrialsgames.fourtrials");
    EXPECT_EQ(s.bannerAdUnitId, "ENTER_BANNER_AD_UNIT_ID_HERE");
}

TEST(Settings, FileOverridesEveryValueAndFeedsTheApplication) {
    TempDir dir;
    const auto path = dir.Write("settings.toml", R"(
[application]
name = "Trials Beta"
identifier = "org.example.beta"
company = "Beta & Sons"
frame_rate = 30
[ads]
sdk_key = "k-123"
interstitial_unit = "int-1"
rewarded_unit = "rwd-1"
banner_unit = "ban-1"
[store]
app_details_address = "https://store.example/app?id="
developer_page_address = "https://store.example/dev?id="
)");
    const Settings s = Settings::Load(path);
    EXPECT_EQ(s.frameRate, 30);
    EXPECT_EQ(s.adSdkKey, "k-123");
    EXPECT_EQ(s.interstitialAdUnitId, "int-1");
    EXPECT_EQ(s.rewardedAdUnitId, "rwd-1");
    EXPECT_EQ(s.bannerAdUnitId, "ban-1");
    EXPECT_EQ(s.AppStorePage(), "https://store.example/app?id=org.example.beta");
    // The company name ends up inside a query string, where a bare & would start a new parameter;
    // it becomes %26 and the spaces %20.
    EXPECT_EQ(s.DeveloperPage(), "https://store.example/dev?id=Beta%20%26%20Sons");
    s.ApplyToApplication();
    EXPECT_EQ(Application::productName, "Trials Beta");
    EXPECT_EQ(Application::identifier, "org.example.beta");
    EXPECT_EQ(Application::companyName, "Beta & Sons");
    // Application's fields are static and outlive this test, so the built-in values are put back
    // for later tests in the same process. The checks above are EXPECTs, which carry on after a
    // failure and still reach this line; a failed ASSERT would skip it.
    Settings{}.ApplyToApplication();
}

TEST(Settings, BadValuesKeepTheirBuiltInValueAndTheRestIsRead) {
    TempDir dir;
    const auto path = dir.Write("settings.toml",
                                "[application]\nname = 42\nidentifier = \"\"\ncompany = \"Acme\"\n"
                                "frame_rate = 0\n"
                                "[ads]\nbanner_unit = [\"a\"]\nrewarded_unit = \"rwd-7\"\n");
    LevelledLog log;
    const Settings s = Settings::Load(path);
    EXPECT_EQ(s.productName, "Four Trials");
    EXPECT_EQ(s.identifier, "com.fourtrialsgames.fourtrials");
    EXPECT_EQ(s.bannerAdUnitId, Settings::kBannerPlaceholder);
    EXPECT_EQ(s.companyName, "Acme");
    EXPECT_EQ(s.rewardedAdUnitId, "rwd-7");
    EXPECT_EQ(s.frameRate, 60);
    const std::string warnings = log.Text(LogLevel::Warning);
    EXPECT_EQ(log.Count(LogLevel::Warning), 4) << warnings;
    EXPECT_THAT(warnings, HasSubstr(path.string() + ":2: \"application.name\" must be a string"));
    EXPECT_THAT(warnings, HasSubstr(path.string() + ":3: \"application.identifier\" is empty"));
    EXPECT_THAT(warnings, HasSubstr(path.string() + ":5: \"application.frame_rate\" must be 1 to 1000"));
    EXPECT_THAT(warnings, HasSubstr(path.string() + ":7: \"ads.banner_unit\" must be a string"));
}

// Whatever is wrong with the file, no message carries the SDK key or any piece of it.
struct SecretCase {
    const char* name;
    const char* ads;  // the [ads] table's body; "SECRET" stands for the key
};

// The characters all differ and mix cases with digits, so pieces of it are unlikely to occur in a
// message by chance. A replacement must share no run of three with the messages or with the temp
// path, which includes the test's name and the process id.
constexpr std::string_view kSecret = "Qz9Xw7Vk";

class SettingsSecret : public testing::TestWithParam<SecretCase> {};

TEST_P(SettingsSecret, KeyNeverReachesTheLog) {
    std::string body = GetParam().ads;
    // Replaces the first remaining marker, six characters long, until none is left. It ends
    // because the key does not itself contain the marker.
    for (size_t at; (at = body.find("SECRET")) != std::string::npos;) body.replace(at, 6, kSecret);
    TempDir dir;
    const auto path = dir.Write("settings.toml", "[application]\nname = \"T\"\n[ads]\n" + body + "\n");
    LevelledLog log;
    const Settings s = Settings::Load(path);
    // With no lines captured, the loop below would check nothing and the test would pass.
    ASSERT_FALSE(log.entries.empty()) << "each case is a fault that must be reported";
    for (const auto& e : log.entries) {
        // Slides a window of three characters over the key: eight characters give six pieces, at 0
        // to 5. Adding 3 on the left avoids the unsigned wrap that size() - 3 would give for a
        // shorter key.
        for (size_t i = 0; i + 3 <= kSecret.size(); ++i)
            EXPECT_THAT(e.line, testing::Not(HasSubstr(kSecret.substr(i, 3)))) << e.line;
        // The parser likes to quote the one character it choked on.
        for (char c : kSecret)
            EXPECT_THAT(e.line, testing::Not(HasSubstr(std::string{'\'', c, '\''}))) << e.line;
    }
}

// The key is the fault in some cases and a bystander in others: in Duplicate both lines are valid
// alone, and in FaultAfterKey the wrong type is on the line after it.
INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsSecret,
    testing::Values(SecretCase{"WrongType", "sdk_key = [\"SECRET\"]"},
                    SecretCase{"Unterminated", "sdk_key = \"SECRET"},
                    SecretCase{"BadEscape", "sdk_key = \"SECRET\\q\""},
                    SecretCase{"Bare", "sdk_key = SECRET"},
                    SecretCase{"TrailingJunk", "sdk_key = \"SECRET\" SECRET"},
                    SecretCase{"Duplicate", "sdk_key = \"SECRET\"\nsdk_key = \"SECRET\""},
                    SecretCase{"KeyAsName", "SECRET"}, SecretCase{"NumberLike", "sdk_key = 1SECRET"},
                    SecretCase{"FaultAfterKey", "sdk_key = \"SECRET\"\nbanner_unit = 5"}),
    [](const testing::TestParamInfo<SecretCase>& info) { return std::string(info.param.name); });

TEST(Settings, WrongTypeOfTheKeyIsReportedAsHidden) {
    TempDir dir;
    // A bare number is valid TOML, so the fault is the value's type and not the syntax.
    const auto path = dir.Write("settings.toml", "[ads]\nsdk_key = 12345\n");
    LevelledLog log;
    const Settings s = Settings::Load(path);
    EXPECT_EQ(s.adSdkKey, Settings::kSdkKeyPlaceholder);
    EXPECT_THAT(log.Text(LogLevel::Warning), HasSubstr(":2: \"ads.sdk_key\""));
    EXPECT_THAT(log.Text(LogLevel::Warning), HasSubstr("(value hidden)"));
}

TEST(EncodeQueryValue, EscapesAllButUnreservedCharacters) {
    // Letters, digits and the marks . _ - ~ pass through. Encoding goes byte by byte, so a letter
    // of two UTF-8 bytes turns into two escapes.
    const std::pair<const char*, const char*> cases[] = {
        {"com.four_trials-x~1", "com.four_trials-x~1"},
        {"Four Trials Games", "Four%20Trials%20Games"},
        {"a&b=c?d#e", "a%26b%3Dc%3Fd%23e"},
        {"\xC3\xA9", "%C3%A9"},
        {"", ""},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(EncodeQueryValue(in), out) << in;
}

}  // namespace
}  // namespace ft
