#include "platform/anim/character_rig.hpp"

#include <array>
#include <cmath>
#include <map>

#include "platform/anim/rig_layout.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/world.hpp"
#include "platform/render/mesh_builders.hpp"
#include "platform/render/mesh_renderer.hpp"

namespace ft {
namespace {

// From this far from the camera on a character is drawn with its coarse meshes: a limb there is a
// few pixels wide and a head a dozen across, where facets and boxes read as the round shapes.
constexpr float kLodDistance = 15.0f;

// A part's mesh near the camera and the coarse one that stands in for it far away (none: the same).
struct PartMesh {
    MeshPtr near, far;
};

// A limb far away: a box as thick as the capsule's rounded middle looks.
PartMesh Limb(float radius, float length) {
    return {MakeCapsule(radius, length, 6, 2), MakeBox({1.8f * radius, length, 1.8f * radius})};
}

struct PartMeshes {
    PartMesh pelvis{MakeBox({0.36f, 0.16f, 0.22f}), nullptr};
    PartMesh torso{MakeBox({0.42f, rig::kTorsoHeight, 0.24f}), nullptr};
    PartMesh head{MakeSphere(rig::kHeadRadius, 12, 9), MakeSphere(rig::kHeadRadius, 6, 5)};
    PartMesh hair{MakeBox({0.23f, 0.06f, 0.23f}), nullptr};
    PartMesh upperArm = Limb(0.055f, rig::kUpperArmLength);
    PartMesh lowerArm = Limb(0.05f, rig::kLowerArmLength);
    PartMesh hand{MakeSphere(0.055f, 6, 4), MakeBox(Vec3(0.09f))};
    PartMesh upperLeg = Limb(0.075f, rig::kUpperLegLength);
    PartMesh lowerLeg = Limb(0.065f, rig::kLowerLegLength);
    PartMesh foot{MakeBox({0.11f, rig::kFootHeight, 0.24f}), nullptr};
};

// Every character has the same proportions, so one set of meshes serves the whole crowd.
const PartMeshes& Meshes() {
    static const PartMeshes meshes;
    return meshes;
}

// One material per colour: characters dressed alike share every material and batch together.
MaterialPtr MaterialOf(Color color) {
    static std::map<std::array<float, 4>, MaterialPtr> cache;
    MaterialPtr& slot = cache[{color.r, color.g, color.b, color.a}];
    if (!slot) slot = MakeMaterial(color, "Character");
    return slot;
}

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

void Piece(std::string_view name, Transform* bone, Vec3 offset, const PartMesh& mesh, Color color) {
    MeshRenderer* r = AddMeshRenderer(Node(name, bone, offset)->gameObject(), mesh.near, MaterialOf(color));
    r->lodMesh = mesh.far;
    r->lodDistance = kLodDistance;
}

// side is -1 for the left arm (toward -X) and +1 for the right.
void BuildArm(Transform* spine, float side, const CharacterLook& look) {
    const bool left = side < 0;
    const PartMeshes& m = Meshes();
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
    const PartMeshes& m = Meshes();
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
    const PartMeshes& m = Meshes();
    Transform* head = Node(rig::kHead, spine, {0, rig::kNeckOffset, 0});
    Piece("Face", head, {0, rig::kHeadRadius, 0}, m.head, look.skin);
    Piece("Hair", head, {0, 2 * rig::kHeadRadius - 0.03f, -0.01f}, m.hair, look.hair);
}

}  // namespace

GameObject* BuildCharacter(std::string name, Transform* parent, const CharacterLook& look) {
    GameObject* root = NewObject(std::move(name), parent);
    Transform* hips = Node(rig::kHips, root->transform(), {0, rig::kHipsHeight, 0});
    Piece("Pelvis", hips, {0, 0, 0}, Meshes().pelvis, look.trousers);
    Transform* spine = Node(rig::kSpine, hips, {0, rig::kSpineOffset, 0});
    // The suit is the torso renderer's first material, where a per-contestant colour replaces it.
    Piece(kSuitRendererObject, spine, {0, rig::kTorsoHeight / 2, 0}, Meshes().torso, look.suit);
    BuildHead(spine, look);
    BuildArm(spine, -1, look);
    BuildArm(spine, 1, look);
    BuildLeg(hips, -1, look);
    BuildLeg(hips, 1, look);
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
