#pragma once
// Desktop stand-ins of the analytics and social SDKs: nothing leaves the machine; every call is written
// to the log in fixed wording and counted, and the answers arrive later as on a phone.
#include <memory>

#include "platform/sdk/analytics.hpp"

namespace ft {

class LoggingAnalytics : public Analytics {
public:
    void Initialize() override;
    void RequestTrackingAuthorization(std::function<void(TrackingAuthorization)> listener) override;

    TrackingAuthorization answer = TrackingAuthorization::Denied;  // what the system says
    int initializeCalls = 0;
    int authorizationRequests = 0;
};

class LoggingSocial : public Social {
public:
    void Initialize(std::function<void()> onInitialized) override;
    bool IsInitialized() const override { return *initialized_; }
    void ActivateApp() override;

    float startupSeconds = 0.3f;
    int initializeCalls = 0;
    int activations = 0;

private:
    // Shared with the pending start-up notice, which a replaced stand-in must not reach.
    std::shared_ptr<bool> initialized_ = std::make_shared<bool>(false);
};

}  // namespace ft
