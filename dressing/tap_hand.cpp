/*
 * Makes an image that starts on the hand without ripples and gives its GIF_Anim three frames, with
 * 0, 1 and 2 ripples, all drawn at one size.
 */
#include "dressing/tap_hand.hpp"

#include "dressing/gif_anim.hpp"
#include "platform/ui/sprite_painter.hpp"
#include "platform/ui/ui_builder.hpp"

namespace ft {

GIF_Anim* BuildTapHand(std::string name, GameObject* parent, const UILayout& layout) {
    constexpr int kSize = 192;
    RawImage* image = MakeRawImage(std::move(name), parent, layout, MakeTapHand(kSize, 0));
    auto* anim = image->gameObject()->AddComponent<GIF_Anim>();
    for (int ripples = 0; ripples <= 2; ++ripples) anim->All_Anim_img.push_back(MakeTapHand(kSize, ripples));
    return anim;
}

}  // namespace ft
