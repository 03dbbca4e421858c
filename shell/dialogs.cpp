#include "shell/dialogs.hpp"

#include "platform/ui/sprite_painter.hpp"
#include "platform/ui/ui_builder.hpp"

namespace ft {
namespace {

const Color kCard{0.12f, 0.10f, 0.20f, 0.97f};
const Color kButton{0.98f, 0.33f, 0.55f, 1};
constexpr float kCardTop = 0.3f;
constexpr float kCardBottom = 0.7f;

}  // namespace

GameObject* MakeDialog(std::string name, GameObject* canvas, const std::string& title,
                       const std::string& message) {
    GameObject* dialog = MakePanel(std::move(name), canvas, UILayout::Stretch(), {0, 0, 0, 0.8f}, true);
    GameObject* card =
        MakePanel("Card", dialog, UILayout::Span({0.08f, kCardTop}, {0.92f, kCardBottom}), kCard, true);
    MakeText("Title", card, UILayout::Span({0.05f, 0.06f}, {0.95f, 0.3f}), title, 96, Color::White())->bold =
        true;
    MakeText("Message", card, UILayout::Span({0.05f, 0.32f}, {0.95f, 0.55f}), message, 48,
             {0.85f, 0.85f, 0.9f, 1});
    dialog->SetActive(false);
    return dialog;
}

Button* AddDialogButton(GameObject* dialog, std::string name, const std::string& label, int slot) {
    // A direct child of the dialog (so "Dialog/Button" finds it), placed over the card's lower half.
    const float top = kCardTop + (kCardBottom - kCardTop) * (0.6f + 0.19f * static_cast<float>(slot));
    const float height = (kCardBottom - kCardTop) * 0.16f;
    return MakeButton(std::move(name), dialog, UILayout::Span({0.2f, top}, {0.8f, top + height}), label,
                      kButton, 56, Color::White());
}

Button* AddDialogCloseButton(GameObject* dialog, std::string name, const std::string& label, int slot) {
    Button* button = AddDialogButton(dialog, std::move(name), label, slot);
    const Ref<GameObject> target = dialog;
    button->onClick.AddListener([target] {
        if (target) target->SetActive(false);
    });
    return button;
}

GameObject* BuildRateDialog(GameObject* canvas) {
    GameObject* dialog = MakeDialog("RateUs_Dialog", canvas, "ENJOYING THE GAME?", "Tell us with a rating.");
    GameObject* card = dialog->transform()->Find("Card")->gameObject();
    for (int i = 0; i < 5; ++i)
        MakeImage("Star", card, UILayout::Box({0.2f + 0.15f * i, 0.64f}, {100, 100}), MakeStar(96),
                  {1, 0.8f, 0.2f, 1});
    AddDialogCloseButton(dialog, "Later", "LATER", 1);
    return dialog;
}

}  // namespace ft
