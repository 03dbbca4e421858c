#pragma once
// A ring that grows and fades where the player presses, over everything on screen, with a soft tap:
// every press is answered, also where it changes nothing. The rings are made with the scene and reused.
// It counts real time, so the ring plays out while the game's time stands still.
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/math.hpp"
#include "platform/ui/image.hpp"

namespace ft {

class TapRipple : public Behaviour {
public:
    std::vector<Ref<Image>> Rings;  // hidden until a press shows one
    float seconds = 0.45f;
    float startSize = 40;  // reference pixels
    float endSize = 220;
    float startAlpha = 0.7f;

    // A ring at a screen point (0..1 from the top-left corner), in place of the oldest when all are out.
    void Ripple(Vec2 point);

protected:
    void Update() override;

private:
    void Grow(Image& ring, float age) const;

    std::vector<float> ages_;  // by ring; a ring past `seconds` is hidden
    size_t next_ = 0;
};

}  // namespace ft
