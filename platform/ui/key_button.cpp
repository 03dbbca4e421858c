/*
 * Presses the Button on its own object when the key goes down, once per key press.
 */
#include "platform/ui/key_button.hpp"

#include "platform/core/game_object.hpp"
#include "platform/ui/button.hpp"

namespace ft {

void KeyButton::Update() {
    if (!Input::GetKeyDown(key)) return;
    if (auto* button = GetComponent<Button>()) button->Press();
}

}  // namespace ft
