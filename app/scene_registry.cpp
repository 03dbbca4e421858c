#include "app/scene_registry.hpp"

#include "cookie/cookie_autoplay.hpp"
#include "cookie/cookie_scene.hpp"
#include "glassbridge/glass_bridge_autoplay.hpp"
#include "glassbridge/glass_bridge_scene.hpp"
#include "platform/config/settings.hpp"
#include "platform/core/world.hpp"
#include "platform/physics/physics.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/render/render_settings.hpp"
#include "redlight/red_light_autoplay.hpp"
#include "redlight/red_light_scene.hpp"
#include "services/services_builder.hpp"
#include "shell/loading_scene.hpp"
#include "tugofwar/tug_war_autoplay.hpp"
#include "tugofwar/tug_war_game_manager.hpp"
#include "tugofwar/tug_war_scene.hpp"

namespace ft {

namespace {

struct SceneEntry {
    std::string_view name;
    void (*build)();
    AutoplayPolicyFactory autoplay = nullptr;
};

// One line per scene: its name, its builder and, for a mini-game, how it plays itself.
const SceneEntry kScenes[] = {
    {kLoadingSceneName, BuildLoadingScene},
    {kRedLightSceneName, [] { BuildRedLightScene(); }, MakeRedLightAutoplay},
    {kGlassBridgeSceneName, [] { BuildGlassBridgeScene(); }, MakeGlassBridgeAutoplay},
    {kCookieSceneName, [] { BuildCookieScene(); }, MakeCookieAutoplay},
    {kTugWarSceneName, [] { BuildTugWarScene(); }, MakeTugOfWarAutoplay},
};

}  // namespace

void RegisterScenes(World& world, const Settings& settings) {
    for (const SceneEntry& scene : kScenes) {
        // Sky, ambient light, gravity and the collision layers kept apart belong to one scene: each build
        // starts from the defaults (the tug of war's stage is in centimetres and sets its own gravity).
        // Whichever scene a run (or a script) opens first carries the services every later scene reaches.
        world.RegisterScene(std::string(scene.name), [&world, build = scene.build, settings] {
            RenderSettings::Reset();
            Physics::gravity = kEarthGravity;
            if (auto* physics = world.GetSystem<PhysicsWorld>()) physics->ResetLayerCollisions();
            build();
            BuildServices(settings);
        });
    }
}

AutoplayPolicyFactory AutoplayPolicyFor(std::string_view scene) {
    for (const SceneEntry& entry : kScenes)
        if (entry.name == scene) return entry.autoplay;
    return nullptr;
}

}  // namespace ft
