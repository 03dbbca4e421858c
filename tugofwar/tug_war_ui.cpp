/*
 * Assembles the match interface on top of the shared level frame. The frame is built first, since
 * its top bar, timer and end dialogs are then rearranged for this game: the bar moves into a
 * full-screen match panel, and both dialogs gain a reward line and a collect action. Widgets that
 * change during play are handed to the manager, the slider logic or the UI manager, and the
 * buttons call back into the manager and the slider logic.
 */
#include "tugofwar/tug_war_ui.hpp"

#include "platform/core/world.hpp"
#include "platform/ui/sprite_painter.hpp"
#include "platform/ui/ui_builder.hpp"
#include "shell/dialogs.hpp"
#include "shell/level_frame_ui.hpp"
#include "shell/palette.hpp"
#include "tugofwar/tap_slider_logic.hpp"
#include "tugofwar/tug_war_game_manager.hpp"
#include "tugofwar/tw_ui_manager.hpp"

namespace ft {
namespace {

constexpr float kPowerMax = 100;
// The band of power that pulls hardest, marked on the slider for the player to aim at.
constexpr float kBestBandLow = 70, kBestBandHigh = 80;

// The top bar must not start hidden by itself. It becomes a child of the match panel, and showing
// that panel would not reveal a child that had been switched off separately.
LevelFrameTexts TugWarTexts() {
    return {.title = "TUG OF WAR",
            .rules = "Tap to hold the power in the green band.\nPull the other team into the pit!",
            .tapToStart = "TAP TO START",
            .failTitle = "PULLED IN",
            .failMessage = "",
            .completeTitle = "YOU WON",
            .completeMessage = "",
            .playPanelName = "TopBar",
            .playPanelStartsHidden = false};
}

// The shared top bar holds the timer; the match's controls fill the screen below it, so the whole
// in-match panel is one full-screen panel that shows at the tap and hides at the end.
GameObject* BuildMatchPanel(TugWar_GameManager& manager, const LevelFrameInterface& frame) {
    // The panel stretches over the whole canvas, so the top bar keeps its place when it is moved
    // under it with its local layout unchanged.
    GameObject* panel = MakePanel("Gameplay_Pannel", frame.canvas, UILayout::Stretch());
    frame.playPanel->transform()->SetParent(panel->transform(), false);
    manager.Gameplay_Pannel = panel;
    manager.Timer_TXT = frame.timer;
    manager.LVL_NO_TXT_GP =
        MakeText("LVL_NO_TXT_GP", frame.playPanel, UILayout::Span({0.03f, 0.1f}, {0.33f, 0.9f}), "", 44,
                 palette::kText, TextAnchor::MiddleLeft);
    // Hides everything inside at once, including the slider and buttons that are added to the
    // panel afterwards.
    panel->SetActive(false);
    return panel;
}

// Two sliders share the vertical span 0.26 to 0.72 and the same maximum, so equal values sit at
// equal heights and the marker can be compared with the power bar by eye.
void BuildPowerSlider(Tap_Slider_Logic& slider, GameObject* panel) {
    Slider* power = MakeSlider("Tap_To_Move", panel, UILayout::Span({0.84f, 0.26f}, {0.93f, 0.72f}),
                               {.maxValue = kPowerMax,
                                .value = 40,
                                .direction = SliderDirection::BottomToTop,
                                .background = {0.1f, 0.1f, 0.15f, 0.85f},
                                .fill = palette::kGo});
    slider.Tap_To_Move = power;
    // The fill image is found by the child name that the slider builder uses.
    slider.Slider_Img = power->gameObject()->transform()->Find("Fill")->gameObject()->GetComponent<Image>();
    // Layout fractions run from the top down while the slider fills from the bottom up, hence the
    // subtraction from 1: power 80 becomes 0.2 and power 70 becomes 0.3. The band sticks out 15
    // percent on each side to stay visible over the fill. Its limits equal the two lowest default
    // edges in TugWarTuning::powerBands, so a change to those belongs here too.
    MakeImage("BestBand", power->gameObject(),
              UILayout::Span({-0.15f, 1 - kBestBandHigh / kPowerMax}, {1.15f, 1 - kBestBandLow / kPowerMax}),
              nullptr, {0.2f, 1, 0.4f, 0.45f});
    MakeText("PowerLabel", panel, UILayout::Span({0.78f, 0.72f}, {0.99f, 0.76f}), "POWER", 34,
             palette::kText);

    // Only the handle of this slider is meant to be seen, so its background and fill are clear.
    // Setting handleRect is what makes the circle follow the value.
    Slider* marker = MakeSlider("Green_Target", panel, UILayout::Span({0.78f, 0.26f}, {0.82f, 0.72f}),
                                {.maxValue = kPowerMax,
                                 .value = 50,
                                 .direction = SliderDirection::BottomToTop,
                                 .background = Color::Clear(),
                                 .fill = Color::Clear()});
    Image* handle = MakeImage("Handle", marker->gameObject(), UILayout::Box({0.5f, 0.5f}, {60, 60}),
                              MakeCircle(64), palette::kGo);
    marker->handleRect = handle->GetComponent<RectTransform>();
    slider.Green_Target = marker;
}

// The press goes to the slider logic rather than the manager, since a tap acts on the power.
void BuildTapButton(Tap_Slider_Logic& slider, GameObject* panel) {
    Button* tap = MakeButton("BT_TAP_TAP_Slider", panel, UILayout::Span({0.22f, 0.76f}, {0.78f, 0.9f}),
                             "TAP!", palette::kAccent, 96, palette::kText);
    BindClick(tap, slider, [](Tap_Slider_Logic& s) { s.BT_TAP_TAP_Slider(); });
}

// Lives inside the match panel, so it can only be seen while that panel is shown. The manager
// keeps a reference to switch it separately.
void BuildHint(TugWar_GameManager& manager, GameObject* panel) {
    GameObject* hint =
        MakePanel("Info_Object", panel, UILayout::Span({0.06f, 0.16f}, {0.94f, 0.24f}), palette::kHintShade);
    MakeText("Hint", hint, UILayout::Stretch(10), "Tap fast! Keep the power in the green band.", 44);
    manager.Info_Object = hint;
}

// A dialog's reward line, and its continue button turned into the collect control.
Text* AddReward(TugWar_GameManager& manager, GameObject* dialog) {
    // The dialog must contain children named Card and Restart_BT, as neither lookup is checked.
    // Only the button's label may be absent, in which case its text stays as it was.
    GameObject* card = dialog->transform()->Find("Card")->gameObject();
    MakeText("RewardLabel", card, UILayout::Span({0.05f, 0.3f}, {0.95f, 0.4f}), "REWARD", 44,
             palette::kSoftText);
    MakeImage("Coin", card, UILayout::Span({0.22f, 0.41f}, {0.32f, 0.55f}), MakeCircle(96), palette::kGold);
    Text* amount = MakeText("RewardText", card, UILayout::Span({0.34f, 0.4f}, {0.9f, 0.56f}), "0", 84,
                            palette::kGold, TextAnchor::MiddleLeft);
    amount->bold = true;
    auto* collect = dialog->transform()->Find("Restart_BT")->gameObject()->GetComponent<Button>();
    // The button arrives with the frame's own continue action. Without clearing it, one press
    // would run both that action and the collect.
    collect->onClick.RemoveAllListeners();
    BindClick(collect, manager, [](TugWar_GameManager& m) { m.RestartGameAfterMoneyAnimationComplete(); });
    if (Transform* label = collect->transform()->Find("Text"))
        label->gameObject()->GetComponent<Text>()->text = "COLLECT";
    // The caller stores this text so that the amount, 0 until then, can be filled in when the
    // match ends.
    return amount;
}

}  // namespace

// The frame has to be built before anything else here, because the dialogs are read back from the
// manager. The match panel comes next, as the slider, tap button and hint are its children.
void BuildTugWarInterface(TugWar_GameManager& manager, TW_UIManager& ui, Tap_Slider_Logic& slider) {
    const LevelFrameInterface frame = BuildLevelFrameInterface(manager, TugWarTexts());
    BindClick(frame.tapToStart, manager, [](TugWar_GameManager& m) { m.BT_TAP_TO_Start(); });
    GameObject* panel = BuildMatchPanel(manager, frame);
    BuildPowerSlider(slider, panel);
    BuildTapButton(slider, panel);
    BuildHint(manager, panel);
    ui.winRewardText = AddReward(manager, manager.LVL_Compl_Dialog.get());
    ui.loseRewardText = AddReward(manager, manager.Lvl_Fail_Dialog.get());
    // Only the win dialog offers the video; the fail dialog has just the collect control.
    Button* video =
        AddDialogButton(manager.LVL_Compl_Dialog.get(), "WatchVideo_To_Earn_Reward", "+100 VIDEO", 1);
    BindClick(video, manager, [](TugWar_GameManager& m) { m.WatchVideo_To_Earn_Reward(); });
}

}  // namespace ft
