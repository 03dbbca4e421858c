/*
 * Keeps the stored sound and vibration switches, the listener's volume and the two icons in step.
 * A press changes the store first, and CheckSound_Music then derives the volume and icons from it,
 * as it does at the start.
 */
#include "shell/sound_settings.hpp"

#include "platform/audio/audio_listener.hpp"
#include "platform/core/application.hpp"
#include "platform/core/game_object.hpp"
#include "platform/store/store.hpp"
#include "shell/saved_keys.hpp"
#include "shell/sound_manager.hpp"

namespace ft {

void Sound_Music_Vibrate_Manager::Start() {
    Application::neverSleep = true;
    // 0 means the defaults were never written. The mark is set after both values, and from then on
    // the player's own choices are left alone.
    if (Store::GetInt(keys::S_M_V_DEFAULT_ValueSET) == 0) {
        Store::SetFloat(keys::Sound_Volume, 1.0f);
        Store::SetFloat(keys::VIBRATION, 1.0f);
        Store::SetInt(keys::S_M_V_DEFAULT_ValueSET, 100);
    }
    CheckSound_Music();
}

void Sound_Music_Vibrate_Manager::CheckSound_Music() {
    const bool soundOn = Store::GetFloat(keys::Sound_Volume) != 0.0f;
    // The listener's volume covers all sources, so the switch needs no change to each one.
    AudioListener::SetVolume(soundOn ? kSoundOnVolume : 0.0f);
    if (R_sound_Img) R_sound_Img->sprite = soundOn ? S_ON_Img : S_Off_Img;
    const bool vibrationOn = Store::GetFloat(keys::VIBRATION) != 0.0f;
    if (R_Vibrate_Img) R_Vibrate_Img->sprite = vibrationOn ? V_ON_Img : V_Off_Img;
}

void Sound_Music_Vibrate_Manager::Sound_Music_ON_Off(std::string_view str) {
    if (Sound_Manager::instance) Sound_Manager::instance->BT_CLICK_Sound();
    if (str == "SOUND") {
        Store::SetFloat(keys::Sound_Volume, Store::GetFloat(keys::Sound_Volume) == 0.0f ? 1.0f : 0.0f);
    } else if (str == "VIBRATE") {
        if (Store::GetFloat(keys::VIBRATION) != 0.0f) {
            Store::SetFloat(keys::VIBRATION, 0.0f);
        } else {
            Store::SetFloat(keys::VIBRATION, 1.0f);
            // Vibrate_Call reads the stored switch, so the 1.0 must be written before it; the
            // player feels at once that it is on.
            if (Sound_Manager::instance) Sound_Manager::instance->Vibrate_Call();
        }
    }
    CheckSound_Music();
}

void SettingManager::OpenAndCloseSettings() {
    if (Sound_Manager::instance) Sound_Manager::instance->BT_CLICK_Sound();
    if (PopUpObj) PopUpObj->SetActive(!PopUpObj->activeSelf());
}

}  // namespace ft
