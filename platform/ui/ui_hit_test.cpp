/*
 * Finds the element under a screen point and delivers a press to it. Each canvas of the world is
 * walked in the order it is drawn, with the same rects, so the last match within a canvas is the
 * one seen on top. Between canvases, a hit on a higher one replaces the earlier result. The search
 * only picks a component; acting on it comes afterwards.
 */
#include "platform/ui/ui_hit_test.hpp"

#include "platform/core/game_object.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/slider.hpp"

namespace ft {
namespace {

// This must match the rule used for drawing, or presses would land on something other than what is
// seen.
bool HoldsOwnCanvas(const GameObject& object) {
    const auto* canvas = object.GetComponent<Canvas>();
    return canvas && canvas->enabled();
}

// The component on this object that reacts to a press itself, if any.
Component* PressHandlerOn(const GameObject& object) {
    for (const auto& c : object.components()) {
        if (!c->enabled()) continue;
        // A button counts even when it is not interactable, so it still absorbs the press. A
        // slider that is not interactable is passed over, leaving the press to whatever graphic
        // blocks there.
        if (auto* button = dynamic_cast<Button*>(c.get())) return button;
        if (auto* slider = dynamic_cast<Slider*>(c.get()); slider && slider->interactable) return slider;
    }
    return nullptr;
}

Graphic* BlockingGraphicOn(const GameObject& object) {
    for (const auto& c : object.components())
        if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->enabled() && g->raycastTarget) return g;
    return nullptr;
}

// Walks in draw order and keeps the last element under the point: the last drawn is the topmost.
// A blocking graphic inside a button resolves to the button, as a label inside it should.
void HitIn(const GameObject& object, const Rect& rect, float ppu, Vec2 point, Component* inherited,
           Component*& hit) {
    Component* own = PressHandlerOn(object);
    Component* handler = own ? own : inherited;
    if (rect.Contains(point)) {
        if (own)
            hit = own;
        else if (Graphic* blocking = BlockingGraphicOn(object))
            hit = handler ? handler : blocking;
    }
    // Children are searched even when the point misses this rect, since they may extend beyond it.
    for (const Transform* child : object.transform()->children()) {
        const GameObject& c = *child->gameObject();
        if (!c.activeInHierarchy() || HoldsOwnCanvas(c)) continue;
        const auto* rt = c.GetComponent<RectTransform>();
        HitIn(c, rt ? rt->RectIn(rect, ppu) : rect, ppu, point, handler, hit);
    }
}

void PressSlider(Slider& slider, Vec2 point, Vec2 screenSize) {
    const auto* rt = slider.GetComponent<RectTransform>();
    const Rect r = rt ? rt->ScreenRect(screenSize) : Rect{0, 0, screenSize.x, screenSize.y};
    const bool vertical =
        slider.direction == SliderDirection::BottomToTop || slider.direction == SliderDirection::TopToBottom;
    // The share of the track before the point: x 200 on a track from 100 with width 400 gives
    // 0.25, or 0.75 when reversed. A track of zero size gives 0 instead of dividing by it.
    const float along =
        vertical ? (r.h > 0 ? (point.y - r.y) / r.h : 0) : (r.w > 0 ? (point.x - r.x) / r.w : 0);
    // Screen y grows downward, so bottom to top counts as reversed.
    const bool reversed =
        slider.direction == SliderDirection::RightToLeft || slider.direction == SliderDirection::BottomToTop;
    slider.SetNormalizedValue(reversed ? 1.0f - along : along);
}

}  // namespace

Component* HitTest(World& world, Vec2 screenPoint, Vec2 screenSize) {
    const Rect screen{0, 0, screenSize.x, screenSize.y};
    Component* best = nullptr;
    const Canvas* bestCanvas = nullptr;
    for (Canvas* canvas : Canvas::AllLive()) {
        if (&canvas->gameObject()->world() != &world) continue;
        // Canvases may come in any order, because one that is not above the best hit so far cannot
        // change the result.
        if (bestCanvas && !canvas->IsAbove(*bestCanvas)) continue;
        Component* hit = nullptr;
        HitIn(*canvas->gameObject(), screen, canvas->PixelsPerUnit(screenSize), screenPoint, nullptr, hit);
        // A canvas with no hit leaves the best untouched, so presses fall through its empty areas.
        if (!hit) continue;
        best = hit;
        bestCanvas = canvas;
    }
    return best;
}

bool DispatchPress(World& world, Vec2 screenPoint, Vec2 screenSize) {
    Component* hit = HitTest(world, screenPoint, screenSize);
    if (!hit) return false;
    // Callbacks run after the search, so a click that reshapes the interface cannot upset it.
    if (auto* button = dynamic_cast<Button*>(hit))
        button->Press();
    else if (auto* slider = dynamic_cast<Slider*>(hit))
        PressSlider(*slider, screenPoint, screenSize);
    // A plain blocking graphic runs nothing, yet it still consumes the press.
    return true;
}

}  // namespace ft
