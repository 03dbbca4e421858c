#pragma once
// A looping flip-book on the raw image of its object: a frame every quarter of a second, the last frame
// held for one tick more before the loop starts again.
#include <cstdint>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/ui/sprite.hpp"

namespace ft {

class GIF_Anim : public Behaviour {
public:
    static constexpr float kFrameSeconds = 0.25f;

    std::vector<SpritePtr> All_Anim_img;  // the frames, in playing order
    int32_t temp_id = 0;                  // the next frame to show

    Co Wait_For_Anim();

protected:
    void OnEnable() override;
};

}  // namespace ft
