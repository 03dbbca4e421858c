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

// A part drawn by the object of the bone it hangs from (its mesh is in the bone's frame), so that
// a character is its bones and little more; materials fill its sub-meshes in order.
void Wear(Transform* bone, const PartMesh& mesh, std::initializer_list<MaterialPtr> materials) {
    auto* r = bone->gameObject()->AddComponent<MeshRenderer>();
    r->mesh = mesh.near;
    r->materials = materials;
    r->lodMesh = mesh.far;
    r->lodDistance = character_parts::kLodDistance;
}

// side is -1 for the left arm (toward -X) and +1 for the right.
void BuildArm(Transform* spine, float side, const CharacterLook& look) {
    const bool left = side < 0;
    const character_parts::PartMeshes& m = character_parts::Meshes();
    Transform* upper = Node(left ? rig::kUpperArmL : rig::kUpperArmR, spine,
                            {side * rig::kShoulderHalfWidth, rig::kShoulderOffset, 0});
    Wear(upper, m.upperArm, {MaterialOf(look.suit)});
    Transform* lower = Node(left ? rig::kLowerArmL : rig::kLowerArmR, upper, {0, -rig::kUpperArmLength, 0});
    Wear(lower, m.lowerArm, {MaterialOf(look.suit)});
    Wear(lower, m.hand, {MaterialOf(look.skin)});
}

void BuildLeg(Transform* hips, float side, const CharacterLook& look) {
    const bool left = side < 0;
    const character_parts::PartMeshes& m = character_parts::Meshes();
    Transform* upper =
        Node(left ? rig::kUpperLegL : rig::kUpperLegR, hips, {side * rig::kHipHalfWidth, 0, 0});
    Wear(upper, m.upperLeg, {MaterialOf(look.trousers)});
    Transform* lower = Node(left ? rig::kLowerLegL : rig::kLowerLegR, upper, {0, -rig::kUpperLegLength, 0});
    Wear(lower, m.lowerLeg, {MaterialOf(look.trousers)});
    Wear(lower, m.foot, {MaterialOf(look.shoes)});
}

void BuildHead(Transform* spine, const CharacterLook& look) {
    const character_parts::PartMeshes& m = character_parts::Meshes();
    Transform* head = Node(rig::kHead, spine, {0, rig::kNeckOffset, 0});
    Wear(head, m.heads[static_cast<int>(look.mask)],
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
    Wear(hips, m.pelvis, {MaterialOf(look.trousers)});
    Transform* spine = Node(rig::kSpine, hips, {0, rig::kSpineOffset, 0});
    // The suit is the torso renderer's first material, where a per-contestant colour replaces it;
    // a character without a number wears no bib. The torso keeps an object of its own, found by its
    // name, that carries the number beside it.
    const bool numbered = look.number >= 0;
    Transform* torso = Node(kSuitRendererObject, spine, {0, rig::kTorsoHeight / 2, 0});
    Wear(torso, m.torso, {MaterialOf(look.suit), numbered ? character_parts::BibMaterial() : nullptr});
    if (numbered) AddCharacterNumber(*torso->gameObject(), look.number);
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
