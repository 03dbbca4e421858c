/*
 * Sets the sky and ambient light and creates the main camera, the sun and the sound manager from
 * the values in SceneBasics. Fields a caller leaves out keep their defaults: the loading screen
 * names only its sky.
 */
#include "shell/scene_basics.hpp"

#include "platform/core/world.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/light.hpp"
#include "platform/render/render_settings.hpp"
#include "shell/sound_manager_builder.hpp"

namespace ft {

Camera* AddSceneBasics(const SceneBasics& basics) {
    RenderSettings::skybox = MakeSky(basics.sky.top, basics.sky.horizon, basics.sky.bottom);
    RenderSettings::ambientColor = basics.ambient;
    RenderSettings::unitsPerMetre = basics.unitsPerMetre;

    GameObject* cameraObject = NewObject("Main Camera");
    cameraObject->tag = "MainCamera";
    cameraObject->transform()->SetPosition(basics.cameraPosition);
    cameraObject->transform()->SetEulerAngles(basics.cameraEuler);
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->fieldOfView = basics.fieldOfView;

    GameObject* sun = NewObject("Directional Light");
    sun->transform()->SetEulerAngles(basics.sunEuler);
    sun->AddComponent<Light>()->intensity = basics.sunIntensity;

    // Built for each scene, so whichever scene runs first brings the manager that then survives.
    BuildSoundManager();
    return camera;
}

}  // namespace ft
