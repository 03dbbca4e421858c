#pragma once
// The controls an autoplay policy plays through: taps on buttons and screen points and held keys,
// injected as a person's input for the next frame.
#include <functional>
#include <vector>

#include "shell/autoplay_policy.hpp"

namespace ft {

class World;

class AutoplayInput : public AutoplayControls {
public:
    AutoplayInput(World& world, std::function<Vec2()> screenSize);

    bool PressButton(std::string_view path) override;
    void Tap(Vec2 screenPoint) override;
    void HoldKey(Key key, bool down) override;
    Vec2 ScreenSize() const override { return screenSize_(); }
    // Lets go of every held key.
    void ReleaseKeys();

private:
    World& world_;
    std::function<Vec2()> screenSize_;
    std::vector<Key> held_;
};

}  // namespace ft
