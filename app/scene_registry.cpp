#include "app/scene_registry.hpp"

#include "platform/core/world.hpp"
#include "redlight/red_light_scene.hpp"
#include "shell/loading_scene.hpp"

namespace ft {

void RegisterScenes(World& world) {
    world.RegisterScene(kLoadingSceneName, BuildLoadingScene);
    world.RegisterScene(kRedLightSceneName, [] { BuildRedLightScene(); });
}

}  // namespace ft
