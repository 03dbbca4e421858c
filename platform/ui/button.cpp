/*
 * Refuses the press before any listener runs, so false means nothing was called.
 */
#include "platform/ui/button.hpp"

namespace ft {

bool Button::Press() {
    if (!interactable || !isActiveAndEnabled()) return false;
    onClick.Invoke();
    return true;
}

}  // namespace ft
