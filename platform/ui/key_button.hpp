#pragma once
// A key that presses the button on its object, as a tap on it would (keyboards and remotes).
#include "platform/core/component.hpp"
#include "platform/input/input.hpp"

namespace ft {

class KeyButton : public Behaviour {
public:
    Key key = Key::Space;

protected:
    void Update() override;
};

}  // namespace ft
