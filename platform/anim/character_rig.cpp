#include "platform/anim/character_rig.hpp"

#include <array>
#include <cmath>

#include "platform/anim/character_number.hpp"
#include "platform/anim/character_parts.hpp"
#include "platform/anim/rig_layout.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/world.hpp"
#include "platform/render/mesh_builders.hpp"
#include "platform/render/mesh_renderer.hpp"

namespace ft {
namespace {

using character_parts::MaterialOf;
using character_parts::PartMesh;

Color HsvColor(float hue, float saturation, float value) {
    const float h = hue * 6.0f;
    const int sector = static_cast<int>(h) % 6;
    const float f = h - std::floor(h);
    const float p = value * (1 - saturation), q = value * (1 - saturation * f),
                t = value * (1 - saturation * (1 - f));
    const float rgb[6][3] = {{value, t, p}, {q, value, p}, {p, value, t},
                             {p, q, value}, {t, p, value}, {value, p, q}};
    return {rgb[sector][0], rgb[sector][1], rgb[sector][2], 1};
}

Transform* Node(std::string_view name, Transform* parent, Vec3 localPosition) {
    GameObject* object = NewObject(std::string(name), parent);
    object->transform()->localPosition = localPosition;
    return object->transform();
}

// A part hanging from its bone; materials fill its sub-meshes in order.
GameObject* Piece(std::string_view name, Transform* bone, Vec3 offset, const PartMesh& mesh,
                  std::initializer_list<MaterialPtr> materials) {
    GameObject* object = Node(name, bone, offset)->gameObject();
    auto* r = object->AddComponent<MeshRenderer>();
    r->mesh = mesh.near;
    r->materials = materials;
    r->lodMesh = mesh.far;
    r->lodDistance = character_parts::kLodDistance;
    return object;
}

GameObject* Piece(std::string_view name, Transform* bone, Vec3 offset, const PartMesh& mesh, Color color) {
    return Piece(name, bone, offset, mesh, {MaterialOf(color)});
}

// side is -1 for the left arm (toward -X) and +1 for the right.
void BuildArm(Transform* spine, float side, const CharacterLook& look) {
    const bool left = side < 0;
    const character_parts::PartMeshes& m = character_parts::Meshes();
    Transform* upper = Node(left ? rig::kUpperArmL : rig::kUpperArmR, spine,
                            {side * rig::kShoulderHalfWidth, rig::kShoulderOffset, 0});
    Piece(left ? "UpperArm.L_Mesh" : "UpperArm.R_Mesh", upper, {0, -rig::kUpperArmLength / 2, 0}, m.upperArm,
          look.suit);
    Transform* lower = Node(left ? rig::kLowerArmL : rig::kLowerArmR, upper, {0, -rig::kUpperArmLength, 0});
    Piece(left ? "LowerArm.L_Mesh" : "LowerArm.R_Mesh", lower, {0, -rig::kLowerArmLength / 2, 0}, m.lowerArm,
          look.suit);
    Piece(left ? "Hand.L" : "Hand.R", lower, {0, -rig::kLowerArmLength - 0.03f, 0}, m.hand, look.skin);
}

void BuildLeg(Transform* hips, float side, const CharacterLook& look) {
    const bool left = side < 0;
    const character_parts::PartMeshes& m = character_parts::Meshes();
    Transform* upper =
        Node(left ? rig::kUpperLegL : rig::kUpperLegR, hips, {side * rig::kHipHalfWidth, 0, 0});
    Piece(left ? "UpperLeg.L_Mesh" : "UpperLeg.R_Mesh", upper, {0, -rig::kUpperLegLength / 2, 0}, m.upperLeg,
          look.trousers);
    Transform* lower = Node(left ? rig::kLowerLegL : rig::kLowerLegR, upper, {0, -rig::kUpperLegLength, 0});
    Piece(left ? "LowerLeg.L_Mesh" : "LowerLeg.R_Mesh", lower, {0, -rig::kLowerLegLength / 2, 0}, m.lowerLeg,
          look.trousers);
    Piece(left ? "Foot.L" : "Foot.R", lower, {0, -rig::kLowerLegLength - rig::kFootHeight / 2, 0.04f}, m.foot,
          look.shoes);
}

void BuildHead(Transform* spine, const CharacterLook& look) {
    const character_parts::PartMeshes& m = character_parts::Meshes();
    Transform* head = Node(rig::kHead, spine, {0, rig::kNeckOffset, 0});
    Piece("Face", head, {0, rig::kHeadRadius, 0}, m.heads[static_cast<int>(look.mask)],
          {MaterialOf(look.skin), MaterialOf(look.hair), MaterialOf(look.features)});
}

// The distance to the coarse meshes is in world units: a character built on a stage in centimetres
// keeps its detail as far away as it looks the same size.
void KeepDetailAtScale(GameObject* character, float scale) {
    std::vector<MeshRenderer*> renderers;
    character->GetComponentsInChildren(renderers, true);
    for (MeshRenderer* r : renderers) r->lodDistance *= scale;
}

}  // namespace

GameObject* BuildCharacter(std::string name, Transform* parent, const CharacterLook& look) {
    GameObject* root = NewObject(std::move(name), parent);
    Transform* hips = Node(rig::kHips, root->transform(), {0, rig::kHipsHeight, 0});
    const character_parts::PartMeshes& m = character_parts::Meshes();
    Piece("Pelvis", hips, {0, 0, 0}, m.pelvis, look.trousers);
    Transform* spine = Node(rig::kSpine, hips, {0, rig::kSpineOffset, 0});
    // The suit is the torso renderer's first material, where a per-contestant colour replaces it;
    // a character without a number wears no bib.
    const bool numbered = look.number >= 0;
    GameObject* torso = Piece(kSuitRendererObject, spine, {0, rig::kTorsoHeight / 2, 0}, m.torso,
                              {MaterialOf(look.suit), numbered ? character_parts::BibMaterial() : nullptr});
    if (numbered) AddCharacterNumber(*torso, look.number);
    BuildHead(spine, look);
    BuildArm(spine, -1, look);
    BuildArm(spine, 1, look);
    BuildLeg(hips, -1, look);
    BuildLeg(hips, 1, look);
    KeepDetailAtScale(root, parent ? parent->lossyScale().y : 1.0f);
    return root;
}

MeshRenderer* SuitRenderer(GameObject* character) {
    if (!character) return nullptr;
    std::vector<MeshRenderer*> renderers;
    character->GetComponentsInChildren(renderers, true);
    for (MeshRenderer* r : renderers)
        if (r->gameObject()->name == kSuitRendererObject) return r;
    return nullptr;
}

CharacterLook GuardLook(Mask mask) {
    CharacterLook look;
    look.suit = look.trousers = look.hair = {0.93f, 0.16f, 0.45f, 1};
    look.skin = look.shoes = {0.05f, 0.05f, 0.05f, 1};
    look.features = {0.95f, 0.95f, 0.95f, 1};
    look.mask = mask;
    return look;
}

Color TracksuitColor(int index) {
    static constexpr std::array<Color, 8> kPalette{{{0.08f, 0.55f, 0.45f, 1},
                                                    {0.85f, 0.2f, 0.45f, 1},
                                                    {0.2f, 0.4f, 0.85f, 1},
                                                    {0.95f, 0.75f, 0.15f, 1},
                                                    {0.55f, 0.3f, 0.75f, 1},
                                                    {0.9f, 0.45f, 0.15f, 1},
                                                    {0.3f, 0.7f, 0.25f, 1},
                                                    {0.6f, 0.6f, 0.65f, 1}}};
    if (index >= 0 && index < static_cast<int>(kPalette.size())) return kPalette[index];
    // Beyond the hand-picked colours, golden-ratio steps round the colour wheel keep neighbours apart.
    const float hue = std::fmod(0.37f + 0.618034f * static_cast<float>(index < 0 ? -index : index), 1.0f);
    return HsvColor(hue, 0.65f, 0.85f);
}

}  // namespace ft
