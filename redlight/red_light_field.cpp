#include "redlight/red_light_field.hpp"

#include "dressing/rotate_obj_z.hpp"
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
#include "shell/collision_layers.hpp"
#include "shell/palette.hpp"

namespace ft {
namespace {

using namespace red_light_layout;

GameObject* Solid(const char* name, Transform* parent, Vec3 position, Vec3 size, const MaterialPtr& material,
                  bool collides = true) {
    GameObject* o = NewObject(name, parent);
    o->transform()->localPosition = position;
    AddMeshRenderer(o, MakeBox(size), material);
    if (collides) {
        auto* box = o->AddComponent<BoxCollider>();
        box->size = size;
        box->layer = collision_layers::kRedLightField;
    }
    return o;
}

GameObject* Trigger(const char* name, Vec3 position, Vec3 size) {
    GameObject* o = NewObject(name);
    o->transform()->localPosition = position;
    auto* box = o->AddComponent<BoxCollider>();
    box->size = size;
    box->isTrigger = true;
    return o;
}

MaterialPtr Glowing(Color color) {
    MaterialPtr m = MakeMaterial(color);
    m->unlit = true;
    return m;
}

void LampWord(GameObject* lamp, const char* word) {
    GameObject* label = NewObject("Word", lamp->transform());
    label->transform()->localPosition = {0, -2.2f, 0};
    auto* text = label->AddComponent<TextMesh>();
    text->text = word;
    text->characterSize = 1.6f;
    text->color = palette::kCue;
    text->bold = true;
}

void BuildGround() {
    const float back = kBackWallZ, front = kDollZ + 15.0f;
    const float length = front - back, middle = (front + back) / 2;
    GameObject* ground = Solid("Ground", nullptr, {0, -0.5f, middle}, {2 * kFieldHalfWidth + 8, 1, length},
                               MakeMaterial({0.86f, 0.74f, 0.52f, 1}));
    ground->tag = "Platform";
    const MaterialPtr wall = MakeMaterial({0.93f, 0.86f, 0.70f, 1});
    for (float side : {-1.0f, 1.0f})
        Solid("Wall", nullptr, {side * (kFieldHalfWidth + 3), 4, middle}, {2, 8, length}, wall);
    Solid("BackWall", nullptr, {0, 4, back}, {2 * kFieldHalfWidth + 8, 8, 2}, wall);
    Solid("StartLine", nullptr, {0, 0.01f, 0}, {2 * kFieldHalfWidth, 0.02f, 0.4f}, Glowing(Color::White()),
          false);
    Solid("FinishLineMark", nullptr, {0, 0.01f, kFinishZ}, {2 * kFieldHalfWidth, 0.02f, 0.6f},
          Glowing(palette::kStop), false);
}

void BuildZones() {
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
    for (float side : {-1.0f, 1.0f})
        Solid("Beam", lasers->transform(), {side * 0.4f, -2.0f, 40.0f}, {0.18f, 0.18f, 80.0f}, beam, false)
            ->transform()
            ->SetLocalEulerAngles({5, 0, 0});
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
    auto* turnAway = NewObject("dollHeadOff", doll->transform())->AddComponent<AudioSource>();
    turnAway->clip = Sounds::Get(SoundId::HeadTurn);
    manager.dollHeadOff = turnAway;
    auto* turnToField = NewObject("dollHeadOn", doll->transform())->AddComponent<AudioSource>();
    turnToField->clip = Sounds::Get(SoundId::HeadTurn);
    turnToField->pitch = 0.8f;
    manager.dollHeadOn = turnToField;

    GameObject* board = NewObject("Timer_TXT");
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
    constexpr Mask kSigns[] = {Mask::Circle, Mask::Triangle, Mask::Square, Mask::Triangle};
    int index = 0;
    for (float z : {40.0f, 85.0f}) {
        for (float side : {-1.0f, 1.0f}) {
            GameObject* post = BuildCharacter("Guard", nullptr, GuardLook(kSigns[index]));
            AddStandardClips(*post->AddComponent<Animation>(), clip_names::kAim);
            post->transform()->localPosition = {side * (kFieldHalfWidth + 1.0f), 0, z};
            post->transform()->SetEulerAngles({0, side > 0 ? -90.0f : 90.0f, 0});
            GameObject* gun =
                Solid("Gun", post->transform(), {0.25f, 1.25f, 0.5f}, {0.12f, 0.15f, 0.8f}, metal, false);
            GameObject* muzzle = NewObject("Muzzle_" + std::to_string(index++), gun->transform());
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
        const float shift = row++ % 2 == 0 ? 0.0f : kBladeSpacing / 2;
        for (float x = -kFieldHalfWidth + 3 + shift; x < kFieldHalfWidth - 2; x += kBladeSpacing) {
            GameObject* blade = NewObject("Blade", blades->transform());
            blade->transform()->localPosition = {x, kBladeRadius + 0.1f, z};
            Solid("Post", blade->transform(), {0, -kBladeRadius / 2, 0.2f}, {0.25f, kBladeRadius, 0.25f},
                  post, false);
            // The saw faces the runners and spins about its axle (+z).
            GameObject* saw = NewObject("Saw", blade->transform());
            saw->transform()->SetLocalEulerAngles({90, 0, 0});
            GameObject* disc = NewObject("Disc", saw->transform());
            AddMeshRenderer(disc, MakeCylinder(kBladeRadius, 0.08f, 24), steel);
            GameObject* rim = NewObject("Teeth", saw->transform());
            AddMeshRenderer(rim, MakeCylinder(kBladeRadius * 1.08f, 0.05f, 12), teeth);
            Solid("Hub", saw->transform(), {0, 0, 0}, {0.3f, 0.12f, 0.3f}, post, false);
            auto* spin = saw->AddComponent<Rotate_OBJ_Z>();
            spin->Value = 8;
            auto* edge = blade->AddComponent<BoxCollider>();
            edge->size = {2 * kBladeRadius, 2 * kBladeRadius, 0.4f};
            edge->isTrigger = true;
            blade->AddComponent<Cutter_Detection_Check>();
        }
    }
    blades->SetActive(false);
    manager.Cutter_Blade_Obj = blades;
}

void BuildDressing() {
    const MaterialPtr trunk = MakeMaterial({0.45f, 0.30f, 0.18f, 1});
    const MaterialPtr leaves = MakeMaterial({0.20f, 0.45f, 0.18f, 1});
    GameObject* tree = NewObject("Tree");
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

void BuildRedLightField(GameManager& manager) {
    BuildGround();
    BuildZones();
    BuildDoll(manager);
    BuildGuns(manager);
    BuildCutterBlades(manager);
    BuildDressing();
}

}  // namespace ft
