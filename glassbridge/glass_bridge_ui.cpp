#include "glassbridge/glass_bridge_ui.hpp"

#include "glassbridge/glass_game_manager.hpp"
#include "glassbridge/player.hpp"
#include "glassbridge/ui.hpp"
#include "platform/ui/key_button.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/ui_builder.hpp"
#include "shell/level_frame_ui.hpp"
#include "shell/palette.hpp"

namespace ft {
namespace {

LevelFrameTexts GlassBridgeTexts() {
    return {.title = "GLASS BRIDGE",
            .rules =
                "Jump row by row: one panel of each row breaks.\nThe sturdy ones glow during the countdown."};
}

void AddStartButton(Glass_GameManager& manager, GameObject* startPanel) {
    Button* start = MakeButton("BT_TAP_TO_Start", startPanel, UILayout::Span({0.25f, 0.56f}, {0.75f, 0.65f}),
                               "START", palette::kAccent, 72, palette::kText);
    BindClick(start, manager, [](Glass_GameManager& m) { m.BT_TAP_TO_Start(); });
}

void AddCountdown(UI& starter, GameObject* canvas) {
    // Beside the far end of the bridge, under the top bar: the rows glowing their hint stay in sight.
    GameObject* display = MakePanel("CountdownObject", canvas, UILayout::Box({0.84f, 0.215f}, {260, 260}),
                                    palette::kPanelShade);
    starter.Countdown = MakeText("Countdown", display, UILayout::Stretch(), "3", 190, palette::kText);
    starter.Countdown->bold = true;
    display->SetActive(false);
    starter.CountdownObject = display;
}

// The jump buttons ride on the in-play panel so that they go with it at the end of the level; the
// panel is the top bar, so their layer stretches from it over the whole screen.
GameObject* ScreenLayerUnder(GameObject* bar) {
    const auto* rect = bar->GetComponent<RectTransform>();
    const float height = rect->anchorMax.y - rect->anchorMin.y;
    return MakePanel("Jump_Buttons", bar, UILayout::Span({0, 0}, {1, 1 / height}), Color::Clear());
}

template <class Fn>
void AddJumpButton(GameObject* layer, Player& player, const char* name, const char* label, float x, Key key,
                   Fn jump) {
    Button* button =
        MakeButton(name, layer, UILayout::Span({x, 0.74f}, {x + 0.4f, 0.88f}), label, palette::kSoftText, 64);
    BindClick(button, player, jump);
    button->gameObject()->AddComponent<KeyButton>()->key = key;
}

}  // namespace

void BuildGlassBridgeInterface(Glass_GameManager& manager, UI& starter, Player& player) {
    const LevelFrameInterface ui = BuildLevelFrameInterface(manager, GlassBridgeTexts());
    manager.Timer_TXT = ui.timer;
    AddStartButton(manager, ui.startPanel);
    AddCountdown(starter, ui.canvas);
    GameObject* layer = ScreenLayerUnder(ui.playPanel);
    AddJumpButton(layer, player, "BT_Left_Move", "LEFT", 0.06f, Key::Left,
                  [](Player& p) { p.BT_Left_Move(); });
    AddJumpButton(layer, player, "BT_Right_Move", "RIGHT", 0.54f, Key::Right,
                  [](Player& p) { p.BT_Right_Move(); });
}

}  // namespace ft
