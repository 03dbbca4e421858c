#include "app/scene_registry.hpp"

#include "platform/config/settings.hpp"
#include "platform/core/world.hpp"
#include "platform/render/render_settings.hpp"
#include "redlight/red_light_scene.hpp"
#include "services/services_builder.hpp"
#include "shell/loading_scene.hpp"

namespace ft {

namespace {

// Sky and ambient light belong to one scene: each build starts from the defaults. Whichever scene a run
// (or a script) opens first carries the services that every later scene reaches.
void Register(World& world, const Settings& settings, const char* name, void (*build)()) {
    world.RegisterScene(name, [build, settings] {
        RenderSettings::Reset();
        build();
        BuildServices(settings);
    });
}

}  // namespace

void RegisterScenes(World& world, const Settings& settings) {
    Register(world, settings, kLoadingSceneName, BuildLoadingScene);
    Register(world, settings, kRedLightSceneName, [] { BuildRedLightScene(); });
}

}  // namespace ft
