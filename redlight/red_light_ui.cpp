/*
 * Places red light's widgets on the shared level interface and stores in the manager those that
 * other code needs to reach. The shared builder runs first, since it supplies the play panel, the
 * canvas and the start button the other steps use. The joystick stays hidden until the start tap
 * shows it. WireJoystickToRunner is a separate, later step because the player is built after the
 * interface.
 */
#include "redlight/red_light_ui.hpp"

#include <utility>

#include "platform/core/world.hpp"
#include "platform/ui/joystick.hpp"
#include "platform/ui/sprite_painter.hpp"
#include "platform/ui/ui_builder.hpp"
#include "redlight/game_manager.hpp"
#include "redlight/player_movement.hpp"
#include "shell/level_frame_ui.hpp"
#include "shell/palette.hpp"

namespace ft {
namespace {

LevelFrameTexts RedLightTexts() {
    return {.title = "RED LIGHT, GREEN LIGHT",
            .rules = "Run on green. Freeze on red.\nMove inside the zone on red and you are out.",
            .tapToStart = "TAP TO START",
            .playPanelName = "Gameplay_HUD",
            .playPanelStartsHidden = false,
            .timerName = "timeText"};
}

// The handler reads the manager's fields when the tap comes, not when it is bound: at binding time
// AddJoystick has not yet run and JoyStic_Obj is still unset.
void BindTapToStart(GameManager& manager, Button* tap) {
    BindClick(tap, manager, [](GameManager& m) {
        m.Tap_ToStart();
        if (m.HomeScreen_Pannel) m.HomeScreen_Pannel->SetActive(false);
        if (m.JoyStic_Obj) m.JoyStic_Obj->SetActive(true);
    });
}

// A lamp in the light's colour with a figure on it and its word beneath: the shape and the word say
// the same as the colour.
GameObject* LightMarker(const char* name, GameObject* hud, Color color, SpritePtr figure, Color figureColor,
                        const char* word) {
    // Both markers get this same place, so only one of them should be active at a time.
    GameObject* marker = MakePanel(name, hud, UILayout::Box({0.13f, 0.5f}, {260, 260}));
    Image* lamp = MakeImage("Lamp", marker, UILayout::Box({0.5f, 0.38f}, {180, 180}), MakeCircle(96), color);
    // As a child of the lamp the figure stays centred on it; 130 inside 180 leaves a rim of 25 on
    // each side.
    MakeImage("Figure", lamp->gameObject(), UILayout::Box({0.5f, 0.5f}, {130, 130}), std::move(figure),
              figureColor);
    // Vertical fractions grow downward: the lamp is centred at 0.38 and the word starts at 0.74,
    // which puts it beneath.
    MakeText("Word", marker, UILayout::Span({0, 0.74f}, {1, 1.02f}), word, 60, palette::kText)->bold = true;
    return marker;
}

void AddRemainingPlayersAndLights(GameManager& manager, GameObject* hud) {
    manager.Remain_Kill_TXT = MakeText("Remain_Kill_TXT", hud, UILayout::Span({0.7f, 0.1f}, {0.97f, 0.9f}),
                                       "", 64, palette::kText, TextAnchor::MiddleRight);
    // The label spans the same columns as the count, 0.7 to 0.97, with the same right alignment,
    // so move the two together.
    MakeText("PlayersLabel", hud, UILayout::Span({0.7f, 0.62f}, {0.97f, 1.0f}), "players", 30, palette::kText,
             TextAnchor::MiddleRight);
    // Dark on the light lamp, light on the dark one.
    manager.GreenLight_Obj_UI =
        LightMarker("GreenLight_Obj_UI", hud, palette::kGo, MakeWalkingFigure(96), palette::kCard, "GO");
    manager.RedLight_Obj_UI =
        LightMarker("RedLight_Obj_UI", hud, palette::kStop, MakeOpenHand(96), palette::kText, "STOP");
    // The interface opens on green, with the red marker built but hidden.
    manager.RedLight_Obj_UI->SetActive(false);
}

void AddHint(GameManager& manager, GameObject* canvas) {
    GameObject* hint = MakePanel("Tutorial_Obj", canvas, UILayout::Span({0.08f, 0.16f}, {0.92f, 0.24f}),
                                 palette::kHintShade);
    MakeText("Hint", hint, UILayout::Stretch(10), "Drag the joystick to run. Stop before the doll looks!",
             44);
    hint->SetActive(false);
    manager.Tutorial_Obj = hint;
}

void AddJoystick(GameManager& manager, GameObject* canvas) {
    Image* base = MakeImage("Joystick", canvas, UILayout::Box({0.5f, 0.82f}, {360, 360}), MakeRing(128, 10),
                            palette::kStick);
    // The knob is a child of the ring, so it moves and hides with it. It has (360 - 150) / 2 = 105
    // units to travel before its edge meets the ring's outer edge.
    Image* knob = MakeImage("Knob", base->gameObject(), UILayout::Box({0.5f, 0.5f}, {150, 150}),
                            MakeCircle(96), palette::kKnob);
    auto* joystick = base->gameObject()->AddComponent<Joystick>();
    joystick->base = base->gameObject()->GetComponent<RectTransform>();
    joystick->knob = knob->gameObject()->GetComponent<RectTransform>();
    // The manager keeps the object that carries the Joystick component, which WireJoystickToRunner
    // later fetches from it.
    manager.JoyStic_Obj = base->gameObject();
    // Steering starts with the tap: a runner moved on the start panel could use up the finish line.
    base->gameObject()->SetActive(false);
}

}  // namespace

void BuildRedLightInterface(GameManager& manager) {
    const LevelFrameInterface ui = BuildLevelFrameInterface(manager, RedLightTexts());
    manager.timeText = ui.timer;
    AddRemainingPlayersAndLights(manager, ui.playPanel);
    BindTapToStart(manager, ui.tapToStart);
    AddHint(manager, ui.canvas);
    AddJoystick(manager, ui.canvas);
}

void WireJoystickToRunner(GameManager& manager) {
    // JoyStic_Obj must already be set, so BuildRedLightInterface has to run first.
    auto* joystick = manager.JoyStic_Obj->GetComponent<Joystick>();
    GameObject* player = World::Current().Find("Player");
    if (!joystick || !player) return;
    // The handlers hold a Ref and test it on each touch, so a touch after the runner is destroyed
    // does nothing.
    const Ref<PlayerMovement> runner = player->GetComponent<PlayerMovement>();
    // Handlers are added, not replaced: wiring the same joystick twice would call Walk_Start twice
    // per touch.
    joystick->onTouchDown.push_back([runner] {
        if (runner) runner->Walk_Start();
    });
    joystick->onTouchUp.push_back([runner] {
        if (runner) runner->Walk_Stop();
    });
}

}  // namespace ft
