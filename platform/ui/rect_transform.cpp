/*
 * Turns anchors and offsets into pixel rects. ScreenRect takes one scale from the nearest enabled
 * canvas, then climbs the parents and resolves each rect inside the one above it on the way back.
 * Nothing is stored between calls, so a changed anchor, parent or canvas shows in the next one.
 */
#include "platform/ui/rect_transform.hpp"

#include <algorithm>

#include "platform/core/game_object.hpp"
#include "platform/ui/canvas.hpp"

namespace ft {

UILayout UILayout::Stretch(float inset) {
    // Offsets are added to both corners, so the far one has to be negative to move inward.
    return {{0, 0}, {1, 1}, {inset, inset}, {-inset, -inset}};
}

UILayout UILayout::Span(Vec2 anchorMin, Vec2 anchorMax) {
    return {anchorMin, anchorMax, {0, 0}, {0, 0}};
}

UILayout UILayout::Box(Vec2 anchor, Vec2 size) {
    return {anchor, anchor, -size * 0.5f, size * 0.5f};
}

void RectTransform::SetLayout(const UILayout& layout) {
    anchorMin = layout.anchorMin;
    anchorMax = layout.anchorMax;
    offsetMin = layout.offsetMin;
    offsetMax = layout.offsetMax;
}

Rect RectTransform::RectIn(const Rect& parent, float pixelsPerUnit) const {
    // With a parent 200 wide at x 0, both anchors at 0.5, offsets -20 and 20 and a scale of 2,
    // lo.x is 60 and hi.x is 140.
    const Vec2 lo = parent.min() + anchorMin * parent.size() + offsetMin * pixelsPerUnit;
    const Vec2 hi = parent.min() + anchorMax * parent.size() + offsetMax * pixelsPerUnit;
    // Offsets that cross over collapse the rect instead of turning it inside out.
    return {lo.x, lo.y, std::max(0.0f, hi.x - lo.x), std::max(0.0f, hi.y - lo.y)};
}

namespace {

bool IsCanvasRoot(const GameObject& object) {
    const auto* canvas = object.GetComponent<Canvas>();
    return canvas && canvas->enabled();
}

// The rect an object hands to its children: recursion keeps this free of allocations.
Rect RectOf(const GameObject& object, Vec2 screenSize, float pixelsPerUnit) {
    const Rect screen{0, 0, screenSize.x, screenSize.y};
    // An enabled canvas takes the whole screen and ends the climb, even if it has parents or a
    // RectTransform.
    if (IsCanvasRoot(object)) return screen;
    const Transform* parent = object.transform()->parent();
    const Rect parentRect = parent ? RectOf(*parent->gameObject(), screenSize, pixelsPerUnit) : screen;
    const auto* rt = object.GetComponent<RectTransform>();
    return rt ? rt->RectIn(parentRect, pixelsPerUnit) : parentRect;
}

}  // namespace

Rect RectTransform::ScreenRect(Vec2 screenSize) const {
    return RectOf(*gameObject(), screenSize, PixelsPerUnit(*gameObject(), screenSize));
}

Canvas* FindCanvas(const GameObject& object) {
    for (const Transform* t = object.transform(); t; t = t->parent())
        if (auto* canvas = t->gameObject()->GetComponent<Canvas>(); canvas && canvas->enabled())
            return canvas;
    return nullptr;
}

float PixelsPerUnit(const GameObject& object, Vec2 screenSize) {
    if (const Canvas* canvas = FindCanvas(object)) return canvas->PixelsPerUnit(screenSize);
    // Without a canvas the height alone sets the scale, so width does not affect it.
    return screenSize.y / Canvas::kDefaultReferenceSize.y;
}

}  // namespace ft
