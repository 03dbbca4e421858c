/*
 * Initializes the social SDK from the surviving copy and reports activation both when
 * initialization calls back and when the application resumes. Both paths meet in
 * SocialInitCallback, which checks IsInitialized, so a resume before the SDK is ready reports
 * nothing.
 */
#include "services/social_init_sdk.hpp"

#include "platform/core/application.hpp"
#include "platform/sdk/analytics.hpp"
#include "services/keep_first_instance.hpp"

namespace ft {
namespace {

constexpr int kPhoneFrameRate = 60;

}  // namespace

void Social_init_SDK::Awake() {
    if (!KeepFirstInstance(this, instance)) return;
    if (Application::platform == RuntimePlatform::IPhonePlayer)
        Application::targetFrameRate = kPhoneFrameRate;
    pauseListener_ = Application::AddPauseListener([self = Ref<Social_init_SDK>(this)](bool paused) {
        if (self) self->OnApplicationPause(paused);
    });
    if (Social* social = Social::instance())
        social->Initialize([self = Ref<Social_init_SDK>(this)] {
            if (self) self->SocialInitCallback();
        });
}

void Social_init_SDK::OnDestroy() {
    // Still 0 when Awake returned early, as it does in a duplicate, which has no listener to
    // remove.
    if (pauseListener_) Application::RemovePauseListener(pauseListener_);
}

void Social_init_SDK::SocialInitCallback() {
    Social* social = Social::instance();
    if (social && social->IsInitialized()) social->ActivateApp();
}

void Social_init_SDK::OnApplicationPause(bool pauseStatus) {
    if (!pauseStatus) SocialInitCallback();
}

}  // namespace ft
