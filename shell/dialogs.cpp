/*
 * Builds a dialog as a full-screen backdrop that holds a card, with the buttons as siblings of the
 * card rather than its children. MakeDialog makes the two and leaves them hidden; the button
 * helpers then work out the card's area again from the same two fractions, so buttons and card
 * move together. A button that closes its dialog keeps a Ref to it and tests that on the press.
 * BuildRateDialog combines these pieces with a row of stars.
 */
#include "shell/dialogs.hpp"

#include "platform/ui/sprite_painter.hpp"
#include "platform/ui/ui_builder.hpp"
#include "shell/palette.hpp"
#include "shell/rate_answers.hpp"

namespace ft {
namespace {

constexpr int kDialogLayer = 100;
constexpr float kCardTop = 0.3f;
constexpr float kCardBottom = 0.7f;

// Slot 1 of the button row, split in two halves: both answers of the rate dialog side by side.
Button* AddAnswerButton(GameObject* dialog, std::string name, const std::string& label, bool left,
                        void (RateAnswers::*answer)()) {
    // The same sums as slot 1 of AddDialogButton, so the two must change together: the row runs
    // from 0.616 to 0.68 of the screen's height. The left half spans 0.12 to 0.48 of the width,
    // the right half 0.52 to 0.88.
    const float top = kCardTop + (kCardBottom - kCardTop) * 0.79f;
    const float height = (kCardBottom - kCardTop) * 0.16f;
    const float x = left ? 0.12f : 0.52f;
    Button* button = MakeButton(std::move(name), dialog, UILayout::Span({x, top}, {x + 0.36f, top + height}),
                                label, palette::kAccent, 52, palette::kText);
    const Ref<GameObject> target = dialog;
    // A scene without the rate service still closes the dialog.
    button->onClick.AddListener([target, answer] {
        // The instance is looked up on the press, so the service may be created after the dialog.
        if (RateAnswers::instance) (RateAnswers::instance.get()->*answer)();
        if (target) target->SetActive(false);
    });
    return button;
}

}  // namespace

GameObject* MakeDialogCanvas() {
    return MakeCanvas("DialogCanvas", kDialogLayer);
}

GameObject* MakeBackdrop(std::string name, GameObject* canvas) {
    return MakePanel(std::move(name), canvas, UILayout::Stretch(), palette::kBackdrop, true);
}

GameObject* MakeDialog(std::string name, GameObject* canvas, const std::string& title,
                       const std::string& message) {
    GameObject* dialog = MakeBackdrop(std::move(name), canvas);
    GameObject* card = MakePanel("Card", dialog, UILayout::Span({0.08f, kCardTop}, {0.92f, kCardBottom}),
                                 palette::kCard, true);
    MakeText("Title", card, UILayout::Span({0.05f, 0.06f}, {0.95f, 0.3f}), title, 96, palette::kText)->bold =
        true;
    MakeText("Message", card, UILayout::Span({0.05f, 0.32f}, {0.95f, 0.55f}), message, 48,
             palette::kSoftText);
    dialog->SetActive(false);
    return dialog;
}

Button* AddDialogButton(GameObject* dialog, std::string name, const std::string& label, int slot) {
    // A direct child of the dialog (so "Dialog/Button" finds it), placed over the card's lower half.
    const float top = kCardTop + (kCardBottom - kCardTop) * (0.6f + 0.19f * static_cast<float>(slot));
    // Slot 0 runs from 0.54 to 0.604 and slot 1 from 0.616 to 0.68. Slot 2 would end at 0.756,
    // past the card's edge at 0.7.
    const float height = (kCardBottom - kCardTop) * 0.16f;
    return MakeButton(std::move(name), dialog, UILayout::Span({0.2f, top}, {0.8f, top + height}), label,
                      palette::kAccent, 56, palette::kText);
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
    // The name must match the one MakeDialog gives the card.
    GameObject* card = dialog->transform()->Find("Card")->gameObject();
    // Five stars at 0.2, 0.35, 0.5, 0.65 and 0.8 of the card's width, centred around its middle.
    for (int i = 0; i < 5; ++i)
        MakeImage("Star", card, UILayout::Box({0.2f + 0.15f * i, 0.64f}, {100, 100}), MakeStar(96),
                  palette::kGold);
    AddAnswerButton(dialog, "Rate_BT", "RATE", true, &RateAnswers::User_RateUS_Click);
    AddAnswerButton(dialog, "Later", "NO, THANKS", false, &RateAnswers::User_RateUS_Click_NO_Button);
    return dialog;
}

}  // namespace ft
