#include "platform/ui/canvas.hpp"

#include <algorithm>

#include "platform/core/game_object.hpp"

namespace ft {

Canvas::Canvas() : sequence_(nextSequence_++) {}

Canvas::~Canvas() {
    Unlist();
}

float Canvas::PixelsPerUnit(Vec2 screenSize) const {
    return referenceSize.y > 0 ? screenSize.y / referenceSize.y : 1.0f;
}

bool Canvas::IsAbove(const Canvas& other) const {
    if (sortingOrder != other.sortingOrder) return sortingOrder > other.sortingOrder;
    return sequence_ > other.sequence_;
}

void Canvas::LiveCanvases(const World& world, std::vector<Canvas*>& out) {
    out.clear();
    for (Canvas* c : live_)
        if (&c->gameObject()->world() == &world) out.push_back(c);
}

// The list holds exactly the canvases between OnEnable and OnDisable, so drawing and hit testing
// never scan the whole object list.
void Canvas::OnEnable() {
    if (std::find(live_.begin(), live_.end(), this) == live_.end()) live_.push_back(this);
}

void Canvas::OnDisable() {
    Unlist();
}

void Canvas::Unlist() {
    std::erase(live_, this);
}

}  // namespace ft
