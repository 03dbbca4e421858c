/*
 * Checks the characters that BuildCharacter assembles: their bones, materials, worn numbers,
 * coarse meshes, and how the standard clips and controllers move them. Most tests build one or
 * more characters in a fresh World and then read the result back through the object tree, using
 * the small helpers here to find bones, collect renderers and measure height. The animation tests
 * add an Animation or Animator to the character and step the world frame by frame before
 * measuring. Sharing of meshes and materials is tested by comparing the pointers the renderers
 * hold, because batching depends on it.
 */
#include "platform/anim/character_rig.hpp"

#include <gtest/gtest.h>

#include "platform/anim/animation.hpp"
#include "platform/anim/animator.hpp"
#include "platform/anim/character_number.hpp"
#include "platform/anim/pose_binding.hpp"
#include "platform/anim/rig_layout.hpp"
#include "platform/anim/standard_clips.hpp"
#include "platform/anim/standard_controllers.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/render_queue.hpp"
#include "tests/platform/anim/anim_test_support.hpp"

namespace ft {
namespace {

using animtest::RunFor;

// The bones a character must have, each looked up by name with FindDeep. A name missing from the
// built tree fails the first test.
const std::string_view kBones[] = {rig::kHips,      rig::kSpine,     rig::kHead,      rig::kUpperArmL,
                                   rig::kLowerArmL, rig::kUpperArmR, rig::kLowerArmR, rig::kUpperLegL,
                                   rig::kLowerLegL, rig::kUpperLegR, rig::kLowerLegR};

// Depth-first search that tries the start transform before its children, so with duplicate names
// the first one in child order wins. The start must not be null; a name that is nowhere below
// gives null.
Transform* FindDeep(Transform* t, std::string_view name) {
    if (t->gameObject()->name == name) return t;
    for (Transform* c : t->children())
        if (Transform* found = FindDeep(c, name)) return found;
    return nullptr;
}

// The order is that of the object tree. The sharing test relies on it when it pairs the renderers
// of separate characters by index.
std::vector<MeshRenderer*> RenderersOf(GameObject* character) {
    std::vector<MeshRenderer*> out;
    character->GetComponentsInChildren(out);
    return out;
}

// World-space vertical extent of every mesh of the character.
std::pair<float, float> HeightRange(GameObject* character) {
    // The range starts inside out so that the first vertex replaces both ends. A character without
    // vertices would return lo above hi, which fails the height checks.
    float lo = 1e9f, hi = -1e9f;
    for (MeshRenderer* r : RenderersOf(character)) {
        const Mat4 m = r->transform()->localToWorldMatrix();
        for (const Vertex& v : r->mesh->vertices) {
            // The w of 1 makes the matrix apply its translation as well; with 0 the height of the
            // bone itself would be lost.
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
    // Moved sideways but left at height 0, so the feet are expected at world height 0.
    parent->transform()->localPosition = {3, 0, -2};
    GameObject* c = BuildCharacter("Runner", parent->transform(), CharacterLook{});
    EXPECT_EQ(c->transform()->parent(), parent->transform());
    for (std::string_view bone : kBones) {
        Transform* t = FindDeep(c->transform(), bone);
        ASSERT_NE(t, nullptr) << bone;
        // The renderer may sit on the bone itself or on anything below it, so a bone that only
        // carries other bones passes as long as something is drawn further down.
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
    // An unusual colour, so that a suit left at its default cannot pass the comparison below.
    look.suit = {0.9f, 0.1f, 0.4f, 1};
    GameObject* c = BuildCharacter("Bot", nullptr, look);
    MeshRenderer* torso = SuitRenderer(c);
    ASSERT_NE(torso, nullptr);
    ASSERT_FALSE(torso->materials.empty());
    EXPECT_EQ(torso->materials.front()->color, look.suit);
    int skin = 0;
    for (MeshRenderer* r : RenderersOf(c)) {
        // Skin parts are recognised by their colour alone, so the look's skin and suit colours
        // have to differ for this count to mean anything.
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
    // If the two colours were equal, the looks would be alike and the last check, that their
    // materials differ, would lose its ground.
    ASSERT_NE(pink.suit, green.suit);
    const auto a = RenderersOf(BuildCharacter("A", nullptr, green));
    const auto b = RenderersOf(BuildCharacter("B", nullptr, green));
    const auto p = RenderersOf(BuildCharacter("P", nullptr, pink));
    // The loop uses a's index on all three lists, so unequal sizes must end the test here.
    ASSERT_EQ(a.size(), b.size());
    ASSERT_EQ(a.size(), p.size());
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i]->mesh, b[i]->mesh);
        EXPECT_EQ(a[i]->mesh, p[i]->mesh);
        EXPECT_EQ(a[i]->material(), b[i]->material());
    }
    // Only the renderer lists were kept, so the character is reached again by climbing to the
    // root. That works because these characters were built without a parent.
    EXPECT_NE(SuitRenderer(p.front()->transform()->root()->gameObject())->material(),
              SuitRenderer(a.front()->transform()->root()->gameObject())->material());
}

// The digit meshes on the torso's object, hundreds first.
std::vector<MeshPtr> DigitsOf(GameObject* character) {
    std::vector<MeshPtr> digits;
    std::vector<MeshRenderer*> own;
    SuitRenderer(character)->gameObject()->GetComponentsInChildren(own, true);
    // Index 0 is the torso's own renderer and is skipped. A torso object with nothing else on it
    // therefore gives an empty list, which is what the guard check expects.
    for (size_t i = 1; i < own.size(); ++i) digits.push_back(own[i]->mesh);
    return digits;
}

// Expected meshes in the order DigitsOf returns them, place 0 being the hundreds. The comparison
// only works because NumberDigitMesh hands out the same mesh each time for the same place and
// digit.
std::vector<MeshPtr> Shown(int hundreds, int tens, int units) {
    return {NumberDigitMesh(0, hundreds), NumberDigitMesh(1, tens), NumberDigitMesh(2, units)};
}

TEST(CharacterRigTest, TheNumberIsWornWithLeadingZerosAndChangesOnEveryVariant) {
    World world;
    CharacterLook look;
    look.number = 7;
    GameObject* runner = BuildCharacter("Runner", nullptr, look);
    EXPECT_EQ(DigitsOf(runner), Shown(0, 0, 7));
    EXPECT_EQ(SuitRenderer(runner)->materials.size(), 2u) << "suit and bib";

    // A bot holds two dressed variants, one of them hidden; both must wear the bot's number.
    GameObject* bot = world.CreateObject("Bot");
    GameObject* shown = BuildCharacter("Model_1", bot->transform(), look);
    GameObject* hidden = BuildCharacter("Model_2", bot->transform(), look);
    hidden->SetActive(false);
    // Set on the parent object, so the number has to travel down to both variants. Only the last
    // three digits are worn: 1456 shows as 4, 5, 6.
    SetCharacterNumber(bot, 1456);
    EXPECT_EQ(DigitsOf(shown), Shown(4, 5, 6));
    EXPECT_EQ(DigitsOf(hidden), Shown(4, 5, 6));

    GameObject* guard = BuildCharacter("Guard", nullptr, GuardLook(Mask::Circle));
    SetCharacterNumber(guard, 12);
    EXPECT_TRUE(DigitsOf(guard).empty()) << "a guard wears no number";
    // Checked before indexing: the guard's torso keeps its second material slot, and that slot is
    // null.
    ASSERT_EQ(SuitRenderer(guard)->materials.size(), 2u);
    EXPECT_EQ(SuitRenderer(guard)->materials[1], nullptr) << "nor a bib";
}

// Mean x of a digit's strokes on the chest (z > 0) or on the back.
float StrokeX(const MeshPtr& digit, bool chest) {
    float sum = 0;
    int n = 0;
    // Front and back strokes share one mesh and are told apart by the sign of z; a vertex at
    // exactly 0 counts as back.
    for (const Vertex& v : digit->vertices)
        if ((v.position.z > 0) == chest) sum += v.position.x, ++n;
    // A digit with no strokes on the asked side gives 0 / 0, which is NaN, and any comparison with
    // it fails the test.
    return sum / static_cast<float>(n);
}

// The world is left-handed: facing the chest, the character's +X is on the onlooker's left, so the
// hundreds sit at +X on the chest and at -X on the back, and a 1's stroke on the onlooker's right.
TEST(CharacterRigTest, TheNumberReadsLeftToRightFromTheFrontAndFromBehind) {
    // The same digit in two places, so only the placement can shift the mean. The next pair does
    // the reverse, setting a 1 against an 8 in one place so that only the shape counts.
    EXPECT_GT(StrokeX(NumberDigitMesh(0, 8), true), StrokeX(NumberDigitMesh(2, 8), true));
    EXPECT_LT(StrokeX(NumberDigitMesh(0, 8), false), StrokeX(NumberDigitMesh(2, 8), false));
    EXPECT_LT(StrokeX(NumberDigitMesh(1, 1), true), StrokeX(NumberDigitMesh(1, 8), true));
    EXPECT_GT(StrokeX(NumberDigitMesh(1, 1), false), StrokeX(NumberDigitMesh(1, 8), false));
}

// Numbers must not cost a draw call per runner: a crowd wearing two hundred different numbers draws
// in the batches of one runner and at most nine more per digit place.
TEST(CharacterRigTest, ACrowdOfDifferentNumbersDrawsInAFixedNumberOfBatches) {
    World world;
    Camera* camera = world.CreateObject("Camera")->AddComponent<Camera>();
    // Runners from earlier calls stay in the world, so the second call draws 201 of them. The grid
    // spans x from -2 to 1.8 and z from 8 to 12.5, about 12.7 units from the origin at most, which
    // is short of the 15 at which coarse meshes take over.
    const auto batchesFor = [&](int runners) {
        for (int i = 0; i < runners; ++i) {
            CharacterLook look;
            look.number = i;
            GameObject* c = BuildCharacter("Runner", nullptr, look);
            c->transform()->localPosition = {static_cast<float>(i % 20) * 0.2f - 2, -1,
                                             8 + static_cast<float>(i / 20) * 0.5f};
        }
        RenderQueue queue;
        queue.Build(*camera);
        return queue.opaque().size();
    };
    const size_t one = batchesFor(1);
    // With nothing in view the batch count would be tiny for any crowd and the limit below would
    // hold for the wrong reason.
    ASSERT_GT(one, 10u) << "the runner is in view";
    // Runner 0 already draws a 0 in each place, so the crowd can add only the digits 1 to 9 there.
    EXPECT_LE(batchesFor(200), one + kNumberDigits * 9);
}

// Far away a character is drawn coarse; on a stage in centimetres "far" is a hundred times as far.
TEST(CharacterRigTest, TheCoarseMeshesTakeOverAtADistanceThatFollowsTheStagesScale) {
    World world;
    GameObject* stage = world.CreateObject("Stage");
    stage->transform()->localScale = Vec3(100);
    for (auto [parent, scale] :
         {std::pair{static_cast<Transform*>(nullptr), 1.0f}, {stage->transform(), 100.0f}}) {
        // No frame is run before the checks, so the distance must already be right when building
        // ends: 15 without a parent, 1500 under the stage scaled by 100.
        GameObject* c = BuildCharacter("Runner", parent, CharacterLook{});
        for (MeshRenderer* r : RenderersOf(c)) {
            ASSERT_TRUE(r->lodMesh) << r->gameObject()->name;
            EXPECT_EQ(r->lodMesh->subMeshCount(), r->mesh->subMeshCount()) << r->gameObject()->name;
            EXPECT_LT(r->lodMesh->triangleCount(), r->mesh->triangleCount()) << r->gameObject()->name;
            EXPECT_FLOAT_EQ(r->lodDistance, 15.0f * scale) << r->gameObject()->name;
        }
    }
}

TEST(CharacterRigTest, EveryStandardClipFindsEveryBoneItMoves) {
    World world;
    GameObject* c = BuildCharacter("Runner", nullptr, CharacterLook{});
    PoseBinding binding;
    // Reading the data member directly keeps a set returned by value alive for the whole loop; an
    // accessor returning a reference would not, before C++23.
    for (const ClipPtr& clip : MakeStandardClips().all) {
        const int slot = binding.Bind(c->transform(), *clip);
        // A curve whose bone name is not found in the character leaves the bound count short of
        // the curve count.
        EXPECT_EQ(binding.boundBoneCount(slot), static_cast<int>(clip->curves().size())) << clip->name();
    }
    for (std::string_view name :
         {clip_names::kRun, clip_names::kIdle, clip_names::kWin, clip_names::kPuddleFall, clip_names::kFall,
          clip_names::kDance, clip_names::kJump, clip_names::kStrain, clip_names::kTripAtPlace,
          clip_names::kTripPlaceChange, clip_names::kFlail, clip_names::kAim})
        EXPECT_NE(MakeStandardClips().Find(name), nullptr) << name;
}

TEST(CharacterRigTest, TheFallLaysTheBodyOnTheGroundAndItStaysThere) {
    World world;
    GameObject* c = BuildCharacter("Runner", nullptr, CharacterLook{});
    auto* anim = c->AddComponent<Animation>();
    AddStandardClips(*anim);
    anim->Play(clip_names::kPuddleFall);
    // Long enough for the clip to run out, as the isPlaying check confirms, so the height is
    // measured on the pose that remains afterwards.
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
        // The leg swings back and forth, so one sample could catch it near upright. The widest
        // angle over 60 frames is kept instead.
        world.Frame(animtest::kFrame);
        widest = std::max(widest, std::abs(animtest::PitchOf(leg)));
    }
    EXPECT_GT(widest, 25);
}

// A jump lands before its clip has run half as long again; only a fall through the bridge lasts
// long enough to thrash, and landing from either stands the jumper up.
TEST(CharacterRigTest, TheJumperThrashesOnlyInAFlightLongerThanAnyJump) {
    for (float flight : {0.85f, 1.6f}) {
        SCOPED_TRACE(flight);
        // A new world for each flight, so the second jumper starts from the controller's first
        // state.
        World world;
        GameObject* c = BuildCharacter("Jumper", nullptr, CharacterLook{});
        auto* animator = c->AddComponent<Animator>();
        animator->SetController(MakeJumperController());
        world.Frame(animtest::kFrame);
        animator->SetTrigger("isJumping");
        animator->SetBool("IsGrounded", false);
        bool thrashed = false;
        for (float t = 0; t < flight; t += animtest::kFrame) {
            world.Frame(animtest::kFrame);
            // Latched, because the state only has to be entered on some frame of the flight. The
            // 0.85 s flight must never reach it and the 1.6 s flight must.
            thrashed = thrashed || animator->IsInState("Falling");
        }
        EXPECT_EQ(thrashed, flight > 1.5f);
        animator->SetBool("IsGrounded", true);
        RunFor(world, 0.5f);
        EXPECT_TRUE(animator->IsInState("Idle2")) << animator->GetCurrentStateName();
    }
}

}  // namespace
}  // namespace ft
