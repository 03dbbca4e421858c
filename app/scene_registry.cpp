#include "app/scene_registry.hpp"

#include "platform/core/world.hpp"
#include "platform/physics/physics.hpp"
#include "platform/render/render_settings.hpp"
#include "redlight/red_light_scene.hpp"
#include "shell/loading_scene.hpp"
#include "tugofwar/tug_war_game_manager.hpp"
#include "tugofwar/tug_war_scene.hpp"

namespace ft {

namespace {

// Sky, ambient light and gravity belong to one scene: each build starts from the defaults (the tug
// of war's stage is in centimetres and sets its own gravity).
void Register(World& world, const char* name, void (*build)()) {
    world.RegisterScene(name, [build] {
        RenderSettings::Reset();
        Physics::gravity = kEarthGravity;
        build();
    });
}

}  // namespace

void RegisterScenes(World& world) {
    Register(world, kLoadingSceneName, BuildLoadingScene);
    Register(world, kRedLightSceneName, [] { BuildRedLightScene(); });
    Register(world, kTugWarSceneName, [] { BuildTugWarScene(); });
}

}  // namespace ft
