#include "shell/coin_burst.hpp"

#include "platform/core/game_object.hpp"
#include "platform/input/input.hpp"
#include "shell/coin_flight.hpp"
#include "shell/sound_manager.hpp"

namespace ft {

void CoinBurst::Play() {
    if (!isActiveAndEnabled()) return;
    StopCoroutine(launch_);
    launch_ = StartCoroutine(Launch());
}

Co CoinBurst::Launch() {
    // A video pays while it is still on screen: the coins wait to be seen.
    while (Input::keysBlocked()) co_await NextFrame{};
    AimAtTheShownCounter();
    if (Sound_Manager::instance) Sound_Manager::instance->BT_Money_Sound();
    for (const Ref<GameObject>& coin : Coins) {
        if (coin) {
            // Off and on again: a coin still on its way sets out afresh.
            coin->SetActive(false);
            coin->SetActive(true);
        }
        co_await WaitForSeconds{stagger};
    }
}

void CoinBurst::AimAtTheShownCounter() {
    for (const Counter& counter : Counters) {
        if (!counter.shownWith || !counter.shownWith->activeInHierarchy()) continue;
        for (const Ref<GameObject>& coin : Coins)
            if (auto* flight = coin ? coin->GetComponent<CoinFlight>() : nullptr) flight->to = counter.at;
        return;
    }
}

}  // namespace ft
