/*
 * Builds the settings pop-up on the canvas and the button on the start panel that opens it. Each
 * switch is a button that passes a fixed word to its manager: Sound_Music_Vibrate_Manager for
 * sound and vibration, Access_Settings_Manager for captions and motion. Those managers receive the
 * icons and labels made here, while SettingManager shows and hides the pop-up.
 */
#include "shell/settings_popup.hpp"

#include <string>
#include <utility>
#include "platform/ui/sprite_painter.hpp"
#include "platform/ui/ui_builder.hpp"

#include "shell/access_settings.hpp"
#include "shell/dialogs.hpp"
#include "shell/level_frame_ui.hpp"
#include "shell/palette.hpp"
#include "shell/sound_settings.hpp"

namespace ft {
namespace {

constexpr int kIconPixels = 128;
constexpr float kOpenButtonPixels = 140;

constexpr float kSwitchHeight = 0.15f;

template <class Fn>
Button* SwitchButton(GameObject* box, const char* name, float top, Fn onPress) {
    Button* button = MakeButton(name, box, UILayout::Span({0.08f, top}, {0.92f, top + kSwitchHeight}), "",
                                palette::kAccent);
    button->onClick.AddListener(std::move(onPress));
    return button;
}

Image* IconSwitch(GameObject* box, const char* name, float top, const char* label,
                  Sound_Music_Vibrate_Manager* switches, const char* argument) {
    // The handler outlives this call, so it keeps its own copy of the word and a Ref to the
    // manager, which it tests at each press.
    Button* button =
        SwitchButton(box, name, top,
                     [switches = Ref<Sound_Music_Vibrate_Manager>(switches), which = std::string(argument)] {
                         if (switches) switches->Sound_Music_ON_Off(which);
                     });
    MakeText("Label", button->gameObject(), UILayout::Span({0.3f, 0}, {1, 1}), label, 56, palette::kText,
             TextAnchor::MiddleLeft);
    // No sprite yet: CheckSound_Music picks the one that matches the saved state.
    return MakeImage("Icon", button->gameObject(), UILayout::Span({0.04f, 0.1f}, {0.24f, 0.9f}), nullptr);
}

// Its label says the switch's state in words, so it needs no icon.
Text* WordSwitch(GameObject* box, const char* name, float top, Access_Settings_Manager* switches,
                 const char* argument) {
    Button* button = SwitchButton(
        box, name, top, [switches = Ref<Access_Settings_Manager>(switches), which = std::string(argument)] {
            if (switches) switches->Access_ON_Off(which);
        });
    return MakeText("Label", button->gameObject(), UILayout::Span({0.06f, 0}, {0.94f, 1}), "", 56,
                    palette::kText);
}

void AddSoundSwitches(GameObject* canvas, GameObject* box) {
    // On the canvas, not the hidden pop-up, so it applies the saved switches when the scene starts.
    auto* switches = canvas->AddComponent<Sound_Music_Vibrate_Manager>();
    switches->S_ON_Img = MakeSpeakerIcon(true, kIconPixels);
    switches->S_Off_Img = MakeSpeakerIcon(false, kIconPixels);
    switches->V_ON_Img = MakeVibrationIcon(true, kIconPixels);
    switches->V_Off_Img = MakeVibrationIcon(false, kIconPixels);
    Image* soundIcon = IconSwitch(box, "Sound_Music_ON_Off_SOUND", 0.15f, "Sound", switches, "SOUND");
    Image* vibrateIcon =
        IconSwitch(box, "Sound_Music_ON_Off_VIBRATE", 0.32f, "Vibration", switches, "VIBRATE");
    // IconSwitch calls its image "Icon" in both rows; here each takes the name of the manager's
    // field that holds it.
    soundIcon->gameObject()->name = "R_sound_Img";
    vibrateIcon->gameObject()->name = "R_Vibrate_Img";
    switches->R_sound_Img = soundIcon;
    switches->R_Vibrate_Img = vibrateIcon;
}

void AddAccessSwitches(GameObject* canvas, GameObject* box) {
    // On the canvas like the sound manager, so hiding the pop-up does not deactivate it.
    auto* switches = canvas->AddComponent<Access_Settings_Manager>();
    Text* captions = WordSwitch(box, "Access_ON_Off_CAPTIONS", 0.49f, switches, "CAPTIONS");
    Text* motion = WordSwitch(box, "Access_ON_Off_MOTION", 0.66f, switches, "MOTION");
    captions->gameObject()->name = "Captions_TXT";
    motion->gameObject()->name = "Motion_TXT";
    switches->Captions_TXT = captions;
    switches->Motion_TXT = motion;
}

}  // namespace

void BuildSettingsPopup(GameObject* canvas, GameObject* startPanel) {
    GameObject* popup = MakeBackdrop("PopUpObj", canvas);
    GameObject* box =
        MakePanel("SettingsBox", popup, UILayout::Span({0.05f, 0.2f}, {0.95f, 0.8f}), palette::kCard, true);
    MakeText("Title", box, UILayout::Span({0, 0.01f}, {1, 0.13f}), "SETTINGS", 72, palette::kText)->bold =
        true;

    auto* settings = popup->AddComponent<SettingManager>();
    settings->PopUpObj = popup;
    AddSoundSwitches(canvas, box);
    AddAccessSwitches(canvas, box);

    Button* close = MakeButton("OpenAndCloseSettings", box, UILayout::Span({0.3f, 0.84f}, {0.7f, 0.96f}),
                               "CLOSE", palette::kText, 52);
    // Close and open buttons share one toggle, which flips the pop-up's own active flag, so there
    // is no second state to keep in step.
    const Ref<SettingManager> toggle = settings;
    close->onClick.AddListener([toggle] {
        if (toggle) toggle->OpenAndCloseSettings();
    });
    // Its lower edge a margin above the advert banner's band.
    const float openCentre = kBannerTop - 0.01f - kOpenButtonPixels / 2 / Canvas::kDefaultReferenceSize.y;
    // The box is placed by its centre, so openCentre also takes off half the button's 140 pixels,
    // turned into a share of the canvas's reference height.
    Button* open = MakeButton("OpenAndCloseSettings", startPanel,
                              UILayout::Box({0.1f, openCentre}, {kOpenButtonPixels, kOpenButtonPixels}), "",
                              palette::kAccent);
    open->onClick.AddListener([toggle] {
        if (toggle) toggle->OpenAndCloseSettings();
    });
    MakeText("Gear", open->gameObject(), UILayout::Stretch(), "\xE2\x9A\x99", 90, palette::kText);
    // Hidden last, after all its parts are wired; the first press of the open button then shows
    // it.
    popup->SetActive(false);
}

}  // namespace ft
