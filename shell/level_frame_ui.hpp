#pragma once
// The interface every mini-game shares, built for any manager on LevelFrame: the start panel, the
// in-play panel, the failure, completion, exit and rate dialogs, their buttons bound to the manager's
// operations, and the settings pop-up. A mini-game adds only its own widgets to the panels returned.
#include <string>

#include "platform/core/object.hpp"
#include "platform/ui/button.hpp"

namespace ft {

class GameObject;
class LevelFrame;
class Text;

// Below this line (a fraction of the screen's height from the top) an advert banner sits: no panel
// puts a button there.
inline constexpr float kBannerTop = 0.92f;

// What a mini-game says on its panels and dialogs. Object names stay the same in every scene
// ("HomeScreen_Pannel", "Gameplay_Pannel", "Lvl_Fail_Dialog/Restart_BT", ...), so one script or
// autoplay reads every scene alike.
struct LevelFrameTexts {
    std::string title;       // the start panel's title
    std::string rules;       // one or two lines under the title
    std::string tapToStart;  // not empty: the panel is one "Tap_ToStart" button
                             // above the banner, with this call to tap on it
    std::string failTitle = "ELIMINATED";
    std::string failMessage = "Better luck next time.";
    std::string completeTitle = "YOU SURVIVED";
    std::string completeMessage = "On to the next game.";
    bool failOffersSkip = true;                     // the failure dialog's "SKIP LEVEL" button
    std::string playPanelName = "Gameplay_Pannel";  // red light keeps its "Gameplay_HUD"
    bool playPanelStartsHidden = true;
    std::string timerName = "Timer_TXT";  // red light keeps its "timeText"
};

struct LevelFrameInterface {
    GameObject* canvas = nullptr;        // "Canvas": the mini-game's own widgets go here or on a panel
    GameObject* startPanel = nullptr;    // manager.HomeScreen_Pannel; holds title, caption, rules, settings
    GameObject* playPanel = nullptr;     // manager.Gameplay_Pannel: the top bar with the timer
    Text* timer = nullptr;               // the top bar's time text, for the manager's own timer field
    Button* tapToStart = nullptr;        // with texts.tapToStart: the mini-game binds its start to it
    GameObject* dialogCanvas = nullptr;  // "DialogCanvas": above "Canvas"; the dialogs and the pop-up
};

// Builds the shared interface on a new canvas named "Canvas" (the dialogs on "DialogCanvas", drawn
// above it) and wires it into the manager's fields (HomeScreen_Pannel, Gameplay_Pannel, LVL_NO_TXT,
// the four dialogs). The bottom 8 % of the screen is left free of buttons on every panel: the advert
// banner sits there.
LevelFrameInterface BuildLevelFrameInterface(LevelFrame& manager, const LevelFrameTexts& texts);

// Binds a button to an operation of a component, through a reference: a press after the component
// is gone does nothing.
template <class T, class Fn>
void BindClick(Button* button, T& target, Fn fn) {
    button->onClick.AddListener([ref = Ref<T>(&target), fn] {
        if (ref) fn(*ref);
    });
}

}  // namespace ft
