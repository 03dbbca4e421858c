#include "tugofwar/tug_war_stage.hpp"

#include "platform/anim/animation.hpp"
#include "platform/core/world.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/render/mesh_builders.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/text_mesh.hpp"
#include "platform/rope/rope.hpp"
#include "tugofwar/tap_slider_logic.hpp"
#include "tugofwar/tug_war_game_manager.hpp"
#include "tugofwar/tug_war_team.hpp"
#include "tugofwar/tug_war_tuning.hpp"
#include "tugofwar/tw_game_manager.hpp"

namespace ft {
namespace {

constexpr float kPitDepth = 350;
constexpr float kStageWidth = 700;
constexpr float kPlatformLength = 1400;

GameObject* SolidBlock(const char* name, Vec3 centre, Vec3 size, Color color, const char* tag = "Untagged") {
    GameObject* block = NewObject(name);
    block->tag = tag;
    block->transform()->localPosition = centre;
    block->AddComponent<BoxCollider>()->size = size;
    GameObject* look = NewObject("Look", block->transform());
    look->transform()->localScale = size;
    static const MeshPtr cube = MakeBox();
    AddMeshRenderer(look, cube, MakeMaterial(color, name));
    return block;
}

void BuildPit(float half) {
    const float platformZ = half + kPlatformLength / 2;
    const Color stone{0.55f, 0.52f, 0.5f, 1};
    SolidBlock("Platform_Player", {0, -kPitDepth / 2, platformZ}, {kStageWidth, kPitDepth, kPlatformLength},
               stone);
    SolidBlock("Platform_Opponents", {0, -kPitDepth / 2, -platformZ},
               {kStageWidth, kPitDepth, kPlatformLength}, stone);
    // Whoever reaches the bottom stays there.
    SolidBlock("PitFloor", {0, -kPitDepth - 10, 0}, {kStageWidth, 20, half * 2}, {0.35f, 0.08f, 0.1f, 1},
               "DestroyCollide");
    GameObject* pit = NewObject("Pit");
    pit->tag = "DeathTrigger";
    pit->transform()->localPosition = {0, (50 - kPitDepth) / 2, 0};
    auto* trigger = pit->AddComponent<BoxCollider>();
    trigger->size = {kStageWidth, kPitDepth + 50, half * 2};
    trigger->isTrigger = true;
}

// A blade that sweeps down through the rope over the pit.
Animation* BuildBlade() {
    GameObject* blade = NewObject("Blade_Swipe_Anim");
    blade->transform()->localPosition = {0, 330, 0};
    GameObject* arm = NewObject("BladeArm", blade->transform());
    GameObject* steel = NewObject("Steel", arm->transform());
    steel->transform()->localPosition = {0, -110, 0};
    steel->transform()->localScale = {8, 220, 40};
    static const MeshPtr cube = MakeBox();
    AddMeshRenderer(steel, cube, MakeMaterial({0.82f, 0.85f, 0.9f, 1}, "Blade"));
    auto clip = std::make_shared<AnimationClip>("Swipe", 0.4f, false);
    clip->AddEulerKey("BladeArm", 0.0f, {0, 0, -70});
    clip->AddEulerKey("BladeArm", 0.4f, {0, 0, 70});
    auto* anim = blade->AddComponent<Animation>();
    anim->playAutomatically = false;
    anim->AddClip("Swipe", clip);
    arm->transform()->SetLocalEulerAngles({0, 0, -70});
    return anim;
}

TextMesh* BuildPitTimer() {
    GameObject* o = NewObject("Envi_Timer_TXT");
    o->transform()->localPosition = {0, 330, -1000};
    o->transform()->SetLocalEulerAngles({0, 198, 0});
    auto* text = o->AddComponent<TextMesh>();
    text->characterSize = 90;
    text->color = {1, 0.9f, 0.3f, 1};
    return text;
}

Rope* BuildRope(TugWar_GameManager& manager, Transform* opponentHands, Transform* playerHands,
                const TugWarTuning& tuning) {
    GameObject* end = NewObject("lastPointOfRope", playerHands->parent());
    end->transform()->localPosition = playerHands->localPosition;
    manager.lastPointOfRope = end;
    auto* rope = NewObject("Rope")->AddComponent<Rope>();
    rope->startPoint = opponentHands;
    rope->endPoint = end->transform();
    rope->particleCount = tuning.ropeParticles;
    rope->thickness = 3;
    rope->slack = 1.04f;
    rope->material = MakeMaterial({0.72f, 0.55f, 0.3f, 1}, "Rope");
    manager.winPointCount = tuning.winPoint;
    manager.losePointCount = tuning.losePoint;
    return rope;
}

}  // namespace

void BuildTugWarStage(TugWar_GameManager& manager, TW_GameManager& teams, Tap_Slider_Logic& slider,
                      const TugWarTuning& tuning) {
    const float half = tuning.pitWidth / 2;
    BuildPit(half);
    GameObject* assembly = NewObject("Rope_Object");
    slider.Rope_Object = assembly;
    const TeamLayout layout{assembly->transform(), half, tuning.frontDistance, tuning.memberSpacing};
    Transform* playerHands =
        BuildPlayerTeam(teams, layout, tuning.playerSlots, tuning.defaultSlots, slider, tuning);
    Transform* opponentHands = BuildOpponentTeam(teams, layout, tuning.opponents);
    manager.ropeObject = BuildRope(manager, opponentHands, playerHands, tuning);
    manager.Blade_Swipe_Anim = BuildBlade();
    manager.Envi_Timer_TXT = BuildPitTimer();
}

}  // namespace ft
