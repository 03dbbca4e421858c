#include "shell/settings_popup.hpp"

#include "platform/ui/sprite_painter.hpp"
#include "platform/ui/ui_builder.hpp"
#include "shell/dialogs.hpp"
#include "shell/level_frame_ui.hpp"
#include "shell/palette.hpp"
#include "shell/sound_settings.hpp"

namespace ft {
namespace {

constexpr int kIconPixels = 128;
constexpr float kOpenButtonPixels = 140;

Image* SwitchButton(GameObject* popup, const char* name, float top, const char* label,
                    Sound_Music_Vibrate_Manager* switches, const char* argument) {
    Button* button =
        MakeButton(name, popup, UILayout::Span({0.15f, top}, {0.85f, top + 0.2f}), "", palette::kAccent);
    std::string which = argument;
    button->onClick.AddListener([switches = Ref<Sound_Music_Vibrate_Manager>(switches), which] {
        if (switches) switches->Sound_Music_ON_Off(which);
    });
    MakeText("Label", button->gameObject(), UILayout::Span({0.35f, 0}, {1, 1}), label, 56, palette::kText,
             TextAnchor::MiddleLeft);
    return MakeImage("Icon", button->gameObject(), UILayout::Span({0.05f, 0.1f}, {0.3f, 0.9f}), nullptr);
}

}  // namespace

void BuildSettingsPopup(GameObject* canvas, GameObject* startPanel) {
    GameObject* popup = MakeBackdrop("PopUpObj", canvas);
    GameObject* box =
        MakePanel("SettingsBox", popup, UILayout::Span({0.1f, 0.3f}, {0.9f, 0.7f}), palette::kCard, true);
    MakeText("Title", box, UILayout::Span({0, 0.02f}, {1, 0.2f}), "SETTINGS", 72, palette::kText)->bold =
        true;

    auto* settings = popup->AddComponent<SettingManager>();
    settings->PopUpObj = popup;
    // On the canvas, not the hidden pop-up, so it applies the saved switches when the scene starts.
    auto* switches = canvas->AddComponent<Sound_Music_Vibrate_Manager>();
    switches->S_ON_Img = MakeSpeakerIcon(true, kIconPixels);
    switches->S_Off_Img = MakeSpeakerIcon(false, kIconPixels);
    switches->V_ON_Img = MakeVibrationIcon(true, kIconPixels);
    switches->V_Off_Img = MakeVibrationIcon(false, kIconPixels);
    Image* soundIcon = SwitchButton(box, "Sound_Music_ON_Off_SOUND", 0.25f, "Sound", switches, "SOUND");
    Image* vibrateIcon =
        SwitchButton(box, "Sound_Music_ON_Off_VIBRATE", 0.5f, "Vibration", switches, "VIBRATE");
    soundIcon->gameObject()->name = "R_sound_Img";
    vibrateIcon->gameObject()->name = "R_Vibrate_Img";
    switches->R_sound_Img = soundIcon;
    switches->R_Vibrate_Img = vibrateIcon;

    Button* close = MakeButton("OpenAndCloseSettings", box, UILayout::Span({0.3f, 0.78f}, {0.7f, 0.94f}),
                               "CLOSE", palette::kText, 52);
    const Ref<SettingManager> toggle = settings;
    close->onClick.AddListener([toggle] {
        if (toggle) toggle->OpenAndCloseSettings();
    });
    // Its lower edge a margin above the advert banner's band.
    const float openCentre = kBannerTop - 0.01f - kOpenButtonPixels / 2 / Canvas::kDefaultReferenceSize.y;
    Button* open = MakeButton("OpenAndCloseSettings", startPanel,
                              UILayout::Box({0.1f, openCentre}, {kOpenButtonPixels, kOpenButtonPixels}), "",
                              palette::kAccent);
    open->onClick.AddListener([toggle] {
        if (toggle) toggle->OpenAndCloseSettings();
    });
    MakeText("Gear", open->gameObject(), UILayout::Stretch(), "\xE2\x9A\x99", 90, palette::kText);
    popup->SetActive(false);
}

}  // namespace ft
