/*
 * Builds the loading screen in code: the scene basics, a canvas with title and shapes, and a
 * progress bar. The bar's image and the list of mini-game scenes go to a Loading_Fill component,
 * which raises the fill and then opens one of the listed scenes. The status text under the bar is
 * handed to two notice components as the place for their messages.
 */
#include "shell/loading_scene.hpp"

#include "platform/core/world.hpp"
#include "platform/ui/sprite_painter.hpp"
#include "platform/ui/ui_builder.hpp"
#include "shell/cannot_save_notice.hpp"
#include "shell/loading_fill.hpp"
#include "shell/palette.hpp"
#include "shell/scene_basics.hpp"
#include "shell/unknown_scene_notice.hpp"

namespace ft {

// The saved scene index counts into this list from 0, so 2 opens PlayArea_Cookie. Reordering the
// names makes an index already stored on a device open another game.
const std::vector<std::string>& MiniGameSceneOrder() {
    static const std::vector<std::string> order{"PlayArea_RedLight", "PlayArea_GlassBridge",
                                                "PlayArea_Cookie", "PlayArea_TugWar"};
    return order;
}

void BuildLoadingScene() {
    AddSceneBasics({.sky = SkyColors{{0.93f, 0.27f, 0.49f}, {0.98f, 0.62f, 0.55f}, {0.99f, 0.85f, 0.70f}}});

    GameObject* canvas = MakeCanvas("LoadingCanvas");
    MakePanel("Background", canvas, UILayout::Stretch(), palette::kNight);
    MakeText("Title", canvas, UILayout::Span({0.05f, 0.22f}, {0.95f, 0.34f}), "FOUR TRIALS", 130,
             palette::kAccent)
        ->bold = true;
    MakeText("Subtitle", canvas, UILayout::Span({0.05f, 0.34f}, {0.95f, 0.39f}), "four games, one winner", 52,
             palette::kSoftText);
    // The three shapes of the contestants' cards.
    const Color shapeColor = palette::kAccent;
    MakeImage("Circle", canvas, UILayout::Box({0.3f, 0.52f}, {170, 170}), MakeRing(128, 14), shapeColor);
    MakeImage("Triangle", canvas, UILayout::Box({0.5f, 0.52f}, {170, 170}), MakePlayIcon(128), shapeColor);
    MakeImage("Square", canvas, UILayout::Box({0.7f, 0.52f}, {170, 170}), MakeRoundedRect(128, 128, 10),
              shapeColor);

    GameObject* bar =
        MakePanel("LoadingBar", canvas, UILayout::Span({0.12f, 0.78f}, {0.88f, 0.81f}), palette::kTrack);
    Image* fill =
        MakeImage("Loading_FillBar", bar, UILayout::Stretch(6), MakeSolidSprite(4, 4), palette::kAccent);
    // A filled image shows only the share given by its fill amount; Loading_Fill sets that to
    // Fill_Value / 100, so 49 steps show 0.49 of the width.
    fill->type = ImageType::Filled;
    fill->fillMethod = FillMethod::Horizontal;
    fill->SetFillAmount(0);
    Text* status = MakeText("LoadingText", canvas, UILayout::Span({0.1f, 0.82f}, {0.9f, 0.87f}), "Loading...",
                            48, palette::kSoftText);
    status->gameObject()->AddComponent<UnknownSceneNotice>()->message = status;
    status->gameObject()->AddComponent<CannotSaveNotice>()->message = status;

    auto* loading = NewObject("Loading_Fill")->AddComponent<Loading_Fill>();
    loading->Loading_FillBar = fill;
    // Without names in this list Loading_Fill would only log an error and stay on this screen.
    loading->All_Scene_name = MiniGameSceneOrder();
}

}  // namespace ft
