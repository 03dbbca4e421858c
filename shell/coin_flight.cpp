/*
 * Builds coins that start hidden and, while one is active, moves it from its start to its target
 * by setting both anchors to the same point. Update switches the coin off on arrival.
 */
#include "shell/coin_flight.hpp"

#include <algorithm>

#include "platform/core/game_object.hpp"
#include "platform/core/time.hpp"
#include "platform/ui/sprite_painter.hpp"
#include "platform/ui/ui_builder.hpp"
#include "shell/palette.hpp"

namespace ft {

GameObject* MakeFlyingCoin(GameObject* parent, Vec2 from, Vec2 to, int index) {
    Image* coin = MakeImage("Coin", parent, UILayout::Box(from, {84, 84}), MakeCircle(96), palette::kGold);
    auto* flight = coin->gameObject()->AddComponent<CoinFlight>();
    // Spreads the starting points: index 5 is shifted by 0.04 in x and 0.01 in y.
    flight->from =
        from + Vec2(0.04f * static_cast<float>(index % 3 - 1), 0.01f * static_cast<float>(index % 2));
    flight->to = to;
    coin->gameObject()->SetActive(false);
    return coin->gameObject();
}

void CoinFlight::Update() {
    elapsed_ += Time::deltaTime;
    // Halfway through the time t is 0.5 and t * t is 0.25, a quarter of the path.
    const float t = std::clamp(elapsed_ / seconds, 0.0f, 1.0f);
    // Eased in, so the coin seems drawn toward the counter; it lands on the counter itself.
    Place(t >= 1 ? to : from + (to - from) * (t * t));
    if (t >= 1) gameObject()->SetActive(false);
}

void CoinFlight::Place(Vec2 at) {
    if (auto* rect = GetComponent<RectTransform>()) rect->anchorMin = rect->anchorMax = at;
}

}  // namespace ft
