/*
 * Builds the static and moving parts of the match scene and hands the ones used later to the
 * manager and the slider. The pit and scenery come first, then one assembly object that carries
 * both teams. The rope comes after the teams, because it is strung between the hand holders that
 * the team builders return. Half the pit width is the shared measure: platforms, trigger, stripes,
 * member slots and death points all derive from it.
 */
#include "tugofwar/tug_war_stage.hpp"

#include "dressing/scenery_mesh.hpp"
#include "dressing/scenery_textures.hpp"
#include "platform/anim/animation.hpp"
#include "platform/core/world.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/render/mesh_builders.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/text_mesh.hpp"
#include "platform/rope/rope.hpp"
#include "tugofwar/tap_slider_logic.hpp"
#include "tugofwar/tug_war_game_manager.hpp"
#include "tugofwar/tug_war_scenery.hpp"
#include "tugofwar/tug_war_team.hpp"
#include "tugofwar/tug_war_tuning.hpp"
#include "tugofwar/tw_game_manager.hpp"

namespace ft {
namespace {

constexpr float kPitDepth = 350;
constexpr float kStageWidth = 700;
constexpr float kPlatformLength = 1400;

constexpr float kStoneTile = 100;

// A solid block drawn with a pattern of one repeat per `tile` centimetres, whatever its size.
GameObject* SolidBlock(const char* name, Vec3 centre, Vec3 size, const MaterialPtr& material, float tile,
                       const char* tag = "Untagged") {
    // The collider sits on the named, tagged object and the mesh on its child. The size goes into
    // both directly rather than into a scale, so they cover the same box.
    GameObject* block = NewObject(name);
    block->tag = tag;
    block->transform()->localPosition = centre;
    block->AddComponent<BoxCollider>()->size = size;
    AddMeshRenderer(NewObject("Look", block->transform()), SceneryMesh::TiledBox(size, tile, name), material);
    return block;
}

// Warning stripes along both edges of the pit, flat on the platforms.
void BuildPitEdges(float half) {
    // Each stripe starts at the pit's edge and runs outward: with a 400 wide pit it covers z from
    // 200 to 230 on either side, and rises 1 above the platform tops so that it does not share
    // their plane.
    constexpr float kWidth = 30, kHeight = 1;
    SceneryMesh edges(120);
    for (float side : {-1.0f, 1.0f})
        edges.AddBox({0, kHeight / 2, side * (half + kWidth / 2)}, {kStageWidth, kHeight, kWidth});
    AddMeshRenderer(
        NewObject("PitEdges"), edges.Finish("PitEdges"),
        PatternedMaterial(StripeTexture({0.98f, 0.78f, 0.15f, 1}, {0.12f, 0.11f, 0.12f, 1}), "PitEdges"));
}

// Platform tops lie at y = 0, the height the members stand at, since each block is centred half
// its depth down. With half = 200 the player's platform is centred at z = 900 and spans 200 to
// 1600; the opponents' mirrors it.
void BuildPit(float half, const TugWarSceneryTuning& look) {
    const float platformZ = half + kPlatformLength / 2;
    const MaterialPtr stone = PatternedMaterial(TileTexture(look.stone, look.grout), "Stone");
    SolidBlock("Platform_Player", {0, -kPitDepth / 2, platformZ}, {kStageWidth, kPitDepth, kPlatformLength},
               stone, kStoneTile);
    SolidBlock("Platform_Opponents", {0, -kPitDepth / 2, -platformZ},
               {kStageWidth, kPitDepth, kPlatformLength}, stone, kStoneTile);
    // Whoever reaches the bottom stays there.
    SolidBlock("PitFloor", {0, -kPitDepth - 10, 0}, {kStageWidth, 20, half * 2},
               PatternedMaterial(SpeckleTexture(look.pit, 0.5f), "PitFloor"), kStoneTile, "DestroyCollide");
    // The trigger fills the pit from its floor to 50 above the platforms: the centre is at y =
    // -150 and the height is 400, so it spans -350 to 50.
    GameObject* pit = NewObject("Pit");
    pit->tag = "DeathTrigger";
    pit->transform()->localPosition = {0, (50 - kPitDepth) / 2, 0};
    auto* trigger = pit->AddComponent<BoxCollider>();
    trigger->size = {kStageWidth, kPitDepth + 50, half * 2};
    trigger->isTrigger = true;
    BuildPitEdges(half);
}

// A blade that sweeps down through the rope over the pit.
Animation* BuildBlade() {
    GameObject* blade = NewObject("Blade_Swipe_Anim");
    blade->transform()->localPosition = {0, 330, 0};
    GameObject* arm = NewObject("BladeArm", blade->transform());
    GameObject* steel = NewObject("Steel", arm->transform());
    // Half the blade's length, so its upper end stays at the arm's pivot and turning the arm
    // swings the whole blade from there.
    steel->transform()->localPosition = {0, -110, 0};
    steel->transform()->localScale = {8, 220, 40};
    static const MeshPtr cube = MakeBox();
    AddMeshRenderer(steel, cube, MakeMaterial({0.82f, 0.85f, 0.9f, 1}, "Blade"));
    auto clip = std::make_shared<AnimationClip>("Swipe", 0.4f, false);
    // The key path names the arm as a child of the object that holds the Animation, so renaming
    // the arm means changing both keys.
    clip->AddEulerKey("BladeArm", 0.0f, {0, 0, -70});
    clip->AddEulerKey("BladeArm", 0.4f, {0, 0, 70});
    auto* anim = blade->AddComponent<Animation>();
    anim->playAutomatically = false;
    anim->AddClip("Swipe", clip);
    // The clip does not play by itself, so the arm is put in the pose of its first key; otherwise
    // the blade would hang straight down before the swipe.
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

// The rope's player end is a separate object beside the last member's hands, not the hands
// themselves, so the manager can hold it apart from any one member. Both hand holders must exist,
// which needs at least one member per team; the tuning loader clamps both counts to 1 or more.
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
    BuildPit(half, tuning.scenery);
    BuildTugWarScenery(tuning.scenery, -kPitDepth);
    // Both teams are laid out under this object and the slider gets it too, so moving it carries
    // all members together.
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
