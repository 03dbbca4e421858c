/*
 * Builds the level's scene: ground, walls, stands, trigger zones, doll, guards, blades and a tree.
 * BuildRedLightField runs one builder after another; those given the manager store in it the
 * objects the game later switches, turns or plays, while the rest leave objects that work through
 * their colliders, tags and components. Positions come from shared layout constants, and the
 * scenery settings change only the look of the ground, walls and stands. Lasers and blades are
 * built complete but hidden.
 */
#include "redlight/red_light_field.hpp"

#include <cmath>

#include "dressing/rotate_obj_z.hpp"
#include "dressing/scenery_mesh.hpp"
#include "dressing/scenery_textures.hpp"
#include "platform/anim/animation.hpp"
#include "platform/anim/character_rig.hpp"
#include "platform/anim/standard_clips.hpp"
#include "platform/audio/sound_synth.hpp"
#include "platform/core/world.hpp"
#include "platform/particles/particle_presets.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/render/material.hpp"
#include "platform/render/mesh_builders.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/text_mesh.hpp"
#include "redlight/game_manager.hpp"
#include "redlight/player_movement.hpp"
#include "redlight/red_light_doll.hpp"
#include "redlight/red_light_layout.hpp"
#include "redlight/red_light_tuning.hpp"
#include "shell/collision_layers.hpp"
#include "shell/palette.hpp"

namespace ft {
namespace {

using namespace red_light_layout;

// Also the foot of the stands and the size handed to the wall mesh, so a change here moves all of
// them.
constexpr float kWallHeight = 8.0f;
constexpr float kSandTile = 4.0f;

// A drawn box with a collider of the same size, unless collides is false. A mesh passed in
// replaces only what is drawn: the collider still follows size, so the two must agree, as they do
// for the ground.
GameObject* Solid(const char* name, Transform* parent, Vec3 position, Vec3 size, const MaterialPtr& material,
                  bool collides = true, MeshPtr mesh = nullptr) {
    GameObject* o = NewObject(name, parent);
    o->transform()->localPosition = position;
    AddMeshRenderer(o, mesh ? std::move(mesh) : MakeBox(size), material);
    if (collides) {
        auto* box = o->AddComponent<BoxCollider>();
        box->size = size;
        box->layer = collision_layers::kRedLightField;
    }
    return o;
}

// Has no renderer and, unlike Solid and Blocker, leaves the collider on its default layer: it
// reports who enters and stops nobody.
GameObject* Trigger(const char* name, Vec3 position, Vec3 size) {
    GameObject* o = NewObject(name);
    o->transform()->localPosition = position;
    auto* box = o->AddComponent<BoxCollider>();
    box->size = size;
    box->isTrigger = true;
    return o;
}

// Unlit, so lamps, beams and ground lines keep their full colour whatever the scene's lighting.
MaterialPtr Glowing(Color color) {
    MaterialPtr m = MakeMaterial(color);
    m->unlit = true;
    return m;
}

// The word is a child of its lamp, so it is shown and hidden together with it.
void LampWord(GameObject* lamp, const char* word) {
    GameObject* label = NewObject("Word", lamp->transform());
    label->transform()->localPosition = {0, -2.2f, 0};
    auto* text = label->AddComponent<TextMesh>();
    text->text = word;
    text->characterSize = 1.6f;
    text->color = palette::kCue;
    text->bold = true;
}

// An invisible solid: the walls are drawn by the scenery mesh, which shows more than they stop.
void Blocker(const char* name, Vec3 position, Vec3 size) {
    GameObject* o = NewObject(name);
    o->transform()->localPosition = position;
    auto* box = o->AddComponent<BoxCollider>();
    box->size = size;
    box->layer = collision_layers::kRedLightField;
}

constexpr float kFieldBack = kBackWallZ, kFieldFront = kDollZ + 15.0f;
constexpr float kFieldLength = kFieldFront - kFieldBack, kFieldMiddle = (kFieldFront + kFieldBack) / 2;
// The side walls are centred 3 outside the field and 2 thick, so their outer faces lie 4 out on
// each side. Adding 8 makes the ground and end walls reach exactly that far and closes the
// corners.
constexpr float kFieldWidth = 2 * kFieldHalfWidth + 8;

// Full extents about a centre. The same entries feed both the blockers and the drawn walls, which
// keeps the two in step.
struct Slab {
    Vec3 centre, size;
};

// The walls that keep the runners in: both sides and the back.
constexpr Slab kWalls[] = {
    {{-(kFieldHalfWidth + 3), kWallHeight / 2, kFieldMiddle}, {2, kWallHeight, kFieldLength}},
    {{kFieldHalfWidth + 3, kWallHeight / 2, kFieldMiddle}, {2, kWallHeight, kFieldLength}},
    {{0, kWallHeight / 2, kFieldBack}, {kFieldWidth, kWallHeight, 2}},
};

void BuildGround(const RedLightScenery& look) {
    const Vec3 groundSize{kFieldWidth, 1, kFieldLength};
    // One unit thick and centred at -0.5, which puts its top at y 0, the level every other height
    // here is measured from.
    GameObject* ground = Solid("Ground", nullptr, {0, -0.5f, kFieldMiddle}, groundSize,
                               PatternedMaterial(SpeckleTexture(look.sand, 0.25f), "Sand"), true,
                               SceneryMesh::TiledBox(groundSize, kSandTile, "Ground"));
    ground->tag = "Platform";
    for (const Slab& wall : kWalls) Blocker("Wall", wall.centre, wall.size);
    // Centred at 0.01 and 0.02 thick, the line rests on the ground and its top stands clear of it,
    // so the two surfaces do not flicker through each other. It has no collider for a runner to
    // catch on.
    Solid("StartLine", nullptr, {0, 0.01f, 0}, {2 * kFieldHalfWidth, 0.02f, 0.4f}, Glowing(Color::White()),
          false);
    Solid("FinishLineMark", nullptr, {0, 0.01f, kFinishZ}, {2 * kFieldHalfWidth, 0.02f, 0.6f},
          Glowing(palette::kStop), false);
}

// The walls round the field as painted panels, closed behind the doll (out of every runner's reach,
// so that one only shows), in one mesh.
void BuildWalls(const RedLightScenery& look) {
    SceneryMesh walls(kWallHeight);
    for (const Slab& wall : kWalls) walls.AddBox(wall.centre, wall.size);
    walls.AddBox({0, kWallHeight / 2, kFieldFront}, {kFieldWidth, kWallHeight, 2});
    AddMeshRenderer(NewObject("Walls"), walls.Finish("Walls"),
                    PatternedMaterial(PaintedWallTexture(look.wall, look.band), "Walls"));
}

// Tiers of spectators climbing outward from the top of each side wall, in one mesh.
void BuildStands(const RedLightScenery& look) {
    if (look.standTiers == 0) return;
    // The first tier starts at the inner face of the side wall, 2 outside the field.
    const float step = look.standStep, inner = kFieldHalfWidth + 2;
    // All tiers run out to this same face, so higher ones are narrower and no gap opens behind
    // them. With step 2 and 3 tiers, outer is inner + 7 and the tiers are 7, 5 and 3 deep.
    const float outer = inner + step * look.standTiers + 1;
    SceneryMesh stands(step);
    for (float side : {-1.0f, 1.0f})
        for (int tier = 0; tier < look.standTiers; ++tier) {
            const float x0 = inner + step * tier, y0 = kWallHeight + step * tier;
            stands.AddBox({side * (x0 + outer) / 2, y0 + step / 2, kFieldMiddle},
                          {outer - x0, step, kFieldLength});
        }
    const MaterialPtr crowd = PatternedMaterial(CrowdTexture(look.seat, look.crowd), "Stands");
    // Each tier's riser shows one row of seats from its foot up; figures twice as wide as the repeat.
    crowd->mainTextureScale = {0.5f, 1};
    // Shifts the pattern so that a repeat begins at the top of the wall. With a step of 3, 8 / 3
    // leaves 0.667, so the offset is -0.667; a step of 2 divides evenly and needs none.
    crowd->mainTextureOffset = {0, -std::fmod(kWallHeight / step, 1.0f)};
    AddMeshRenderer(NewObject("Stands"), stands.Finish("Stands"), crowd);
}

void BuildZones() {
    // The zone ends exactly at the finish line, where the finish trigger below begins, so a runner
    // passes from one straight into the other.
    const float zoneLength = kFinishZ - kDeathZoneStart;
    Trigger("DeathZone", {0, 1.5f, kDeathZoneStart + zoneLength / 2}, {2 * kFieldHalfWidth, 3, zoneLength});
    Trigger("FinishLine", {0, 1.5f, kFinishZ + 1.0f}, {2 * kFieldHalfWidth, 3, 2})
        ->AddComponent<Finish_LineCheck>();
    NewObject("TargetEnd")->transform()->localPosition = {0, 0, kTargetEndZ};
}

// The doll stands with its back to the field; its head turns to yaw 180 to face the runners.
void BuildDoll(GameManager& manager) {
    GameObject* doll = NewObject("Doll");
    doll->transform()->localPosition = {0, 0, kDollZ};
    Transform* head = BuildDollFigure(doll->transform());
    manager.Head = head;

    // Lasers from the eyes sweep the field while the doll looks at it.
    GameObject* lasers = NewObject("Eye_Lazer_Obj", head);
    const MaterialPtr beam = Glowing(palette::kStop);
    // A beam's origin is at its middle, so one 80 long is set 40 ahead to begin near the face. It
    // has no collider: the beams are only for show.
    for (float side : {-1.0f, 1.0f})
        Solid("Beam", lasers->transform(), {side * 0.4f, -2.0f, 40.0f}, {0.18f, 0.18f, 80.0f}, beam, false)
            ->transform()
            ->SetLocalEulerAngles({5, 0, 0});
    // Built now and hidden, so that showing it later is a single switch through the manager's
    // reference.
    lasers->SetActive(false);
    manager.Eye_Lazer_Obj = lasers;

    // A round lamp and a square one, each with its word: neither needs its colour to be told apart.
    GameObject* green = NewObject("GreenLight_Obj", doll->transform());
    green->transform()->localPosition = {-4.0f, 10.5f, 0};
    AddMeshRenderer(green, MakeSphere(1.4f), Glowing(palette::kGo));
    GameObject* red = Solid("RedLight_Obj", doll->transform(), {4.0f, 10.5f, 0}, {2.4f, 2.4f, 2.4f},
                            Glowing(palette::kStop), false);
    LampWord(green, "GO");
    LampWord(red, "STOP");
    manager.GreenLight_Obj = green;
    manager.RedLight_Obj = red;

    auto* song = doll->AddComponent<AudioSource>();
    song->clip = Sounds::Get(SoundId::DollSong);
    manager.dollSing = song;
    // Each head sound has its own source on its own child, so it can keep its own pitch and need
    // not cut off the song.
    auto* turnAway = NewObject("dollHeadOff", doll->transform())->AddComponent<AudioSource>();
    turnAway->clip = Sounds::Get(SoundId::HeadTurn);
    manager.dollHeadOff = turnAway;
    auto* turnToField = NewObject("dollHeadOn", doll->transform())->AddComponent<AudioSource>();
    turnToField->clip = Sounds::Get(SoundId::HeadTurn);
    // Both turns share one clip; at 0.8 this one plays lower and slower, so the ear can tell them
    // apart.
    turnToField->pitch = 0.8f;
    manager.dollHeadOn = turnToField;

    GameObject* board = NewObject("Timer_TXT");
    // Placed in world space, 2 nearer the runners than the doll and above its lamps.
    board->transform()->localPosition = {0, 13.5f, kDollZ - 2};
    auto* timer = board->AddComponent<TextMesh>();
    timer->characterSize = 3.0f;
    timer->color = palette::kStop;
    timer->bold = true;
    manager.Timer_TXT = timer;
}

// Guards with guns on both sides near the finish; each gun carries its muzzle flash.
void BuildGuns(GameManager& manager) {
    const MaterialPtr metal = MakeMaterial({0.15f, 0.15f, 0.17f, 1});
    // One sign per guard: two rows of two use exactly these four. Another z in the loop below
    // needs two more entries, or index runs past the end.
    constexpr Mask kSigns[] = {Mask::Circle, Mask::Triangle, Mask::Square, Mask::Triangle};
    int index = 0;
    for (float z : {40.0f, 85.0f}) {
        for (float side : {-1.0f, 1.0f}) {
            GameObject* post = BuildCharacter("Guard", nullptr, GuardLook(kSigns[index]));
            AddStandardClips(*post->AddComponent<Animation>(), clip_names::kAim);
            // Stands 1 outside the field, between its edge and the inner face of the wall.
            post->transform()->localPosition = {side * (kFieldHalfWidth + 1.0f), 0, z};
            // Yaw 90 looks along +x and -90 along -x, so the guards on either side face inward
            // across the field.
            post->transform()->SetEulerAngles({0, side > 0 ? -90.0f : 90.0f, 0});
            GameObject* gun =
                Solid("Gun", post->transform(), {0.25f, 1.25f, 0.5f}, {0.12f, 0.15f, 0.8f}, metal, false);
            // index moves on only here, after the sign was read, so the names Muzzle_0 to Muzzle_3
            // match the order in the manager's list.
            GameObject* muzzle = NewObject("Muzzle_" + std::to_string(index++), gun->transform());
            // The gun is 0.8 long about its centre, so its front end is at 0.4 and the flash sits
            // just beyond it.
            muzzle->transform()->localPosition = {0, 0, 0.45f};
            MakeMuzzleFlash(*muzzle);
            manager.Muzzel_Effect_Obj.push_back(muzzle);
        }
    }
}

// Rows of spinning saw blades across the field with gaps to run through; each blade kills what it touches.
void BuildCutterBlades(GameManager& manager) {
    GameObject* blades = NewObject("Cutter_Blade_Obj");
    const MaterialPtr steel = MakeMaterial({0.78f, 0.80f, 0.84f, 1});
    const MaterialPtr teeth = MakeMaterial({0.85f, 0.12f, 0.12f, 1});
    const MaterialPtr post = MakeMaterial({0.30f, 0.30f, 0.33f, 1});
    int row = 0;
    for (float z : kBladeRowsZ) {
        // Every second row is moved by half a spacing, so its blades stand opposite the gaps of
        // the row before and no straight run clears both.
        const float shift = row++ % 2 == 0 ? 0.0f : kBladeSpacing / 2;
        // For a half width of 10 and a spacing of 5, even rows get x -7, -2 and 3, and odd rows
        // -4.5, 0.5 and 5.5; 8 is left out because the limit is exclusive.
        for (float x = -kFieldHalfWidth + 3 + shift; x < kFieldHalfWidth - 2; x += kBladeSpacing) {
            GameObject* blade = NewObject("Blade", blades->transform());
            // Raised by its radius and 0.1 more, so the disc clears the ground.
            blade->transform()->localPosition = {x, kBladeRadius + 0.1f, z};
            Solid("Post", blade->transform(), {0, -kBladeRadius / 2, 0.2f}, {0.25f, kBladeRadius, 0.25f},
                  post, false);
            // The saw faces the runners and spins about its axle (+z).
            GameObject* saw = NewObject("Saw", blade->transform());
            // A cylinder stands along y; a quarter turn about x lays its axis along z.
            saw->transform()->SetLocalEulerAngles({90, 0, 0});
            GameObject* disc = NewObject("Disc", saw->transform());
            AddMeshRenderer(disc, MakeCylinder(kBladeRadius, 0.08f, 24), steel);
            GameObject* rim = NewObject("Teeth", saw->transform());
            AddMeshRenderer(rim, MakeCylinder(kBladeRadius * 1.08f, 0.05f, 12), teeth);
            Solid("Hub", saw->transform(), {0, 0, 0}, {0.3f, 0.12f, 0.3f}, post, false);
            auto* spin = saw->AddComponent<Rotate_OBJ_Z>();
            spin->Value = 8;
            // The trigger sits on the blade, not on the spinning saw, so its box stays upright and
            // keeps the same reach at every angle.
            auto* edge = blade->AddComponent<BoxCollider>();
            edge->size = {2 * kBladeRadius, 2 * kBladeRadius, 0.4f};
            edge->isTrigger = true;
            blade->AddComponent<Cutter_Detection_Check>();
        }
    }
    // Hidden until the manager's reference is used to show them; the autoplay also checks this
    // state before it looks for blades to avoid.
    blades->SetActive(false);
    manager.Cutter_Blade_Obj = blades;
}

void BuildDressing() {
    const MaterialPtr trunk = MakeMaterial({0.45f, 0.30f, 0.18f, 1});
    const MaterialPtr leaves = MakeMaterial({0.20f, 0.45f, 0.18f, 1});
    GameObject* tree = NewObject("Tree");
    // Stands 8 behind the doll, still inside the far wall at 15 behind.
    tree->transform()->localPosition = {0, 0, kDollZ + 8};
    GameObject* stem = NewObject("Trunk", tree->transform());
    stem->transform()->localPosition = {0, 4, 0};
    AddMeshRenderer(stem, MakeCylinder(0.8f, 8), trunk);
    for (Vec3 p : {Vec3{0, 9, 0}, Vec3{-2.5f, 7.5f, 0.5f}, Vec3{2.5f, 7.8f, -0.5f}}) {
        GameObject* crown = NewObject("Crown", tree->transform());
        crown->transform()->localPosition = p;
        AddMeshRenderer(crown, MakeSphere(3.0f), leaves);
    }
}

}  // namespace

// No builder uses what another made, so their order is free. Call it once per manager: a second
// call would build everything again and append four more muzzles to the list, while the single
// references would move to the new objects.
void BuildRedLightField(GameManager& manager, const RedLightScenery& look) {
    BuildGround(look);
    BuildWalls(look);
    BuildStands(look);
    BuildZones();
    BuildDoll(manager);
    BuildGuns(manager);
    BuildCutterBlades(manager);
    BuildDressing();
}

}  // namespace ft
