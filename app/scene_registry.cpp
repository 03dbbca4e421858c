#include "app/scene_registry.hpp"

#include "cookie/cookie_scene.hpp"
#include "platform/core/world.hpp"
#include "platform/render/render_settings.hpp"
#include "redlight/red_light_scene.hpp"
#include "shell/loading_scene.hpp"

namespace ft {

namespace {

// Sky and ambient light belong to one scene: each build starts from the defaults.
void Register(World& world, const char* name, void (*build)()) {
    world.RegisterScene(name, [build] {
        RenderSettings::Reset();
        build();
    });
}

}  // namespace

void RegisterScenes(World& world) {
    Register(world, kLoadingSceneName, BuildLoadingScene);
    Register(world, kRedLightSceneName, [] { BuildRedLightScene(); });
    Register(world, kCookieSceneName, [] { BuildCookieScene(); });
}

}  // namespace ft
