#pragma once
// A stream of coins from where money was won to the money counter, with the money sound. It is only
// the picture of a payment: whoever paid has paid already, and nothing here touches the money.
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/math.hpp"
#include "platform/core/object.hpp"

namespace ft {

class GameObject;

class CoinBurst : public Behaviour {
public:
    static inline Ref<CoinBurst> instance;

    // A money counter the coins may fly to: the point it sits at, while the object shows it.
    struct Counter {
        Ref<GameObject> shownWith;
        Vec2 at;
    };

    std::vector<Ref<GameObject>> Coins;  // each with a CoinFlight, hidden until sent
    std::vector<Counter> Counters;  // the first one shown takes the coins; none: where they were built to go
    float stagger = 0.06f;          // seconds between two coins

    // Sends every coin, one after another, once no advert covers the game; a burst already under way
    // starts again.
    void Play();

protected:
    void Awake() override { instance = this; }

private:
    Co Launch();
    void AimAtTheShownCounter();

    CoroutineHandle launch_;
};

}  // namespace ft
