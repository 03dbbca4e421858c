#include "redlight/red_light_scene.hpp"

#include "platform/audio/sound_synth.hpp"
#include "platform/core/world.hpp"
#include "platform/particles/particle_presets.hpp"
#include "platform/particles/particle_system.hpp"
#include "platform/physics/physics_world.hpp"
#include "redlight/doll_turn_cues.hpp"
#include "redlight/game_manager.hpp"
#include "redlight/red_light_field.hpp"
#include "redlight/red_light_runners.hpp"
#include "redlight/red_light_ui.hpp"
#include "shell/collision_layers.hpp"
#include "shell/feedback_builder.hpp"
#include "shell/scene_basics.hpp"

namespace ft {
namespace {

// Weather follows the runner so that it always rains or snows where the player is.
void BuildWeather(GameManager& manager, GameObject* player) {
    GameObject* rain = NewObject("Rain_Obj", player->transform());
    rain->transform()->localPosition = {0, 12, 8};
    // Heavier and darker than the preset, so it reads against the bright sand.
    ParticleSystem* drops = MakeRain(*rain);
    drops->rateOverTime = 1500;
    drops->maxParticles = 3000;
    drops->startSize = 0.07f;
    drops->startColor = {0.35f, 0.42f, 0.6f, 0.85f};
    rain->SetActive(false);
    manager.Rain_Obj = rain;
    GameObject* snow = NewObject("Snow_Obj", player->transform());
    snow->transform()->localPosition = {0, 12, 8};
    ParticleSystem* flakes = MakeSnow(*snow);
    flakes->rateOverTime = 400;
    flakes->maxParticles = 4000;
    flakes->startSize = {0.12f, 0.25f};
    snow->SetActive(false);
    manager.Snow_Obj = snow;
}

// The rules read a bot's trigger against the zones, the finish and the blades only: its touches with
// the ground, the walls, other runners and the player would be computed for nothing.
void KeepRunnersApart() {
    PhysicsWorld* physics = World::Current().GetSystem<PhysicsWorld>();
    if (!physics) return;
    using namespace collision_layers;
    for (int other : {kRedLightBot, kRedLightPlayer, kRedLightField})
        physics->IgnoreLayerCollision(kRedLightBot, other);
}

}  // namespace

void BuildRedLightScene() {
    BuildRedLightScene(RedLightTuning::Load());
}

void BuildRedLightScene(const RedLightTuning& tuning) {
    Camera* camera =
        AddSceneBasics({.sky = {{0.35f, 0.6f, 0.95f, 1}, {0.8f, 0.9f, 1.0f, 1}, {0.6f, 0.55f, 0.45f, 1}},
                        .ambient = {0.5f, 0.5f, 0.55f, 1},
                        .fieldOfView = 60});
    auto* manager = NewObject("GameManager")->AddComponent<GameManager>();
    manager->WalkTime = tuning.walkTime;
    manager->StopTime = tuning.stopTime;
    manager->LevelTime = tuning.levelTime;
    manager->minutes = tuning.minutes;
    auto* winSound = NewObject("LvL_Win_sound", manager->transform())->AddComponent<AudioSource>();
    winSound->clip = Sounds::Get(SoundId::LevelWin);
    manager->LvL_Win_sound = winSound;
    auto* overSound = NewObject("Gameover_sound", manager->transform())->AddComponent<AudioSource>();
    overSound->clip = Sounds::Get(SoundId::Failure);
    manager->Gameover_sound = overSound;

    KeepRunnersApart();
    BuildRedLightField(*manager, tuning.scenery);
    // The interface (with the joystick) is built before the runner, so the joystick's Update, which
    // starts and stops the walk, runs before the runner's death test of the same frame.
    BuildRedLightInterface(*manager);
    manager->gameObject()->AddComponent<DollTurnCues>()->manager = manager;
    GameObject* player = BuildPlayerRunner(*manager, *camera);
    BuildWeather(*manager, player);
    WireJoystickToRunner(*manager);
    manager->Bot = MakeBotPrefab(tuning.botSpeed);
    BuildBotSpawnPoints(*manager, tuning.bots);
    AddCameraShake(*camera);
}

}  // namespace ft
