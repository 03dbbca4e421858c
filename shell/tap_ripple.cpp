/*
 * Answers each press with the next ring in turn, then grows and fades the running rings every
 * frame. ages_ runs parallel to Rings, and an age of `seconds` or more marks a ring as finished.
 */
#include "shell/tap_ripple.hpp"

#include "platform/core/game_object.hpp"
#include "platform/core/time.hpp"
#include "platform/input/input.hpp"
#include "platform/ui/rect_transform.hpp"
#include "shell/sound_manager.hpp"

namespace ft {

void TapRipple::Ripple(Vec2 point) {
    if (Rings.empty()) return;
    // New entries start as finished, so Update does not touch rings that were never shown.
    ages_.resize(Rings.size(), seconds);
    // Keeps the index valid if Rings was made shorter: 5 with 3 rings becomes 2.
    next_ %= Rings.size();
    const Ref<Image>& ring = Rings[next_];
    ages_[next_] = 0;
    next_ = (next_ + 1) % Rings.size();
    if (Sound_Manager::instance) Sound_Manager::instance->Tap_Ripple_Sound();
    if (!ring) return;
    if (auto* rect = ring->GetComponent<RectTransform>()) rect->anchorMin = rect->anchorMax = point;
    // Reset before it is shown, or a reused ring would appear at its last size and alpha.
    Grow(*ring, 0);
    ring->gameObject()->SetActive(true);
}

void TapRipple::Update() {
    if (Input::GetPointerDown()) Ripple(Input::pointerPosition());
    for (size_t i = 0; i < ages_.size() && i < Rings.size(); ++i) {
        if (ages_[i] >= seconds) continue;
        ages_[i] += Time::unscaledDeltaTime;
        Image* ring = Rings[i].get();
        if (!ring) continue;
        if (ages_[i] >= seconds)
            ring->gameObject()->SetActive(false);
        else
            Grow(*ring, ages_[i]);
    }
}

// Quick at first and slow at the end, as a ring on water; it fades as it grows.
void TapRipple::Grow(Image& ring, float age) const {
    // Halfway, t is 0.5 and eased 0.75: the size is 40 + 180 * 0.75 = 175 and the alpha 0.35.
    const float t = age / seconds;
    const float eased = 1 - (1 - t) * (1 - t);
    const float size = startSize + (endSize - startSize) * eased;
    if (auto* rect = ring.GetComponent<RectTransform>()) {
        rect->offsetMin = Vec2(-size * 0.5f);
        rect->offsetMax = Vec2(size * 0.5f);
    }
    ring.color.a = startAlpha * (1 - t);
}

}  // namespace ft
