#include "app/scene_registry.hpp"

#include "platform/core/world.hpp"
#include "shell/loading_scene.hpp"

namespace ft {

void RegisterScenes(World& world) {
    world.RegisterScene(kLoadingSceneName, BuildLoadingScene);
}

}  // namespace ft
