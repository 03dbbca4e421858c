#pragma once
// A person's fingers for a test's autoplay policy: taps on buttons and on the screen, through the
// program's press routing (a PressRouter in the World), on a phone-sized screen.
#include <string_view>

#include "platform/core/world.hpp"
#include "platform/input/input.hpp"
#include "platform/ui/rect_transform.hpp"
#include "shell/autoplay_policy.hpp"

namespace ft::testing {

inline constexpr Vec2 kFingerScreen{540, 960};

class Fingers : public AutoplayControls {
public:
    explicit Fingers(World& world) : world_(world) {}
    // The last name of the path, shown and with a rect: a tap at its centre.
    bool PressButton(std::string_view path) override {
        const std::string_view name = path.substr(path.rfind('/') + 1);
        for (const auto& o : world_.objects()) {
            const auto* rect = o->GetComponent<RectTransform>();
            if (o->name != name || !o->activeInHierarchy() || !rect) continue;
            Tap(rect->ScreenRect(kFingerScreen).center() / kFingerScreen);
            return true;
        }
        return false;
    }
    void Tap(Vec2 point) override {
        Input::InjectPointer(point, true);
        Input::InjectPointer(point, false);
    }
    void HoldKey(Key key, bool down) override { Input::InjectKey(key, down); }
    Vec2 ScreenSize() const override { return kFingerScreen; }

private:
    World& world_;
};

}  // namespace ft::testing
