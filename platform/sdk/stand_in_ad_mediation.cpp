/*
 * Acts out an ad SDK in memory: calls change the state at once, and the game hears of the outcome
 * through events posted for later. Start-up has to finish before loads can succeed. A load marks
 * its unit as loading, Finished makes it ready or not, and Show uses up the ready advert and puts
 * up an overlay whose callbacks post the reward and the closing event. The banner has its own load
 * and retry cycle but draws on the same scripted failures.
 */
#include "platform/sdk/stand_in_ad_mediation.hpp"

#include <sstream>

#include "platform/core/log.hpp"
#include "platform/core/world.hpp"
#include "platform/sdk/advert_overlay.hpp"
#include "platform/sdk/sdk_events.hpp"

namespace ft {
namespace {

constexpr double kRevenuePerAdvert = 0.01;
// Counted from the failure event, with the load delay on top. With one scripted failure and the
// default delay of 1 second, a banner created at 0 fails at 1, asks again at 11 and loads at 12.
constexpr float kBannerRetrySeconds = 10.0f;

// An event the game did not subscribe to is skipped; calling an empty std::function would throw.
template <class Handler, class... Args>
void Fire(const Handler& handler, const Args&... args) {
    if (handler) handler(args...);
}

AdInfo InfoFor(const std::string& adUnit, const std::string& format) {
    return AdInfo{adUnit, format, kRevenuePerAdvert};
}

// A stream prints a bool as 1 or 0 by default, which JSON does not read as a boolean.
const char* Bool(bool b) {
    return b ? "true" : "false";
}

}  // namespace

std::string_view AdErrorCodeName(AdErrorCode code) {
    switch (code) {
        case AdErrorCode::NoFill:
            return "NO_FILL";
        case AdErrorCode::NetworkError:
            return "NETWORK_ERROR";
        case AdErrorCode::Timeout:
            return "TIMEOUT";
        case AdErrorCode::NotInitialized:
            return "NOT_INITIALIZED";
        case AdErrorCode::InternalError:
            return "INTERNAL_ERROR";
        case AdErrorCode::Unspecified:
            break;
    }
    return "UNSPECIFIED";
}

// Tries each code through AdErrorCodeName, so the spellings live in one place; a new code must
// join this list to be found. The match is exact: "TIMEOUT" gives Timeout, "timeout" gives
// nullopt.
std::optional<AdErrorCode> AdErrorCodeNamed(std::string_view name) {
    for (AdErrorCode code : {AdErrorCode::Unspecified, AdErrorCode::NoFill, AdErrorCode::NetworkError,
                             AdErrorCode::Timeout, AdErrorCode::NotInitialized, AdErrorCode::InternalError})
        if (AdErrorCodeName(code) == name) return code;
    return std::nullopt;
}

// self_ is the one lasting strong reference to a cell holding this object's address. When the
// object dies the cell goes too, and the weak pointers in posted work no longer lock.
StandInAdMediation::StandInAdMediation() : self_(std::make_shared<StandInAdMediation*>(this)) {}

StandInAdMediation::~StandInAdMediation() = default;

void StandInAdMediation::Later(float seconds, std::function<void(StandInAdMediation&)> fn) {
    // A replaced stand-in drops what it had posted instead of answering from the grave.
    SdkEvents::Post(seconds, [weak = std::weak_ptr<StandInAdMediation*>(self_), fn = std::move(fn)] {
        if (const auto self = weak.lock()) fn(**self);
    });
}

void StandInAdMediation::SetSdkKey(const std::string& key) {
    // The key is a secret: only whether one was given is kept in view.
    keySet_ = !key.empty();
}

void StandInAdMediation::InitializeSdk() {
    // A start refused for want of a key leaves startRequested_ false, so the game can set a key
    // and call again.
    if (startRequested_) {
        Log::Warning("ad mediation: start-up asked for again; ignored");
        return;
    }
    if (!keySet_) {
        Log::Error("ad mediation: no SDK key was set; the SDK does not start");
        return;
    }
    startRequested_ = true;
    Log::Info("ad mediation: starting");
    Later(script.startupDelay, [](StandInAdMediation& sdk) {
        // Set before the event fires, so that its handler can already load adverts.
        sdk.initialized_ = true;
        Fire(sdk.onSdkInitialized);
    });
}

// Decides the outcome of one load and uses up a scripted failure. noFill wins and leaves the
// counter alone. With failuresLeft at 2, two loads fail with failureCode and the third returns
// false, leaving code untouched.
bool StandInAdMediation::NextLoadFails(AdErrorCode& code) {
    if (script.noFill) {
        code = AdErrorCode::NoFill;
        return true;
    }
    if (script.failuresLeft <= 0) return false;
    --script.failuresLeft;
    code = script.failureCode;
    return true;
}

void StandInAdMediation::Load(const std::string& adUnit, const char* format) {
    Unit& unit = units_[adUnit];
    unit.format = format;
    if (unit.loading || unit.ready) return;  // the SDK keeps one advert per unit
    // A load before start-up answers with a failure event, but is not counted in loads and uses up
    // no scripted failure.
    if (!initialized_) {
        Later(0,
              [adUnit](StandInAdMediation& sdk) { sdk.Finished(adUnit, true, AdErrorCode::NotInitialized); });
        return;
    }
    unit.loading = true;
    ++unit.loads;
    AdErrorCode code = AdErrorCode::Unspecified;
    // The outcome is drawn when the load is asked for, so changing the script later does not
    // affect a load under way.
    const bool fails = NextLoadFails(code);
    Later(script.loadDelay,
          [adUnit, fails, code](StandInAdMediation& sdk) { sdk.Finished(adUnit, fails, code); });
}

void StandInAdMediation::Finished(const std::string& adUnit, bool failed, AdErrorCode code) {
    Unit& unit = units_[adUnit];
    // Both flags settle before the event fires: a handler may show the advert or load again
    // straight away.
    unit.loading = false;
    unit.ready = !failed;
    if (failed)
        Fire(FailedHandler(unit.format), adUnit, AdErrorInfo{code, std::string(AdErrorCodeName(code))});
    else
        Fire(LoadedHandler(unit.format), adUnit, InfoFor(adUnit, unit.format));
}

const AdMediation::AdHandler& StandInAdMediation::LoadedHandler(const std::string& format) const {
    return format == kRewarded ? rewardedEvents.onLoaded : interstitialEvents.onLoaded;
}

const AdMediation::ErrorHandler& StandInAdMediation::FailedHandler(const std::string& format) const {
    return format == kRewarded ? rewardedEvents.onLoadFailed : interstitialEvents.onLoadFailed;
}

bool StandInAdMediation::IsReady(const std::string& adUnit) const {
    // Uses find because operator[] would add an entry for an unknown unit, which StateJson would
    // then list.
    const auto it = units_.find(adUnit);
    return it != units_.end() && it->second.ready;
}

void StandInAdMediation::Show(const std::string& adUnit, const char* format) {
    if (overlay_) {
        Log::Warning("ad mediation: an advert is already on screen; show ignored");
        return;
    }
    if (!IsReady(adUnit)) {
        Log::Warning("ad mediation: no advert is ready for the unit; show ignored");
        return;
    }
    // Used up before the display can fail, so a failed display also needs a new load before the
    // next show.
    units_[adUnit].ready = false;
    // Held as a string so that the comparison is by text and the lambdas own their copy.
    const std::string kind = format;
    const bool video = kind == kRewarded;
    if (script.displayFailuresLeft > 0) {
        --script.displayFailuresLeft;
        Later(0, [adUnit, video, code = script.failureCode](StandInAdMediation& sdk) {
            Fire(video ? sdk.rewardedEvents.onDisplayFailed : sdk.interstitialEvents.onDisplayFailed, adUnit,
                 AdErrorInfo{code, std::string(AdErrorCodeName(code))});
        });
        return;
    }
    auto completed = [weak = std::weak_ptr<StandInAdMediation*>(self_), adUnit] {
        if (const auto self = weak.lock())
            (*self)->Later(0, [adUnit](StandInAdMediation& sdk) {
                Fire(sdk.rewardedEvents.onReceivedReward, adUnit, AdReward{"reward", 1},
                     InfoFor(adUnit, kRewarded));
            });
    };
    // overlay_ is cleared before onHidden is posted, so its handler can show the next advert
    // without being turned away at the top of Show.
    auto closed = [weak = std::weak_ptr<StandInAdMediation*>(self_), adUnit, kind] {
        if (const auto self = weak.lock()) {
            (*self)->overlay_ = nullptr;  // another advert may show from now on
            (*self)->Later(0, [adUnit, kind](StandInAdMediation& sdk) {
                const AdInfo info = InfoFor(adUnit, kind);
                Fire(kind == kRewarded ? sdk.rewardedEvents.onHidden : sdk.interstitialEvents.onHidden,
                     adUnit, info);
            });
        }
    };
    overlay_ = AdvertOverlay::Show(kind, adUnit, script.videoSeconds, completed, closed);
    // As on a phone, the impression earns at once; the reward waits for the end of the video.
    Later(0, [adUnit, kind, video](StandInAdMediation& sdk) {
        const AdInfo info = InfoFor(adUnit, kind);
        // A rewarded video gets onDisplayed and then onRevenuePaid; an interstitial gets only
        // onRevenuePaid here.
        if (video) Fire(sdk.rewardedEvents.onDisplayed, adUnit, info);
        Fire(video ? sdk.rewardedEvents.onRevenuePaid : sdk.interstitialEvents.onRevenuePaid, adUnit, info);
    });
}

AdvertOverlay* StandInAdMediation::overlay() const {
    return overlay_.get();
}

// Replaces an earlier banner's record. The new one starts neither loaded nor shown, and appears
// once both have happened, in either order. A call before start-up is only logged, with no failure
// event.
void StandInAdMediation::CreateBanner(const std::string& adUnit, BannerPosition position) {
    if (!initialized_) {
        Log::Warning("ad mediation: banner created before start-up; ignored");
        return;
    }
    banner_ = std::make_unique<Banner>();
    banner_->adUnit = adUnit;
    banner_->atBottom = position == BannerPosition::BottomCenter;
    LoadBanner();
}

void StandInAdMediation::LoadBanner() {
    AdErrorCode code = AdErrorCode::Unspecified;
    const bool fails = NextLoadFails(code);
    Later(script.loadDelay, [fails, code](StandInAdMediation& sdk) {
        if (!sdk.banner_) return;
        // Copied, because a handler that creates another banner destroys the record this string
        // came from.
        const std::string adUnit = sdk.banner_->adUnit;
        if (fails) {
            Fire(sdk.bannerEvents.onLoadFailed, adUnit,
                 AdErrorInfo{code, std::string(AdErrorCodeName(code))});
            // A banner keeps trying by itself, as the phone SDKs' banners refresh.
            sdk.Later(kBannerRetrySeconds, [](StandInAdMediation& again) { again.LoadBanner(); });
            return;
        }
        sdk.banner_->loaded = true;
        sdk.UpdateBannerView();
        Fire(sdk.bannerEvents.onLoaded, adUnit, InfoFor(adUnit, kBanner));
    });
}

void StandInAdMediation::SetBannerBackgroundColor(const std::string& adUnit, Color color) {
    if (!banner_ || banner_->adUnit != adUnit) return;
    // Read when the view is built, so it has to be set before the banner is first both loaded and
    // shown.
    banner_->background = color;
}

void StandInAdMediation::ShowBanner(const std::string& adUnit) {
    if (!banner_ || banner_->adUnit != adUnit) {
        Log::Warning("ad mediation: no banner was created for the unit; show ignored");
        return;
    }
    // Before the load is done this only records the wish; the load's completion then brings up the
    // view.
    banner_->shown = true;
    UpdateBannerView();
}

void StandInAdMediation::HideBanner(const std::string& adUnit) {
    if (!banner_ || banner_->adUnit != adUnit) return;
    banner_->shown = false;
    UpdateBannerView();
}

// Needs banner_ to be set, which the callers check. The view is built the first time the banner is
// both loaded and shown, then kept and switched on or off: hiding and showing again reuses it.
void StandInAdMediation::UpdateBannerView() {
    const bool visible = banner_->shown && banner_->loaded;
    if (visible && !banner_->view) {
        banner_->view =
            MakeAdvertBanner(banner_->atBottom, banner_->background, [weak = std::weak_ptr(self_)] {
                // The click goes out as a posted event, and the ad unit is read when that event
                // fires, not when the view is built.
                if (const auto self = weak.lock())
                    (*self)->Later(0, [](StandInAdMediation& sdk) {
                        if (sdk.banner_)
                            Fire(sdk.bannerEvents.onClicked, sdk.banner_->adUnit,
                                 InfoFor(sdk.banner_->adUnit, kBanner));
                    });
            });
    }
    if (banner_->view) banner_->view->SetActive(visible);
}

bool StandInAdMediation::bannerVisible() const {
    return banner_ && banner_->view && banner_->view->activeSelf();
}

int StandInAdMediation::loadsOf(const std::string& adUnit) const {
    const auto it = units_.find(adUnit);
    return it == units_.end() ? 0 : it->second.loads;
}

// Units appear under their format, not their name. The banner's "shown" is its real visibility, so
// it is false for a banner asked to show but still loading. "videoCompleted" is present only while
// an advert is on screen; otherwise "showing" is null.
std::string StandInAdMediation::StateJson() const {
    std::ostringstream json;
    json << "{\"started\":" << Bool(startRequested_) << ",\"initialized\":" << Bool(initialized_);
    for (const auto& [name, unit] : units_)
        json << ",\"" << (unit.format == kRewarded ? "rewarded" : "interstitial")
             << "\":{\"ready\":" << Bool(unit.ready) << ",\"loading\":" << Bool(unit.loading)
             << ",\"loads\":" << unit.loads << '}';
    json << ",\"banner\":{\"created\":" << Bool(banner_ != nullptr)
         << ",\"loaded\":" << Bool(banner_ && banner_->loaded) << ",\"shown\":" << Bool(bannerVisible())
         << '}';
    const AdvertOverlay* on = overlay_.get();
    json << ",\"showing\":";
    if (on)
        json << '"' << (on->isVideo() ? "rewarded" : "interstitial")
             << "\",\"videoCompleted\":" << Bool(on->completed());
    else
        json << "null";
    json << ",\"noFill\":" << Bool(script.noFill) << ",\"failuresLeft\":" << script.failuresLeft << '}';
    return json.str();
}

}  // namespace ft
