#include "redlight/red_light_ui.hpp"

#include "platform/core/world.hpp"
#include "platform/ui/joystick.hpp"
#include "platform/ui/sprite_painter.hpp"
#include "platform/ui/ui_builder.hpp"
#include "redlight/game_manager.hpp"
#include "redlight/player_movement.hpp"
#include "shell/dialogs.hpp"
#include "shell/settings_popup.hpp"

namespace ft {
namespace {

const Color kPink{0.98f, 0.33f, 0.55f, 1};
const Color kGreen{0.15f, 0.85f, 0.35f, 1};
const Color kRed{0.95f, 0.15f, 0.15f, 1};

// Binds a button to an operation of the manager, through a reference that may outlive it.
template <class Fn>
void OnClick(Button* button, GameManager& manager, Fn fn) {
    button->onClick.AddListener([manager = Ref<GameManager>(&manager), fn] {
        if (manager) fn(*manager);
    });
}

void BuildStartPanel(GameManager& manager, GameObject* canvas) {
    GameObject* panel = MakePanel("HomeScreen_Pannel", canvas, UILayout::Stretch(), {0, 0, 0, 0.35f});
    manager.HomeScreen_Pannel = panel;
    Button* tap = MakeButton("Tap_ToStart", panel, UILayout::Stretch(), "", Color::Clear());
    OnClick(tap, manager, [](GameManager& m) {
        m.Tap_ToStart();
        if (m.HomeScreen_Pannel) m.HomeScreen_Pannel->SetActive(false);
        if (m.JoyStic_Obj) m.JoyStic_Obj->SetActive(true);
    });
    MakeText("Title", panel, UILayout::Span({0.05f, 0.3f}, {0.95f, 0.4f}), "RED LIGHT, GREEN LIGHT", 84,
             kPink)
        ->bold = true;
    manager.LVL_NO_TXT = MakeText("LVL_NO_TXT", panel, UILayout::Span({0.1f, 0.41f}, {0.9f, 0.47f}), "", 64);
    MakeText("TapToStart", panel, UILayout::Span({0.05f, 0.62f}, {0.95f, 0.7f}), "TAP TO START", 96)->bold =
        true;
    MakeText("Rules", panel, UILayout::Span({0.08f, 0.7f}, {0.92f, 0.78f}),
             "Run on green. Freeze on red.\nMove inside the zone on red and you are out.", 40);
    BuildSettingsPopup(canvas, panel);
}

void BuildPlayTexts(GameManager& manager, GameObject* canvas) {
    GameObject* hud = MakePanel("Gameplay_HUD", canvas, UILayout::Span({0, 0}, {1, 0.14f}), {0, 0, 0, 0.35f});
    manager.timeText = MakeText("timeText", hud, UILayout::Span({0.35f, 0.1f}, {0.65f, 0.9f}), "", 96);
    manager.timeText->bold = true;
    Text* remaining = MakeText("Remain_Kill_TXT", hud, UILayout::Span({0.7f, 0.1f}, {0.97f, 0.9f}), "", 64,
                               Color::White(), TextAnchor::MiddleRight);
    manager.Remain_Kill_TXT = remaining;
    MakeText("PlayersLabel", hud, UILayout::Span({0.7f, 0.62f}, {0.97f, 1.0f}), "players", 30, Color::White(),
             TextAnchor::MiddleRight);
    manager.GreenLight_Obj_UI =
        MakeImage("GreenLight_Obj_UI", hud, UILayout::Box({0.12f, 0.5f}, {150, 150}), MakeCircle(96), kGreen)
            ->gameObject();
    manager.RedLight_Obj_UI =
        MakeImage("RedLight_Obj_UI", hud, UILayout::Box({0.12f, 0.5f}, {150, 150}), MakeCircle(96), kRed)
            ->gameObject();
    manager.RedLight_Obj_UI->SetActive(false);

    GameObject* hint =
        MakePanel("Tutorial_Obj", canvas, UILayout::Span({0.08f, 0.16f}, {0.92f, 0.24f}), {0, 0, 0, 0.5f});
    MakeText("Hint", hint, UILayout::Stretch(10), "Drag the joystick to run. Stop before the doll looks!",
             44);
    hint->SetActive(false);
    manager.Tutorial_Obj = hint;
}

void BuildJoystick(GameManager& manager, GameObject* canvas) {
    Image* base = MakeImage("Joystick", canvas, UILayout::Box({0.5f, 0.82f}, {360, 360}), MakeRing(128, 10),
                            {1, 1, 1, 0.6f});
    Image* knob = MakeImage("Knob", base->gameObject(), UILayout::Box({0.5f, 0.5f}, {150, 150}),
                            MakeCircle(96), {1, 1, 1, 0.85f});
    auto* joystick = base->gameObject()->AddComponent<Joystick>();
    joystick->base = base->gameObject()->GetComponent<RectTransform>();
    joystick->knob = knob->gameObject()->GetComponent<RectTransform>();
    manager.JoyStic_Obj = base->gameObject();
    // Steering starts with the tap: a runner moved on the start panel could use up the finish line.
    base->gameObject()->SetActive(false);
}

void BuildEndDialogs(GameManager& manager, GameObject* canvas) {
    GameObject* fail = MakeDialog("Lvl_Fail_Dialog", canvas, "ELIMINATED", "Better luck next time.");
    OnClick(AddDialogButton(fail, "Restart_BT", "RETRY", 0), manager, [](GameManager& m) { m.Restart_BT(); });
    OnClick(AddDialogButton(fail, "SKIP_LEVEL_BTN", "SKIP LEVEL", 1), manager,
            [](GameManager& m) { m.SKIP_LEVEL_BTN(); });
    manager.Lvl_Fail_Dialog = fail;

    GameObject* complete = MakeDialog("LVL_Compl_Dialog", canvas, "YOU SURVIVED", "On to the next game.");
    OnClick(AddDialogButton(complete, "Restart_BT", "CONTINUE", 0), manager,
            [](GameManager& m) { m.Restart_BT(); });
    manager.LVL_Compl_Dialog = complete;

    GameObject* exit = MakeDialog("Exit_Dialog", canvas, "QUIT?", "Do you want to leave the game?");
    OnClick(AddDialogButton(exit, "BT_QUIT_YES", "YES", 0), manager, [](GameManager& m) { m.BT_QUIT_YES(); });
    AddDialogCloseButton(exit, "BT_QUIT_NO", "NO", 1);
    manager.Exit_Dialog = exit;

    manager.RateUs_Dialog = BuildRateDialog(canvas);
}

}  // namespace

void BuildRedLightInterface(GameManager& manager) {
    GameObject* canvas = MakeCanvas("Canvas");
    BuildPlayTexts(manager, canvas);
    BuildJoystick(manager, canvas);
    BuildStartPanel(manager, canvas);
    BuildEndDialogs(manager, canvas);
}

void WireJoystickToRunner(GameManager& manager) {
    auto* joystick = manager.JoyStic_Obj->GetComponent<Joystick>();
    GameObject* player = World::Current().Find("Player");
    if (!joystick || !player) return;
    const Ref<PlayerMovement> runner = player->GetComponent<PlayerMovement>();
    joystick->onTouchDown.push_back([runner] {
        if (runner) runner->Walk_Start();
    });
    joystick->onTouchUp.push_back([runner] {
        if (runner) runner->Walk_Stop();
    });
}

}  // namespace ft
