#include "tugofwar/coin_flight.hpp"

#include <algorithm>

#include "platform/core/game_object.hpp"
#include "platform/core/time.hpp"
#include "platform/ui/rect_transform.hpp"

namespace ft {

void CoinFlight::Update() {
    elapsed_ += Time::deltaTime;
    const float t = std::clamp(elapsed_ / seconds, 0.0f, 1.0f);
    // Eased in, so the coin seems drawn toward the counter.
    Place(from + (to - from) * (t * t));
    if (t >= 1) gameObject()->SetActive(false);
}

void CoinFlight::Place(Vec2 at) {
    if (auto* rect = GetComponent<RectTransform>()) rect->anchorMin = rect->anchorMax = at;
}

}  // namespace ft
