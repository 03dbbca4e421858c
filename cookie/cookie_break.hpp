#pragma once
// A piece of a cookie: pressed while the level runs, it breaks off once, with crumbs and a crack, and
// falls away. A piece tagged "Cookie" belongs to the shape: breaking it gets the player caught.
#include "platform/core/component.hpp"

namespace ft {

class Cookie_Break : public Behaviour {
public:
    static constexpr float kShapeSink = 0.05f;  // a shape piece dips before the player is caught
    static constexpr float kBreakSink = 0.03f;

    void OnPointerDown() override { Break(); }
    // What a press on the piece does.
    void Break();
    bool isTouched() const { return IS_Touch; }

private:
    void FallAway();

    bool IS_Touch = false;
};

}  // namespace ft
