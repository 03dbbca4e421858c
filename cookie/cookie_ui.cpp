/*
 * Lays the cookie choice over the interface shared by the levels. The shared frame is built first
 * because it returns the start panel and the timer text; the timer is handed to the manager, then
 * the shape row and the button are added to that panel. A click on the button calls back into the
 * manager, which makes the random choice.
 */
#include "cookie/cookie_ui.hpp"

#include "cookie/cookie_game_manager.hpp"
#include "platform/ui/sprite_painter.hpp"
#include "platform/ui/ui_builder.hpp"
#include "shell/level_frame_ui.hpp"
#include "shell/palette.hpp"

namespace ft {
namespace {

// The four shapes a cookie may carry, under the title: the choice is a surprise.
void BuildShapeRow(GameObject* panel) {
    // Sprites and names are matched by index, so both lists must keep the same order and length as
    // the loop; the play icon stands in for the triangle.
    const SpritePtr shapes[] = {MakeRing(128, 14), MakePlayIcon(128), MakeStar(128),
                                MakeRoundedRect(128, 128, 10)};
    const char* names[] = {"Circle", "Triangle", "Star", "Square"};
    // Centres fall at 0.2, 0.4, 0.6 and 0.8 of the panel's width.
    for (int i = 0; i < 4; ++i)
        MakeImage(names[i], panel, UILayout::Box({0.2f + 0.2f * static_cast<float>(i), 0.53f}, {130, 130}),
                  shapes[i], palette::kGold);
}

void BuildChoice(Cookie_Game_Manager& manager, GameObject* panel) {
    BuildShapeRow(panel);
    Button* choose = MakeButton("BT_Select_Cookie", panel, UILayout::Span({0.2f, 0.59f}, {0.8f, 0.67f}),
                                "PICK A COOKIE", palette::kAccent, 56, palette::kText);
    BindClick(choose, manager, [](Cookie_Game_Manager& m) { m.BT_Select_Cookie(); });
}

}  // namespace

void BuildCookieInterface(Cookie_Game_Manager& manager) {
    const LevelFrameInterface ui = BuildLevelFrameInterface(
        manager, {.title = "COOKIE CARVING",
                  .rules = "Tap the cookie away around the shape.\nBreak the shape and you are out."});
    manager.Timer_TXT = ui.timer;
    BuildChoice(manager, ui.startPanel);
}

}  // namespace ft
