#pragma once
// A short flash over the whole screen that announces a turn of the game (the doll turning to look),
// for players who do not hear it; reduced motion turns it off. One per scene, reached through instance.
#include "platform/core/component.hpp"
#include "platform/ui/image.hpp"

namespace ft {

class ScreenFlash : public Behaviour {
public:
    static constexpr float kSeconds = 0.35f;
    static constexpr float kStartAlpha = 0.6f;
    static inline Ref<ScreenFlash> instance;

    Ref<Image> Flash_Img;  // full screen, hidden between flashes

    static void Flash();

protected:
    void Awake() override { instance = this; }
    void Update() override;

private:
    float left_ = 0;
};

}  // namespace ft
