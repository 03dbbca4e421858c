/*
 * Assembles the runners from engine components. BuildPlayerRunner makes the one player at once,
 * while MakeBotPrefab returns a function that builds a fresh bot on each call; both use the same
 * helpers for animation, blood and gunshot. BuildBotSpawnPoints fills manager.AI_Spawn_POS with
 * points placed by BotSpawnPosition. The player's builder looks up "DeathZone" and copies
 * manager.JoyStic_Obj, so the field and the interface must exist before it runs.
 */
#include "redlight/red_light_runners.hpp"

#include <memory>
#include <vector>

#include "platform/anim/character_number.hpp"
#include "platform/anim/character_rig.hpp"
#include "platform/anim/standard_clips.hpp"
#include "platform/anim/standard_controllers.hpp"
#include "platform/audio/sound_synth.hpp"
#include "platform/particles/particle_presets.hpp"
#include "platform/physics/capsule_collider.hpp"
#include "platform/physics/character_controller.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "redlight/bot_ai.hpp"
#include "redlight/first_person_example.hpp"
#include "redlight/game_manager.hpp"
#include "redlight/player_movement.hpp"
#include "redlight/red_light_layout.hpp"
#include "redlight/texture_change.hpp"
#include "shell/collision_layers.hpp"

namespace ft {
namespace {

using namespace red_light_layout;

// The palette holds indices 0 to 39; Texture_Change falls back to material 0 for an index past
// them.
constexpr int kSuitColours = 40;

// One shared material per tracksuit colour, so that a crowd draws as a few instanced batches.
const std::shared_ptr<const std::vector<MaterialPtr>>& SuitMaterials() {
    // Built on the first call and kept for the rest of the run, so each bot made later receives
    // the same list and the same material objects.
    static const auto materials = [] {
        auto list = std::make_shared<std::vector<MaterialPtr>>();
        for (int i = 0; i < kSuitColours; ++i) list->push_back(MakeMaterial(TracksuitColor(i), "Suit"));
        return std::shared_ptr<const std::vector<MaterialPtr>>(std::move(list));
    }();
    return materials;
}

// The animated model: clips, an animator for the runner parameters, the body under it.
void AddRunnerAnimation(GameObject* model, Animation*& clips, Animator*& animator) {
    // Both pointers are outputs: the callers pass nulls and then wire the results into
    // PlayerMovement or BotAI.
    clips = model->AddComponent<Animation>();
    AddStandardClips(*clips);
    animator = model->AddComponent<Animator>();
    animator->applyPose = false;  // the clip player poses the rig
    animator->SetController(MakeRunnerController());
}

ParticleSystem* AddBlood(GameObject* runner) {
    GameObject* blood = NewObject("Blood_Particle", runner->transform());
    // One unit up is just above the middle of the 1.8-high capsule, so the burst comes from the
    // body and not from the ground.
    blood->transform()->localPosition = {0, 1.0f, 0};
    return MakeBloodBurst(*blood);
}

AudioSource* AddGunshot(GameObject* runner) {
    auto* shot = NewObject("shoot", runner->transform())->AddComponent<AudioSource>();
    shot->clip = Sounds::Get(SoundId::Gunshot);
    return shot;
}

}  // namespace

GameObject* BuildPlayerRunner(GameManager& manager, Camera& camera, const RunnerCamera& view) {
    GameObject* player = NewObject("Player");
    player->tag = "Player";
    player->transform()->localPosition = kPlayerStart;
    auto* controller = player->AddComponent<CharacterController>();
    // The centre is half the height, which puts the capsule's foot at the object's origin: 0.9 -
    // 1.8 / 2 = 0. Change the two together.
    controller->center = {0, 0.9f, 0};
    controller->radius = 0.35f;
    controller->height = 1.8f;
    controller->layer = collision_layers::kRedLightPlayer;

    CharacterLook look;
    look.suit = look.trousers = {0.05f, 0.55f, 0.45f, 1};
    look.number = kPlayerNumber;
    GameObject* model = BuildCharacter("PlayerModel", player->transform(), look);
    Animation* clips = nullptr;
    Animator* animator = nullptr;
    AddRunnerAnimation(model, clips, animator);

    auto* movement = player->AddComponent<PlayerMovement>();
    movement->anim = animator;
    movement->Anim_Obj = clips;
    movement->shoot = AddGunshot(player);
    movement->Blood_Particle = AddBlood(player);
    // The zone is looked up once; one created after this point would not reach the movement
    // component.
    if (GameObject* zone = World::Current().Find("DeathZone")) movement->deathZone = zone->transform();

    auto* mover = player->AddComponent<FirstPersonExample>();
    mover->Joystic_Obj = manager.JoyStic_Obj;

    // The camera rides behind and above the runner; no component moves it on its own.
    camera.transform()->SetParent(player->transform(), false);
    // A local offset from the runner: negative z is behind, since the run goes toward +z. A height
    // of 4 and a distance of 6 would give (0, 4, -6).
    camera.transform()->localPosition = {0, view.height, -view.distance};
    camera.transform()->SetLocalEulerAngles({view.pitch, 0, 0});
    camera.fieldOfView = view.fieldOfView;
    return player;
}

GameObject* MakeBotBody() {
    GameObject* bot = NewObject("Bot");
    bot->tag = "Opponent";
    auto* body = bot->AddComponent<Rigidbody>();
    // Kinematic and without gravity, the body is neither pushed nor dropped by the simulation;
    // code has to move it.
    body->isKinematic = true;
    body->useGravity = false;
    auto* capsule = bot->AddComponent<CapsuleCollider>();
    capsule->center = {0, 0.9f, 0};
    capsule->radius = 0.3f;
    capsule->height = 1.8f;
    capsule->isTrigger = true;  // runners pass through each other
    // KeepRunnersApart switches off collision pairs by this layer, so a bot on another layer would
    // bring the needless tests back.
    capsule->layer = collision_layers::kRedLightBot;
    return bot;
}

Prefab MakeBotPrefab(float speed) {
    // The speed is captured by value because the function runs long after MakeBotPrefab has
    // returned.
    return [speed] {
        GameObject* bot = MakeBotBody();

        GameObject* holder = NewObject("Model", bot->transform());
        auto* models = holder->AddComponent<Random_Model>();
        // Random_Model draws from index 1 upward, so slot 0 needs a placeholder. With the two rigs
        // the list has three entries and the draw gives 1 or 2.
        models->All_Obj.push_back(NewObject("Model_0", holder->transform()));  // never chosen
        const Color skins[] = {{0.93f, 0.76f, 0.62f, 1}, {0.55f, 0.38f, 0.26f, 1}};
        const Color hairs[] = {{0.12f, 0.09f, 0.07f, 1}, {0.35f, 0.22f, 0.10f, 1}};
        for (int variant = 0; variant < 2; ++variant) {
            CharacterLook look;
            look.skin = skins[variant];
            look.hair = hairs[variant];
            look.number = 0;  // each bot gets its own when it is spawned
            GameObject* rig =
                BuildCharacter("Model_" + std::to_string(variant + 1), holder->transform(), look);
            // The component must sit on the object that carries the suit's renderer, because
            // Set_Selected_Texture looks for a MeshRenderer on its own object.
            auto* colour = SuitRenderer(rig)->gameObject()->AddComponent<Texture_Change>();
            colour->NEW_Matirial = SuitMaterials();
            colour->Matirial_POS = 0;
            models->All_Obj.push_back(rig);
        }
        Animation* clips = nullptr;
        Animator* animator = nullptr;
        // The animator goes on the parent of both rigs, so BotAI keeps one animator and one clip
        // player whichever variant is shown.
        AddRunnerAnimation(holder, clips, animator);

        auto* ai = bot->AddComponent<BotAI>();
        ai->speed = speed;
        ai->anim = animator;
        ai->Anim_Obj = clips;
        ai->shoot = AddGunshot(bot);
        ai->Blood_Particle = AddBlood(bot);
        return bot;
    };
}

void BuildBotSpawnPoints(GameManager& manager, int count) {
    GameObject* points = NewObject("AI_Spawn_POS");
    for (int i = 0; i < count; ++i) {
        GameObject* point = NewObject("Spawn_" + std::to_string(i), points->transform());
        point->transform()->localPosition = BotSpawnPosition(i);
        // Points are appended in index order, so entry i of an initially empty list is spawn point
        // i.
        manager.AI_Spawn_POS.push_back(point);
    }
}

Vec3 BotSpawnPosition(int index) {
    const int row = index / kBotsPerRow;
    const int column = index % kBotsPerRow;
    // Subtracting 13.5 centres the 28 columns on x = 0. Index 0 stands at x = -20.25, z = -2 and
    // index 27 at x = 20.25; index 28 opens row 1 at x = -19.5, z = -3.5. The farthest x, 21 in a
    // shifted row, stays inside the half width of 24.
    const float x = (column - (kBotsPerRow - 1) / 2.0f) * kBotSpacing + (row % 2) * kBotSpacing / 2;
    return {x, 0, kBotRowsStartZ - row * kBotSpacing};
}

}  // namespace ft
