#pragma once
// Raw pixels drawn into the element's rect, through a window of texture coordinates.
#include "platform/ui/graphic.hpp"
#include "platform/ui/rect.hpp"
#include "platform/ui/sprite.hpp"

namespace ft {

class RawImage : public Graphic {
public:
    SpritePtr texture;
    Rect uvRect{0, 0, 1, 1};  // the part of the texture shown, in 0..1, (0, 0) its top-left
};

}  // namespace ft
