/*
 * Logs and counts the calls, and posts the answers through SdkEvents so that listeners run in a
 * later delivery.
 */
#include "platform/sdk/logging_analytics.hpp"

#include <memory>

#include "platform/core/log.hpp"
#include "platform/sdk/sdk_events.hpp"

namespace ft {

void LoggingAnalytics::Initialize() {
    ++initializeCalls;
    Log::Info("analytics: initialize");
}

void LoggingAnalytics::RequestTrackingAuthorization(std::function<void(TrackingAuthorization)> listener) {
    ++authorizationRequests;
    Log::Info("analytics: tracking authorisation requested");
    // The answer is copied now; changing the field later does not affect a request already posted.
    SdkEvents::Post(0, [listener = std::move(listener), answer = answer] {
        if (listener) listener(answer);
    });
}

void LoggingSocial::Initialize(std::function<void()> onInitialized) {
    ++initializeCalls;
    Log::Info("social: initialize");
    // The weak pointer does not keep the flag alive: once this object is destroyed, lock gives
    // null and done is not called.
    SdkEvents::Post(startupSeconds,
                    [state = std::weak_ptr<bool>(initialized_), done = std::move(onInitialized)] {
                        const auto initialized = state.lock();
                        if (!initialized) return;
                        *initialized = true;
                        Log::Info("social: initialized");
                        if (done) done();
                    });
}

void LoggingSocial::ActivateApp() {
    ++activations;
    Log::Info("social: app activated");
}

}  // namespace ft
