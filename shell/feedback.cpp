/*
 * Hit builds on Shake, so a hit also brings the thump; the sound manager is tested before each
 * use.
 */
#include "shell/feedback.hpp"

#include "shell/screen_flash.hpp"
#include "shell/sound_manager.hpp"

namespace ft::Feedback {

void Shake(Blow blow) {
    CameraShake::Shake(blow);
    if (Sound_Manager::instance) Sound_Manager::instance->Hit_Thump_Sound();
}

void Hit() {
    ScreenFlash::Hit();
    Shake(Blow::Hit);
    if (Sound_Manager::instance) Sound_Manager::instance->Vibrate_Call();
}

}  // namespace ft::Feedback
