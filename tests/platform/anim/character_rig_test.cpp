#include "platform/anim/character_rig.hpp"

#include <gtest/gtest.h>

#include "platform/anim/animation.hpp"
#include "platform/anim/animator.hpp"
#include "platform/anim/pose_binding.hpp"
#include "platform/anim/rig_layout.hpp"
#include "platform/anim/standard_clips.hpp"
#include "platform/anim/standard_controllers.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "tests/platform/anim/anim_test_support.hpp"

namespace ft {
namespace {

using animtest::RunFor;

const std::string_view kBones[] = {rig::kHips,      rig::kSpine,     rig::kHead,      rig::kUpperArmL,
                                   rig::kLowerArmL, rig::kUpperArmR, rig::kLowerArmR, rig::kUpperLegL,
                                   rig::kLowerLegL, rig::kUpperLegR, rig::kLowerLegR};

Transform* FindDeep(Transform* t, std::string_view name) {
    if (t->gameObject()->name == name) return t;
    for (Transform* c : t->children())
        if (Transform* found = FindDeep(c, name)) return found;
    return nullptr;
}

std::vector<MeshRenderer*> RenderersOf(GameObject* character) {
    std::vector<MeshRenderer*> out;
    character->GetComponentsInChildren(out);
    return out;
}

// World-space vertical extent of every mesh of the character.
std::pair<float, float> HeightRange(GameObject* character) {
    float lo = 1e9f, hi = -1e9f;
    for (MeshRenderer* r : RenderersOf(character)) {
        const Mat4 m = r->transform()->localToWorldMatrix();
        for (const Vertex& v : r->mesh->vertices) {
            const float y = (m * Vec4(v.position, 1)).y;
            lo = std::min(lo, y);
            hi = std::max(hi, y);
        }
    }
    return {lo, hi};
}

TEST(CharacterRigTest, BuildsNamedBonesWithRenderersStandingOnItsFeet) {
    World world;
    GameObject* parent = world.CreateObject("Spawn");
    parent->transform()->localPosition = {3, 0, -2};
    GameObject* c = BuildCharacter("Runner", parent->transform(), CharacterLook{});
    EXPECT_EQ(c->transform()->parent(), parent->transform());
    for (std::string_view bone : kBones) {
        Transform* t = FindDeep(c->transform(), bone);
        ASSERT_NE(t, nullptr) << bone;
        std::vector<MeshRenderer*> below;
        t->gameObject()->GetComponentsInChildren(below);
        EXPECT_FALSE(below.empty()) << bone;
    }
    const auto [lo, hi] = HeightRange(c);
    EXPECT_NEAR(lo, 0, 0.01f);
    EXPECT_NEAR(hi, rig::kHeight, 0.02f);
}

TEST(CharacterRigTest, TheSuitIsTheTorsosFirstMaterialAndTheSkinIsElsewhere) {
    World world;
    CharacterLook look;
    look.suit = {0.9f, 0.1f, 0.4f, 1};
    GameObject* c = BuildCharacter("Bot", nullptr, look);
    MeshRenderer* torso = SuitRenderer(c);
    ASSERT_NE(torso, nullptr);
    ASSERT_FALSE(torso->materials.empty());
    EXPECT_EQ(torso->materials.front()->color, look.suit);
    int skin = 0;
    for (MeshRenderer* r : RenderersOf(c)) {
        if (r->material()->color != look.skin) continue;
        ++skin;
        EXPECT_NE(r->material(), torso->material()) << r->gameObject()->name;
    }
    EXPECT_GE(skin, 3);  // face and both hands
}

TEST(CharacterRigTest, CharactersShareMeshesAndCharactersDressedAlikeShareMaterials) {
    World world;
    CharacterLook green, pink;
    pink.suit = TracksuitColor(1);
    ASSERT_NE(pink.suit, green.suit);
    const auto a = RenderersOf(BuildCharacter("A", nullptr, green));
    const auto b = RenderersOf(BuildCharacter("B", nullptr, green));
    const auto p = RenderersOf(BuildCharacter("P", nullptr, pink));
    ASSERT_EQ(a.size(), b.size());
    ASSERT_EQ(a.size(), p.size());
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i]->mesh, b[i]->mesh);
        EXPECT_EQ(a[i]->mesh, p[i]->mesh);
        EXPECT_EQ(a[i]->material(), b[i]->material());
    }
    EXPECT_NE(SuitRenderer(p.front()->transform()->root()->gameObject())->material(),
              SuitRenderer(a.front()->transform()->root()->gameObject())->material());
}

TEST(CharacterRigTest, EveryStandardClipFindsEveryBoneItMoves) {
    World world;
    GameObject* c = BuildCharacter("Runner", nullptr, CharacterLook{});
    PoseBinding binding;
    for (const ClipPtr& clip : MakeStandardClips().all) {
        const int slot = binding.Bind(c->transform(), *clip);
        EXPECT_EQ(binding.boundBoneCount(slot), static_cast<int>(clip->curves().size())) << clip->name();
    }
    for (std::string_view name :
         {clip_names::kRun, clip_names::kIdle, clip_names::kWin, clip_names::kPuddleFall, clip_names::kFall,
          clip_names::kDance, clip_names::kJump, clip_names::kStrain, clip_names::kTripAtPlace,
          clip_names::kTripPlaceChange})
        EXPECT_NE(MakeStandardClips().Find(name), nullptr) << name;
}

TEST(CharacterRigTest, TheFallLaysTheBodyOnTheGroundAndItStaysThere) {
    World world;
    GameObject* c = BuildCharacter("Runner", nullptr, CharacterLook{});
    auto* anim = c->AddComponent<Animation>();
    AddStandardClips(*anim);
    anim->Play(clip_names::kPuddleFall);
    RunFor(world, 3.0f);
    const auto [lo, hi] = HeightRange(c);
    EXPECT_GT(lo, -0.05f);
    EXPECT_LT(hi, 0.45f);
    EXPECT_FALSE(anim->isPlaying());
}

TEST(CharacterRigTest, TheRunnerControllerMovesTheLegsOnlyWhileRunning) {
    World world;
    GameObject* c = BuildCharacter("Runner", nullptr, CharacterLook{});
    auto* animator = c->AddComponent<Animator>();
    animator->SetController(MakeRunnerController());
    Transform* leg = FindDeep(c->transform(), rig::kUpperLegL);
    RunFor(world, 0.5f);
    EXPECT_LT(std::abs(animtest::PitchOf(leg)), 1);
    animator->SetBool("isWalking", true);
    float widest = 0;
    for (int i = 0; i < 60; ++i) {
        world.Frame(animtest::kFrame);
        widest = std::max(widest, std::abs(animtest::PitchOf(leg)));
    }
    EXPECT_GT(widest, 25);
}

}  // namespace
}  // namespace ft
