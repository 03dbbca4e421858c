#pragma once
// A pressable element. It is hit through its own RectTransform (no Graphic needed); while not
// interactable it still takes presses but does nothing, and its target graphic is drawn dimmed.
#include "platform/core/component.hpp"
#include "platform/core/object.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/ui_event.hpp"

namespace ft {

class Button : public Behaviour {
public:
    bool interactable = true;
    UIEvent<> onClick;
    Ref<Graphic> targetGraphic;  // optional: tinted by disabledColor while not interactable
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    // Calls the click listeners if the button is interactable, enabled and on an active object;
    // returns whether it did.
    bool Press();
};

}  // namespace ft
