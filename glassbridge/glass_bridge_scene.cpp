/*
 * Puts the scene together in order of need. The manager comes early because the bridge, the jumper
 * and the interface all store objects in its fields. The walking bots are listed with the UI
 * component that sits beside it, and the interface follows the jumper because its buttons call the
 * Player component. The layer rules are set before any jumper exists.
 */
#include "glassbridge/glass_bridge_scene.hpp"

#include "glassbridge/camera_follow.hpp"
#include "glassbridge/glass_bridge_bridge.hpp"
#include "glassbridge/glass_bridge_jumpers.hpp"
#include "glassbridge/glass_bridge_layout.hpp"
#include "glassbridge/glass_bridge_ui.hpp"
#include "glassbridge/glass_game_manager.hpp"
#include "glassbridge/navigating_bots.hpp"
#include "glassbridge/player.hpp"
#include "glassbridge/ui.hpp"
#include "platform/audio/sound_synth.hpp"
#include "platform/core/world.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/render/camera.hpp"
#include "shell/feedback_builder.hpp"
#include "shell/scene_basics.hpp"

namespace ft {
namespace {

using namespace glass_bridge_layout;

// Each sound gets a child object with a source of its own, so setting one clip leaves the others
// alone.
Ref<AudioSource> Sound(GameObject* manager, const char* name, SoundId id) {
    auto* source = NewObject(name, manager->transform())->AddComponent<AudioSource>();
    source->clip = Sounds::Get(id);
    return source;
}

Glass_GameManager* BuildManager(const GlassBridgeTuning& tuning) {
    GameObject* object = NewObject("Glass_GameManager");
    auto* manager = object->AddComponent<Glass_GameManager>();
    // UI has to share the manager's object: BT_TAP_TO_Start and the scene builder both look it up
    // there with GetComponent.
    object->AddComponent<UI>();
    manager->LevelTime = tuning.levelTime;
    manager->LvL_Win_sound = Sound(object, "LvL_Win_sound", SoundId::LevelWin);
    manager->Clock_sound = Sound(object, "Clock_sound", SoundId::ClockTick);
    manager->ClockFAST_sound = Sound(object, "ClockFAST_sound", SoundId::FastClockTick);
    manager->Over_Dialog_sound = Sound(object, "Over_Dialog_sound", SoundId::Failure);
    manager->FallDown_sound = Sound(object, "FallDown_sound", SoundId::Fall);
    manager->TapTo_Move_Sound = Sound(object, "TapTo_Move_Sound", SoundId::ButtonClick);
    return manager;
}

// Bots pass through the player and each other.
void KeepLayersApart() {
    auto* physics = World::Current().GetSystem<PhysicsWorld>();
    // Without a physics system there are no layer rules to set, and the rest of the scene is still
    // built.
    if (!physics) return;
    physics->IgnoreLayerCollision(kBotLayer, kPlayerLayer);
    physics->IgnoreLayerCollision(kBotLayer, kBotLayer);
}

void FollowJumper(Camera& camera, GameObject& jumper, const FollowCamera& view) {
    auto* follow = camera.gameObject()->AddComponent<CameraFollow>();
    follow->target = jumper.transform();
    // Negative z lies toward the start, so the camera trails a jumper that crosses toward +z.
    follow->offset = {0, view.height, -view.distance};
    camera.transform()->SetLocalEulerAngles({view.pitch, 0, 0});
    camera.fieldOfView = view.fieldOfView;
}

}  // namespace

void BuildGlassBridgeScene() {
    BuildGlassBridgeScene(GlassBridgeTuning::Load());
}

void BuildGlassBridgeScene(const GlassBridgeTuning& tuning) {
    Camera* camera = AddSceneBasics({.sky = {{0.02f, 0.02f, 0.06f, 1}, {0.12f, 0.1f, 0.22f, 1}, {0, 0, 0, 1}},
                                     .ambient = {0.35f, 0.35f, 0.45f, 1},
                                     .sunEuler = {55, -20, 0}});
    KeepLayersApart();
    Glass_GameManager* manager = BuildManager(tuning);
    BuildBridge(*manager, tuning);
    GameObject* jumper = BuildJumper(*manager);
    FollowJumper(*camera, *jumper, tuning.camera);
    // Finds the UI that BuildManager added. It is used below without a check, so that step must
    // stay.
    auto* starter = manager->GetComponent<UI>();
    SpawnBridgeBots(*starter, tuning);
    SpawnNavigatingBots(tuning.navBots);
    BuildGlassBridgeInterface(*manager, *starter, *jumper->GetComponent<Player>());
    AddCameraShake(*camera);
}

}  // namespace ft
