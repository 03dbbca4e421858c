#pragma once
// The analytics SDK and the social SDK as the game starts them. Answers come back later, between frames.
#include <functional>

#include "platform/sdk/installed.hpp"

namespace ft {

enum class TrackingAuthorization { NotDetermined, Restricted, Denied, Authorized };

class Analytics : public Installed<Analytics> {
public:
    virtual ~Analytics() = default;
    virtual void Initialize() = 0;
    // Asks the system whether the app may track; the listener gets the answer once.
    virtual void RequestTrackingAuthorization(std::function<void(TrackingAuthorization)> listener) = 0;
};

class Social : public Installed<Social> {
public:
    virtual ~Social() = default;
    // Starts the SDK; onInitialized runs once when it has finished starting.
    virtual void Initialize(std::function<void()> onInitialized) = 0;
    virtual bool IsInitialized() const = 0;
    // Tells the SDK that the app became active (opened or back from the background).
    virtual void ActivateApp() = 0;
};

}  // namespace ft
