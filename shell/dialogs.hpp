#pragma once
// The look shared by every dialog of the game: a dim backdrop that stops presses and hides what lies
// behind, a card with a title and a message, and a row of buttons. Dialogs start hidden.
#include <string>

namespace ft {

class Button;
class GameObject;

// The canvas the dialogs of a scene go on: above every other canvas of the scene, so a dialog covers
// whatever a mini-game adds to its own interface.
GameObject* MakeDialogCanvas();
// A full-screen dim backdrop that takes every press under it: the root of a dialog or pop-up.
GameObject* MakeBackdrop(std::string name, GameObject* canvas);
GameObject* MakeDialog(std::string name, GameObject* canvas, const std::string& title,
                       const std::string& message);
// The button at position slot (0 first) of the dialog's button row.
Button* AddDialogButton(GameObject* dialog, std::string name, const std::string& label, int slot);
// A button that only hides its dialog.
Button* AddDialogCloseButton(GameObject* dialog, std::string name, const std::string& label, int slot);
// The rate dialog ("RateUs_Dialog"): "Rate_BT" rates the game, "Later" answers no (the autoplay presses
// it); each passes its answer to RateAnswers::instance, when there is one, and closes the dialog.
GameObject* BuildRateDialog(GameObject* canvas);

}  // namespace ft
