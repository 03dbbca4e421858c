#pragma once
// Base of every visible interface element: a colour and whether it takes presses itself.
#include "platform/core/component.hpp"
#include "platform/core/math.hpp"

namespace ft {

class Graphic : public Component {
public:
    Color color = Color::White();
    // When true the element blocks presses under it (a dialog's dimmed backdrop); off by default.
    bool raycastTarget = false;
};

}  // namespace ft
