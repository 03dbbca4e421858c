#pragma once
// Checks that hold for every scene's interface.
#include <string>
#include <vector>

#include "platform/core/world.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/rect_transform.hpp"
#include "shell/level_frame_ui.hpp"

namespace ft::testing {

// The buttons of the scene, shown or hidden, that reach into the advert banner's band at the bottom.
inline std::vector<std::string> ButtonsInTheBannerBand(const World& world, Vec2 screen) {
    std::vector<std::string> found;
    for (const auto& object : world.objects()) {
        const auto* rect = object->GetComponent<RectTransform>();
        if (!object->GetComponent<Button>() || !rect) continue;
        if (rect->ScreenRect(screen).max().y > kBannerTop * screen.y + 0.5f) found.push_back(object->name);
    }
    return found;
}

}  // namespace ft::testing
