#pragma once
// Where an interface element sits: anchors as fractions of the parent's rect plus offsets in
// reference pixels. The object's Transform plays no part in interface layout.
#include "platform/core/component.hpp"
#include "platform/core/math.hpp"
#include "platform/ui/rect.hpp"

namespace ft {

class Canvas;

// Anchors and offsets together, as scene builders write them.
struct UILayout {
    Vec2 anchorMin{0, 0};  // (0, 0) is the parent's top-left corner, (1, 1) its bottom-right
    Vec2 anchorMax{1, 1};
    Vec2 offsetMin{0, 0};  // reference pixels added to the anchored top-left corner
    Vec2 offsetMax{0, 0};  // reference pixels added to the anchored bottom-right corner

    // Fills the parent, inset by the given reference pixels on every side.
    static UILayout Stretch(float inset = 0);
    // Spans the part of the parent between two anchor points.
    static UILayout Span(Vec2 anchorMin, Vec2 anchorMax);
    // A box of a fixed size in reference pixels, centred on an anchor point of the parent.
    static UILayout Box(Vec2 anchor, Vec2 size);
};

class RectTransform : public Component {
public:
    Vec2 anchorMin{0, 0};
    Vec2 anchorMax{1, 1};
    Vec2 offsetMin{0, 0};
    Vec2 offsetMax{0, 0};

    void SetLayout(const UILayout& layout);
    // This element's rect inside a parent rect, offsets scaled by pixelsPerUnit (pixels per reference pixel).
    Rect RectIn(const Rect& parent, float pixelsPerUnit) const;
    // The pixel rect on a screen of this size, through the chain of RectTransforms up to the Canvas;
    // objects in the chain without a RectTransform pass their parent's rect on unchanged.
    Rect ScreenRect(Vec2 screenSize) const;
};

// Pixels per reference pixel under the canvas that holds this object (or the default reference size).
float PixelsPerUnit(const GameObject& object, Vec2 screenSize);
// The nearest enabled Canvas on this object or above it, or nullptr.
Canvas* FindCanvas(const GameObject& object);

}  // namespace ft
