#pragma once
// One reward coin's flight across the interface, from where the reward is shown to the money
// counter, each time it is shown; it hides on arrival.
#include "platform/core/component.hpp"
#include "platform/core/math.hpp"

namespace ft {

class GameObject;

// A hidden coin image under the parent with its flight; the index fans coins of one stream out a
// little, so they read as a stream rather than one coin.
GameObject* MakeFlyingCoin(GameObject* parent, Vec2 from, Vec2 to, int index);

class CoinFlight : public Behaviour {
public:
    Vec2 from;  // anchor points in the parent's rect
    Vec2 to;
    float seconds = 0.35f;

protected:
    void OnEnable() override {
        elapsed_ = 0;
        Place(from);
    }
    void Update() override;

private:
    void Place(Vec2 at);

    float elapsed_ = 0;
};

}  // namespace ft
