#pragma once
// Lighting and sky of the scene being shown; a scene builder sets them, Reset() returns the defaults.
#include <memory>
#include <string>

#include "platform/core/math.hpp"

namespace ft {

// A sky painted as a vertical gradient: bottom below the horizon, horizon at eye level, top overhead.
struct SkyMaterial {
    std::string name;
    Color top{0.25f, 0.45f, 0.85f, 1.0f};
    Color horizon{0.75f, 0.85f, 0.95f, 1.0f};
    Color bottom{0.35f, 0.35f, 0.38f, 1.0f};
};

using SkyMaterialPtr = std::shared_ptr<SkyMaterial>;

inline SkyMaterialPtr MakeSky(Color top, Color horizon, Color bottom, std::string name = {}) {
    return std::make_shared<SkyMaterial>(SkyMaterial{std::move(name), top, horizon, bottom});
}

struct RenderSettings {
    static inline Color ambientColor{0.45f, 0.45f, 0.5f, 1.0f};
    // Null: the main camera's background colour fills the view.
    static inline SkyMaterialPtr skybox;

    static void Reset() {
        ambientColor = Color{0.45f, 0.45f, 0.5f, 1.0f};
        skybox.reset();
    }
};

}  // namespace ft
