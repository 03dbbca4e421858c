#include "shell/screen_flash.hpp"

#include "platform/core/game_object.hpp"
#include "platform/core/time.hpp"
#include "shell/access_settings.hpp"

namespace ft {

void ScreenFlash::Flash() {
    if (!instance || !instance->Flash_Img || ReducedMotion()) return;
    instance->left_ = kSeconds;
    instance->Flash_Img->color.a = kStartAlpha;
    instance->Flash_Img->gameObject()->SetActive(true);
}

void ScreenFlash::Update() {
    if (left_ <= 0 || !Flash_Img) return;
    left_ -= Time::unscaledDeltaTime;
    Flash_Img->color.a = kStartAlpha * (left_ > 0 ? left_ / kSeconds : 0);
    if (left_ <= 0) Flash_Img->gameObject()->SetActive(false);
}

}  // namespace ft
