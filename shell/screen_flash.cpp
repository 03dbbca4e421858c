/*
 * Shows a tinted full-screen image and fades it out in a straight line; a new flash replaces one
 * still fading.
 */
#include "shell/screen_flash.hpp"

#include "platform/core/game_object.hpp"
#include "platform/core/time.hpp"
#include "shell/access_settings.hpp"

namespace ft {

void ScreenFlash::Show(const Look& look) {
    if (!Flash_Img || ReducedMotion()) return;
    shown_ = look;
    left_ = look.seconds;
    Flash_Img->color = look.tint;
    Flash_Img->color.a = look.startAlpha;
    Flash_Img->gameObject()->SetActive(true);
}

void ScreenFlash::Update() {
    if (left_ <= 0 || !Flash_Img) return;
    left_ -= Time::unscaledDeltaTime;
    // For the cue, 0.175 of 0.35 seconds left gives 0.6 * 0.5 = 0.3; past the end it is 0, not
    // negative.
    Flash_Img->color.a = shown_.startAlpha * (left_ > 0 ? left_ / shown_.seconds : 0);
    if (left_ <= 0) Flash_Img->gameObject()->SetActive(false);
}

}  // namespace ft
