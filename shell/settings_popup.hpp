#pragma once
// The settings button and pop-up (sound and vibration switches) that every start panel offers.
namespace ft {

class GameObject;

// Builds the button "OpenAndCloseSettings" on the panel and the pop-up "PopUpObj" on the canvas, wired
// to SettingManager and Sound_Music_Vibrate_Manager; the pop-up starts hidden.
void BuildSettingsPopup(GameObject* canvas, GameObject* startPanel);

}  // namespace ft
