/*
 * Plays the frames through a coroutine that waits, shows one frame and starts its own successor,
 * with temp_id carrying the position between ticks.
 */
#include "dressing/gif_anim.hpp"

#include "platform/core/game_object.hpp"
#include "platform/ui/raw_image.hpp"

namespace ft {

void GIF_Anim::OnEnable() {
    temp_id = 0;
    StartCoroutine(Wait_For_Anim());
}

Co GIF_Anim::Wait_For_Anim() {
    // Waiting comes first, so frame 0 appears a quarter second after enabling.
    co_await WaitForSeconds{kFrameSeconds};
    if (temp_id >= 0 && temp_id < static_cast<int32_t>(All_Anim_img.size())) {
        if (RawImage* image = GetComponent<RawImage>())
            image->texture = All_Anim_img[static_cast<size_t>(temp_id)];
        ++temp_id;
    } else {
        temp_id = 0;
    }
    StartCoroutine(Wait_For_Anim());
}

}  // namespace ft
