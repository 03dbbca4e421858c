#include "glassbridge/glass_bridge_scene.hpp"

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
#include "platform/physics/layer_table.hpp"
#include "platform/physics/physics_world.hpp"
#include "shell/feedback_builder.hpp"
#include "shell/scene_basics.hpp"

namespace ft {
namespace {

using namespace glass_bridge_layout;

Ref<AudioSource> Sound(GameObject* manager, const char* name, SoundId id) {
    auto* source = NewObject(name, manager->transform())->AddComponent<AudioSource>();
    source->clip = Sounds::Get(id);
    return source;
}

Glass_GameManager* BuildManager(const GlassBridgeTuning& tuning) {
    GameObject* object = NewObject("Glass_GameManager");
    auto* manager = object->AddComponent<Glass_GameManager>();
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

// Shards fall clear of everything: they tumble through the drop, and bodies whose layer meets no
// layer at all are stepped outside the collision world, so a crowd of them costs little. Bots pass
// through the player and each other.
void KeepLayersApart() {
    auto* physics = World::Current().GetSystem<PhysicsWorld>();
    if (!physics) return;
    for (int layer = 0; layer < LayerTable::kLayerCount; ++layer)
        physics->IgnoreLayerCollision(kShardLayer, layer);
    physics->IgnoreLayerCollision(kBotLayer, kPlayerLayer);
    physics->IgnoreLayerCollision(kBotLayer, kBotLayer);
}

}  // namespace

void BuildGlassBridgeScene() {
    BuildGlassBridgeScene(GlassBridgeTuning::Load());
}

void BuildGlassBridgeScene(const GlassBridgeTuning& tuning) {
    Camera* camera = AddSceneBasics({.sky = {{0.02f, 0.02f, 0.06f, 1}, {0.12f, 0.1f, 0.22f, 1}, {0, 0, 0, 1}},
                                     .ambient = {0.35f, 0.35f, 0.45f, 1},
                                     .fieldOfView = 60,
                                     .sunEuler = {55, -20, 0}});
    KeepLayersApart();
    Glass_GameManager* manager = BuildManager(tuning);
    BuildBridge(*manager, tuning);
    GameObject* jumper = BuildJumper(*manager, *camera);
    auto* starter = manager->GetComponent<UI>();
    SpawnBridgeBots(*starter, tuning);
    SpawnNavigatingBots(tuning.navBots);
    BuildGlassBridgeInterface(*manager, *starter, *jumper->GetComponent<Player>());
    AddCameraShake(*camera);
}

}  // namespace ft
