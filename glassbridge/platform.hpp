#pragma once
// The marker on every panel and platform of the bridge: its kind, and what it releases when it breaks.
#include <cstdint>

#include "platform/core/component.hpp"
#include "platform/core/game_object.hpp"

namespace ft {

enum class PlatformType : int32_t { Fragile = 0, Sturdy = 1 };

class Platform : public Behaviour {
public:
    PlatformType type = PlatformType::Fragile;
    Ref<GameObject> Obstacle;

protected:
    // A sturdy panel never releases an obstacle.
    void Start() override {
        if (type == PlatformType::Sturdy) Obstacle = {};
    }
};

}  // namespace ft
