#pragma once
// Starts the analytics SDK once per run, asking first for the system's tracking authorisation where the
// platform requires it.
#include "platform/core/component.hpp"
#include "platform/sdk/analytics.hpp"

namespace ft {

class Analytics_Init : public Behaviour {
public:
    static inline Ref<Analytics_Init> instance;

    // The answer of the authorisation request; whatever it is, the SDK starts.
    void OnTrackingAuthorization(TrackingAuthorization answer);

protected:
    void Awake() override;
    void Start() override;
};

}  // namespace ft
