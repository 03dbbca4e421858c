#pragma once
// A short flash over the whole screen: white to announce a turn of the game (the doll turning to look),
// for players who do not hear it, and red when the player is hit. Reduced motion turns it off. One per
// scene, reached through instance.
#include "platform/core/component.hpp"
#include "platform/ui/image.hpp"
#include "shell/palette.hpp"

namespace ft {

class ScreenFlash : public Behaviour {
public:
    static constexpr float kSeconds = 0.35f;
    static constexpr float kStartAlpha = 0.6f;
    static inline Ref<ScreenFlash> instance;

    struct Look {
        Color tint;
        float seconds;
        float startAlpha;
    };

    Ref<Image> Flash_Img;  // full screen, hidden between flashes
    Look cue{palette::kCue, kSeconds, kStartAlpha};
    Look hit{palette::kStop, 0.3f, 0.55f};

    static void Flash() {
        if (instance) instance->Show(instance->cue);
    }
    static void Hit() {
        if (instance) instance->Show(instance->hit);
    }

protected:
    void Awake() override { instance = this; }
    void Update() override;

private:
    void Show(const Look& look);

    Look shown_{};
    float left_ = 0;
};

}  // namespace ft
