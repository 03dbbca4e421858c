/*
 * Turns an autoplay's wishes into injected input: a button's path becomes a tap at its centre, and
 * a list of the keys now down keeps one press or release from being sent twice.
 */
#include "app/autoplay/autoplay_input.hpp"

#include <algorithm>

#include "app/automation/object_path.hpp"
#include "platform/core/world.hpp"
#include "platform/ui/rect_transform.hpp"

namespace ft {

AutoplayInput::AutoplayInput(World& world, std::function<Vec2()> screenSize)
    : world_(world), screenSize_(std::move(screenSize)) {}

bool AutoplayInput::PressButton(std::string_view path) {
    GameObject* button = FindByPath(world_, path);
    if (!button || !button->activeInHierarchy()) return false;
    const auto* rect = button->GetComponent<RectTransform>();
    if (!rect) return false;
    const Vec2 size = screenSize_();
    // Taps are sent as fractions of the screen: a centre at (270, 240) on 540 by 960 becomes (0.5,
    // 0.25).
    Tap(rect->ScreenRect(size).center() / size);
    return true;
}

void AutoplayInput::Tap(Vec2 screenPoint) {
    Input::InjectPointer(screenPoint, true);
    Input::InjectPointer(screenPoint, false);
}

void AutoplayInput::HoldKey(Key key, bool down) {
    const auto at = std::find(held_.begin(), held_.end(), key);
    // Past this check a release has found its key, so erase gets a valid iterator.
    if (down == (at != held_.end())) return;
    if (down) {
        held_.push_back(key);
    } else {
        held_.erase(at);
    }
    Input::InjectKey(key, down);
}

void AutoplayInput::ReleaseKeys() {
    for (const Key key : held_) Input::InjectKey(key, false);
    held_.clear();
}

}  // namespace ft
