#pragma once
// A rectangle in screen pixels, (x, y) its top-left corner, y growing downward.
#include "platform/core/math.hpp"

namespace ft {

struct Rect {
    float x = 0, y = 0, w = 0, h = 0;

    Vec2 min() const { return {x, y}; }
    Vec2 max() const { return {x + w, y + h}; }
    Vec2 size() const { return {w, h}; }
    Vec2 center() const { return {x + w * 0.5f, y + h * 0.5f}; }
    // Half-open: the left and top edges belong to the rect, the right and bottom ones do not.
    bool Contains(Vec2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
    bool operator==(const Rect&) const = default;
};

}  // namespace ft
