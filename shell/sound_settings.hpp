#pragma once
// The settings panel's logic: first-start defaults, the two switch icons, and flipping the switches.
#include <memory>
#include <string_view>

#include "platform/core/component.hpp"
#include "platform/ui/image.hpp"

namespace ft {

class Sound_Music_Vibrate_Manager : public Behaviour {
public:
    static constexpr float kSoundOnVolume = 0.6f;

    Ref<Image> R_sound_Img;
    Ref<Image> R_Vibrate_Img;
    std::shared_ptr<const Sprite> S_ON_Img, S_Off_Img;
    std::shared_ptr<const Sprite> V_ON_Img, V_Off_Img;

    void CheckSound_Music();
    // str is "SOUND" or "VIBRATE"; anything else only refreshes the icons.
    void Sound_Music_ON_Off(std::string_view str);

protected:
    void Start() override;
};

class SettingManager : public Behaviour {
public:
    Ref<GameObject> PopUpObj;
    void OpenAndCloseSettings();
};

}  // namespace ft
