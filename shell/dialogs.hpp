#pragma once
// The look shared by every dialog of the game: a dimmed backdrop that stops presses, a card with a
// title and a message, and a row of buttons. Dialogs start hidden.
#include <string>

namespace ft {

class Button;
class GameObject;

GameObject* MakeDialog(std::string name, GameObject* canvas, const std::string& title,
                       const std::string& message);
// The button at position slot (0 first) of the dialog's button row.
Button* AddDialogButton(GameObject* dialog, std::string name, const std::string& label, int slot);
// A button that only hides its dialog.
Button* AddDialogCloseButton(GameObject* dialog, std::string name, const std::string& label, int slot);
// The rate dialog ("RateUs_Dialog"); until the rate buttons are wired, "Later" closes it.
GameObject* BuildRateDialog(GameObject* canvas);

}  // namespace ft
