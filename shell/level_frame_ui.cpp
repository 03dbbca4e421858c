/*
 * Builds the shared interface from back to front and stores its objects in the manager's fields.
 * Order matters: what is added later to a parent lies over what came before and takes presses
 * first. The ui struct carries canvases and panels from step to step, so each must exist before
 * the step that builds on it. Buttons reach the manager through BindClick, and the texts decide
 * which optional parts are made.
 */
#include "shell/level_frame_ui.hpp"

#include "platform/ui/sprite_painter.hpp"
#include "platform/ui/ui_builder.hpp"
#include "shell/captions.hpp"
#include "shell/clock_pulse.hpp"
#include "shell/dialogs.hpp"
#include "shell/feedback_builder.hpp"
#include "shell/feedback_tuning.hpp"
#include "shell/level_frame.hpp"
#include "shell/palette.hpp"
#include "shell/screen_flash.hpp"
#include "shell/settings_popup.hpp"

namespace ft {
namespace {

// Lies inside the pulse frame, which spans 0.3 to 0.7 across and 0.08 to 0.92 down the same panel.
constexpr Vec2 kTimerMin{0.35f, 0.1f}, kTimerMax{0.65f, 0.9f};

// Behind the timer, so the time stays readable through it.
void AddClockPulse(LevelFrame& manager, LevelFrameInterface& ui) {
    Image* frame = MakeImage("Clock_Pulse", ui.playPanel, UILayout::Span({0.3f, 0.08f}, {0.7f, 0.92f}),
                             MakeRoundedFrame(432, 226, 48, 14), palette::kCue);
    frame->gameObject()->SetActive(false);
    // The component sits on the canvas, because both the frame and the play panel can be hidden.
    auto* pulse = ui.canvas->AddComponent<ClockPulse>();
    pulse->clock = &manager;
    pulse->Pulse_Img = frame;
}

void AddCaptionsAndFlash(LevelFrameInterface& ui) {
    GameObject* line = MakePanel("Caption_Obj", ui.canvas, UILayout::Span({0.05f, 0.25f}, {0.95f, 0.31f}),
                                 palette::kHintShade);
    auto* captions = ui.canvas->AddComponent<Captions>();
    captions->Caption_Obj = line;
    captions->Caption_TXT = MakeText("Caption_TXT", line, UILayout::Stretch(8), "", 48);
    // Only the line is hidden; Captions itself stays on the active canvas and can show it again.
    line->SetActive(false);

    // First on the dialog canvas: above the scene and its widgets, below every dialog.
    Image* flash = MakeImage("Flash_Img", ui.dialogCanvas, UILayout::Stretch(), nullptr, palette::kCue);
    flash->gameObject()->SetActive(false);
    // Kept on the canvas rather than on the image, which starts inactive.
    auto* screenFlash = ui.dialogCanvas->AddComponent<ScreenFlash>();
    screenFlash->Flash_Img = flash;
    AddInterfaceFeedback(*screenFlash, FeedbackTuning::Load());
}

void BuildPlayPanel(LevelFrame& manager, const LevelFrameTexts& texts, LevelFrameInterface& ui) {
    ui.playPanel =
        MakePanel(texts.playPanelName, ui.canvas, UILayout::Span({0, 0}, {1, 0.14f}), palette::kPanelShade);
    AddClockPulse(manager, ui);
    ui.timer = MakeText(texts.timerName, ui.playPanel, UILayout::Span(kTimerMin, kTimerMax), "", 96);
    ui.timer->bold = true;
    manager.Gameplay_Pannel = ui.playPanel;
    // Gameplay_Pannel is set either way, so the manager can show the panel when play begins.
    if (texts.playPanelStartsHidden) ui.playPanel->SetActive(false);
}

void BuildStartPanel(LevelFrame& manager, const LevelFrameTexts& texts, LevelFrameInterface& ui) {
    // The tap button made below is clear and unlabelled, and covers everything down to the banner.
    // When the texts give no call to tap, ui.tapToStart stays null, so a mini-game must bind its
    // start only when it supplied that text.
    ui.startPanel = MakePanel("HomeScreen_Pannel", ui.canvas, UILayout::Stretch(), palette::kPanelShade);
    // First, so the settings button drawn after it takes its own presses.
    if (!texts.tapToStart.empty())
        ui.tapToStart = MakeButton("Tap_ToStart", ui.startPanel, UILayout::Span({0, 0}, {1, kBannerTop}), "",
                                   Color::Clear());
    MakeText("Title", ui.startPanel, UILayout::Span({0.05f, 0.3f}, {0.95f, 0.4f}), texts.title, 84,
             palette::kAccent)
        ->bold = true;
    // Empty until SetUpLevel writes the caption.
    manager.LVL_NO_TXT =
        MakeText("LVL_NO_TXT", ui.startPanel, UILayout::Span({0.1f, 0.41f}, {0.9f, 0.47f}), "", 64);
    // The call to tap is a text of its own, so it can sit at 0.62 to 0.7 of the height while the
    // button covers far more.
    if (!texts.tapToStart.empty())
        MakeText("TapToStart", ui.startPanel, UILayout::Span({0.05f, 0.62f}, {0.95f, 0.7f}), texts.tapToStart,
                 96)
            ->bold = true;
    MakeText("Rules", ui.startPanel, UILayout::Span({0.08f, 0.7f}, {0.92f, 0.78f}), texts.rules, 40);
    manager.HomeScreen_Pannel = ui.startPanel;
}

void BuildEndDialogs(LevelFrame& manager, const LevelFrameTexts& texts, GameObject* canvas) {
    GameObject* fail = MakeDialog("Lvl_Fail_Dialog", canvas, texts.failTitle, texts.failMessage);
    // A failure leaves the saved level alone, so loading the scene again repeats the same level.
    BindClick(AddDialogButton(fail, "Restart_BT", "RETRY", 0), manager,
              [](LevelFrame& m) { m.Restart_BT(); });
    // Without the skip, slot 1 stays empty and RETRY keeps its place.
    if (texts.failOffersSkip)
        BindClick(AddDialogButton(fail, "SKIP_LEVEL_BTN", "SKIP LEVEL", 1), manager,
                  [](LevelFrame& m) { m.SKIP_LEVEL_BTN(); });
    manager.Lvl_Fail_Dialog = fail;

    GameObject* complete = MakeDialog("LVL_Compl_Dialog", canvas, texts.completeTitle, texts.completeMessage);
    // The same operation as RETRY, yet it moves on, because WaitFor_LVL_Comp has raised the saved
    // level by the time this dialog can be used.
    BindClick(AddDialogButton(complete, "Restart_BT", "CONTINUE", 0), manager,
              [](LevelFrame& m) { m.Restart_BT(); });
    manager.LVL_Compl_Dialog = complete;

    GameObject* exit = MakeDialog("Exit_Dialog", canvas, "QUIT?", "Do you want to leave the game?");
    BindClick(AddDialogButton(exit, "BT_QUIT_YES", "YES", 0), manager,
              [](LevelFrame& m) { m.BT_QUIT_YES(); });
    // NO needs nothing from the manager, so it only hides the dialog.
    AddDialogCloseButton(exit, "BT_QUIT_NO", "NO", 1);
    manager.Exit_Dialog = exit;

    // Last, so it lies above the completion dialog it opens over.
    manager.RateUs_Dialog = BuildRateDialog(canvas);
}

}  // namespace

LevelFrameInterface BuildLevelFrameInterface(LevelFrame& manager, const LevelFrameTexts& texts) {
    LevelFrameInterface ui;
    ui.canvas = MakeCanvas("Canvas");
    // The top bar first: the start panel's shade lies over it until the level starts.
    BuildPlayPanel(manager, texts, ui);
    BuildStartPanel(manager, texts, ui);
    // Must come before the flash, the pop-up and the dialogs, which all go on this canvas.
    ui.dialogCanvas = MakeDialogCanvas();
    AddCaptionsAndFlash(ui);
    // Needs the start panel as well, and comes before the end dialogs so that they lie above the
    // pop-up.
    BuildSettingsPopup(ui.dialogCanvas, ui.startPanel);
    BuildEndDialogs(manager, texts, ui.dialogCanvas);
    return ui;
}

}  // namespace ft
