#include "app/automation/service_commands.hpp"

#include <ostream>

#include "app/automation/script_line.hpp"
#include "app/script_host.hpp"
#include "platform/sdk/stand_in_ad_mediation.hpp"
#include "platform/sdk/system_links.hpp"
#include "shell/advert_hooks.hpp"

namespace ft {
namespace {

using Words = std::vector<std::string>;
constexpr float kMaxSeconds = 3600;
constexpr int kMaxFailures = 1000;

const char* const kAdsUsage =
    "usage: ads nofill on|off, ads fail N CODE, ads fail-display N CODE, ads startup-delay S, ads load-delay "
    "S, ads video S, ads "
    "state, "
    "ads show interstitial|rewarded";

std::optional<float> Seconds(const std::string& word) {
    const auto s = ParseFloat(word);
    return s && *s >= 0 && *s <= kMaxSeconds ? s : std::nullopt;
}

// The field is written only when the word is valid, so a bad line keeps the former delay.
std::string SetSeconds(float& field, const std::string& word) {
    const auto s = Seconds(word);
    if (!s) return "\"" + word + "\" is not a number of seconds (0 to 3600)";
    field = *s;
    return {};
}

// The member pointer picks which counter to set, for loads or for displays. Both kinds share one
// failureCode, so the later of "ads fail" and "ads fail-display" decides the code for both.
std::string Fail(AdScript& script, int AdScript::*failures, const std::string& count,
                 const std::string& name) {
    const auto n = ParseInt(count);
    if (!n || *n < 0 || *n > kMaxFailures) return "\"" + count + "\" is not a count of failures (0 to 1000)";
    const auto code = AdErrorCodeNamed(name);
    if (!code)
        return "unknown error code \"" + name +
               "\" (NO_FILL, NETWORK_ERROR, TIMEOUT, NOT_INITIALIZED, INTERNAL_ERROR, UNSPECIFIED)";
    // Count and code are both checked by now, so a bad code does not leave a new count behind.
    script.*failures = *n;
    script.failureCode = *code;
    return {};
}

// Asks the game's ad manager, as the game's own buttons do: the request and what it pays are the game's.
std::string Show(const std::string& format) {
    AdvertService* service = AdvertService::instance.get();
    if (!service) return "the game's ad manager is not running";
    // The caller lets through only the two known formats, so anything else here is "rewarded".
    // Success means that the request was made, not that an advert appeared.
    if (format == "interstitial")
        service->ShowInterstitial();
    else
        service->ShowRewardedVideo();
    return {};
}

std::string Ads(const Words& w, std::ostream& out) {
    // The cast gives null both when no mediation is installed and when another kind is, and every
    // ads line then fails.
    auto* ads = dynamic_cast<StandInAdMediation*>(AdMediation::instance());
    if (!ads) return "the ad SDK stand-in is not installed";
    AdScript& script = ads->script;
    if (w.size() == 2 && w[1] == "state") {
        out << ads->StateJson() << '\n';
        return {};
    }
    if (w.size() == 3 && w[1] == "nofill" && (w[2] == "on" || w[2] == "off")) {
        script.noFill = w[2] == "on";
        return {};
    }
    if (w.size() == 4 && w[1] == "fail") return Fail(script, &AdScript::failuresLeft, w[2], w[3]);
    if (w.size() == 4 && w[1] == "fail-display")
        return Fail(script, &AdScript::displayFailuresLeft, w[2], w[3]);
    if (w.size() == 3 && w[1] == "show" && (w[2] == "interstitial" || w[2] == "rewarded")) return Show(w[2]);
    if (w.size() == 3 && w[1] == "startup-delay") {
        // The delay can be set only before the game asks the SDK to start.
        if (ads->startRequested()) return "the ad SDK has started already; set its start-up delay first";
        return SetSeconds(script.startupDelay, w[2]);
    }
    if (w.size() == 3 && w[1] == "load-delay") return SetSeconds(script.loadDelay, w[2]);
    if (w.size() == 3 && w[1] == "video") return SetSeconds(script.videoSeconds, w[2]);
    // Reached by every unknown form, wrong word count or bad on/off word; the usage text is itself
    // the failure.
    return kAdsUsage;
}

std::string ExpectRequested(const std::string& what, const std::string& wanted) {
    const SystemLinks* links = SystemLinks::instance();
    if (!links) return "no links are installed";
    const auto& requests = what == "opened" ? links->opened() : links->shared();
    // Part of the address or text is enough: "example" matches any request that contains it.
    for (const std::string& r : requests)
        if (r.find(wanted) != std::string::npos) return {};
    // Lists what was recorded, each in quotes, so the failure shows what came instead.
    std::string seen;
    for (const std::string& r : requests) seen += (seen.empty() ? "" : ", ") + ("\"" + r + "\"");
    return "nothing " + what + " since the last load contains \"" + wanted + "\"" +
           (seen.empty() ? "" : " (" + what + ": " + seen + ")");
}

bool IsExpectRequested(const Words& w) {
    // "expect NAME active" keeps meaning an object, even one named opened or shared.
    return w.size() == 3 && w[0] == "expect" && (w[1] == "opened" || w[1] == "shared") && w[2] != "active" &&
           w[2] != "inactive";
}

}  // namespace

// No value means the line belongs to another command; an empty string means it ran and succeeded.
// The runner depends on that difference.
std::optional<std::string> RunServiceCommand(const Words& w, ScriptHost& host, std::ostream& out) {
    if (w.empty()) return std::nullopt;
    if (w[0] == "ads") return Ads(w, out);
    if (IsExpectRequested(w)) return ExpectRequested(w[1], w[2]);
    if (w[0] == "pause" || w[0] == "resume") {
        if (w.size() != 1) return "usage: " + w[0];
        host.SetPaused(w[0] == "pause");
        return std::string();
    }
    return std::nullopt;
}

// The load command calls this before the new scene is built, so requests made during the build
// stay on record.
void ForgetServiceRequests() {
    if (SystemLinks* links = SystemLinks::instance()) links->ForgetRequests();
}

}  // namespace ft
