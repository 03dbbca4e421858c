#pragma once
// Starts the social SDK once per run and tells it each time the app becomes active again.
#include "platform/core/component.hpp"

namespace ft {

class Social_init_SDK : public Behaviour {
public:
    static inline Ref<Social_init_SDK> instance;

    void SocialInitCallback();
    // The application's pause state changed (true: to the background).
    void OnApplicationPause(bool pauseStatus);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    int pauseListener_ = 0;
};

}  // namespace ft
