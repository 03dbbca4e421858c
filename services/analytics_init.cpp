/*
 * Initialises analytics from the one surviving service object, directly or, on iOS, after the
 * tracking request is answered. Start relies on Awake having settled which copy survives.
 */
#include "services/analytics_init.hpp"

#include "platform/core/application.hpp"
#include "services/keep_first_instance.hpp"

namespace ft {

void Analytics_Init::Awake() {
    KeepFirstInstance(this, instance);
}

void Analytics_Init::Start() {
    if (instance != this || !Analytics::instance()) return;
    if (Application::platform != RuntimePlatform::IPhonePlayer) {
        Analytics::instance()->Initialize();
        return;
    }
    Analytics::instance()->RequestTrackingAuthorization(
        [self = Ref<Analytics_Init>(this)](TrackingAuthorization a) {
            if (self) self->OnTrackingAuthorization(a);
        });
}

void Analytics_Init::OnTrackingAuthorization(TrackingAuthorization) {
    // The answer may come much later, so the SDK is looked up again.
    if (Analytics::instance()) Analytics::instance()->Initialize();
}

}  // namespace ft
