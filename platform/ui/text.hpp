#pragma once
// A UTF-8 string drawn in the element's rect, wrapped at its width, placed by its alignment.
#include <string>

#include "platform/ui/graphic.hpp"

namespace ft {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

class Text : public Graphic {
public:
    std::string text;
    float fontSize = 40;  // reference pixels
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool bold = false;
};

// Horizontal part of an alignment: 0 left, 1 centre, 2 right.
inline int HorizontalOf(TextAnchor a) {
    return static_cast<int>(a) % 3;
}
// Vertical part of an alignment: 0 upper, 1 middle, 2 lower.
inline int VerticalOf(TextAnchor a) {
    return static_cast<int>(a) / 3;
}

}  // namespace ft
