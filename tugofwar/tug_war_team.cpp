/*
 * Lays out both teams along the rope. For each slot a shared body is made first, then a scaled
 * model holder with clips and a death point, then the character rigs, and last the hand holder.
 * Player members carry one rig per grade with a strain material and hidden effects, while
 * opponents carry one rig per look. Members enter the team manager's lists from front to back, and
 * each builder returns the rearmost hands for the rope to attach to.
 */
#include "tugofwar/tug_war_team.hpp"

#include <algorithm>
#include <string>

#include "platform/anim/animation.hpp"
#include "platform/anim/character_number.hpp"
#include "platform/anim/character_rig.hpp"
#include "platform/anim/rig_layout.hpp"
#include "platform/anim/standard_clips.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/audio/sound_synth.hpp"
#include "platform/core/world.hpp"
#include "platform/particles/particle_presets.hpp"
#include "platform/particles/particle_system.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/rigidbody.hpp"
#include "platform/render/mesh_builders.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "shell/saved_keys.hpp"
#include "tugofwar/tap_slider_logic.hpp"
#include "tugofwar/tug_war_people.hpp"
#include "tugofwar/tug_war_tuning.hpp"
#include "tugofwar/tw_game_manager.hpp"

namespace ft {
namespace {

constexpr float kModelScale = 100;  // the rig is 1.8 units tall; the stage is in centimetres
// The height matches the scaled model: 1.8 rig units times 100 gives 180.
const Vec3 kBodySize{60, 180, 50};
const Vec3 kHands{0, 100, 45};  // where a pulling member holds the rope, in its own frame
const Vec3 kDeathDepth{0, -240, 0};

// Suit colours by grade: each merge shows as a new colour.
const Color kGradeSuits[kMemberGrades] = {{0.08f, 0.55f, 0.45f, 1}, {0.2f, 0.45f, 0.9f, 1},
                                          {0.55f, 0.3f, 0.85f, 1},  {0.95f, 0.75f, 0.15f, 1},
                                          {0.9f, 0.45f, 0.1f, 1},   {0.1f, 0.1f, 0.12f, 1}};

// The suit reads its colour from one row of this ramp, picked by the texture offset: the suit
// colour at rest (0.6 and above), turning red as the strain pulls the offset down toward 0.1.
MaterialPtr StrainMaterial(Color suit, int grade) {
    // The base colour is white so that the ramp's colours show untinted.
    auto material = MakeMaterial(Color::White(), "Suit_Grade_" + std::to_string(grade));
    auto ramp = std::make_shared<Texture>();
    ramp->name = "StrainRamp_" + std::to_string(grade);
    ramp->width = 1;
    ramp->height = 64;
    // Clamping keeps an offset near either end of the ramp from blending with the opposite colour.
    ramp->wrap = TextureWrap::Clamp;
    const Color red{0.9f, 0.1f, 0.08f, 1};
    for (int y = 0; y < ramp->height; ++y) {
        // Each row is evaluated at its centre. Row 22 gives v = 0.352 and t = 0.503, about halfway
        // from red to the suit colour; rows up to 5 are pure red and rows from 38 up are the pure
        // suit colour.
        const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(ramp->height);
        const float t = std::clamp((v - 0.1f) / 0.5f, 0.0f, 1.0f);
        for (float c :
             {red.r + (suit.r - red.r) * t, red.g + (suit.g - red.g) * t, red.b + (suit.b - red.b) * t, 1.0f})
            ramp->rgba.push_back(static_cast<uint8_t>(std::clamp(c, 0.0f, 1.0f) * 255));
    }
    material->mainTexture = ramp;
    // A vertical scale of 0 cancels the mesh's own v coordinate, so the whole suit samples the
    // single row chosen by the offset.
    material->mainTextureScale = {1, 0};
    material->mainTextureOffset = TugWarPeople::kRestOffset;
    return material;
}

// Built on first use and then kept, so all player members receive the same six materials. Index g
// holds grade g + 1, the same order as the rigs in childPlayers.
const std::vector<MaterialPtr>& GradeMaterials() {
    static const std::vector<MaterialPtr> materials = [] {
        std::vector<MaterialPtr> all;
        for (int g = 0; g < kMemberGrades; ++g) all.push_back(StrainMaterial(kGradeSuits[g], g + 1));
        return all;
    }();
    return materials;
}

// Position and scale are in the holder's units. Under a model holder scaled by 100, a height of
// 1.72 ends up 172 centimetres above the ground. The effect starts hidden, and its unlit material
// keeps its colour whatever the scene lighting.
GameObject* MakeEffect(const char* name, GameObject* holder, MeshPtr mesh, Color color, Vec3 at, Vec3 scale) {
    GameObject* effect = NewObject(name, holder->transform());
    effect->transform()->localPosition = at;
    effect->transform()->localScale = scale;
    auto material = MakeMaterial(color, name);
    material->unlit = true;
    AddMeshRenderer(effect, std::move(mesh), material);
    effect->SetActive(false);
    return effect;
}

// Searches depth first and returns the first descendant with that name, or null when there is
// none. The starting transform itself is not tested.
Transform* FindBone(Transform* t, std::string_view name) {
    for (Transform* child : t->children()) {
        if (child->gameObject()->name == name) return child;
        if (Transform* found = FindBone(child, name)) return found;
    }
    return nullptr;
}

// Dark glasses on the model's head; one pair per grade, shown with its model.
GameObject* AddGoggles(GameObject* model, int grade) {
    // A rig without a head bone still gets its goggles, attached to the model's root instead, so
    // the list of goggles keeps one entry per rig.
    Transform* head = FindBone(model->transform(), rig::kHead);
    GameObject* goggles = NewObject("Goggles_" + std::to_string(grade), head ? head : model->transform());
    goggles->transform()->localPosition = {0, 0.02f, rig::kHeadRadius * 0.85f};
    static const MaterialPtr glass = MakeMaterial({0.05f, 0.05f, 0.07f, 1}, "Goggles");
    static const MeshPtr lenses = MakeBox({0.2f, 0.06f, 0.06f});
    AddMeshRenderer(goggles, lenses, glass);
    return goggles;
}

// The body every member shares: kinematic while it pulls, handed to the simulation at the cut.
GameObject* MakeMemberBody(std::string name, const char* tag, const TeamLayout& layout, float z, float yaw) {
    GameObject* member = NewObject(std::move(name), layout.parent);
    member->tag = tag;
    // The z is local to the rope assembly, so the member moves along with it.
    member->transform()->localPosition = {0, 0, z};
    member->transform()->SetLocalEulerAngles({0, yaw, 0});
    auto* body = member->AddComponent<Rigidbody>();
    body->isKinematic = true;
    // Rotation stays frozen after the body is released, so physics can move a falling member but
    // not tip it over.
    body->constraints = kFreezeRotation;
    auto* box = member->AddComponent<BoxCollider>();
    box->size = kBodySize;
    // Raised by half its height, so the box stands on the member's origin at platform level
    // instead of being sunk halfway into it.
    box->center = {0, kBodySize.y / 2, 0};
    auto* voice = member->AddComponent<AudioSource>();
    voice->clip = Sounds::Get(SoundId::Fall);
    return member;
}

// Returns the behaviour and passes the model holder back through modelHolder, because the callers
// still have to put their rigs under it. The holder carries the scale, so the collider on the
// member stays in centimetres.
TugWarPeople* AddPeople(GameObject* member, GameObject*& modelHolder, Vec3 deathPoint) {
    modelHolder = NewObject("Model", member->transform());
    modelHolder->transform()->localScale = Vec3(kModelScale);
    auto* people = member->AddComponent<TugWarPeople>();
    auto* clips = modelHolder->AddComponent<Animation>();
    AddStandardClips(*clips, clip_names::kStrain);
    people->myAnimObject = clips;
    GameObject* dust = NewObject("TripDust", modelHolder->transform());
    ParticleSystem* puff = MakeGlassShards(*dust);
    puff->playOnAwake = false;
    puff->startColor = {0.6f, 0.5f, 0.4f, 0.8f};
    // Created without a parent, so the point stays fixed in the pit while the assembly and its
    // members slide along the rope.
    GameObject* death = NewObject(member->name + "_DeathPos");
    death->transform()->localPosition = deathPoint;
    people->MyDeathPos = death->transform();
    return people;
}

// The holder hangs on the unscaled member, not on the model, so its offset is in centimetres and
// stays the same whichever rig is shown.
Transform* AddHands(GameObject* member) {
    GameObject* hands = NewObject("RopeHolder", member->transform());
    hands->transform()->localPosition = kHands;
    return hands->transform();
}

// Half the body depth is added so that frontDistance is measured from the member's front face, not
// its centre. With a 400 wide pit and the default spacing, slot 0 stands at 200 + 100 + 25 = 325
// and slot 1 at 405. Opponents use the negated value.
float SlotZ(const TeamLayout& layout, int slot) {
    return layout.pitHalf + layout.frontDistance + kBodySize.z / 2 +
           static_cast<float>(slot) * layout.spacing;
}

// Death points sit in the pit, one per member so the fallen do not pile into one spot, on its far
// half where the camera behind the player's team sees them.
Vec3 DeathPoint(const TeamLayout& layout, int slot) {
    // Sides alternate and the distance grows by 25 per slot: -40, 65, -90, 115, -140. The twelfth
    // slot, the most the tuning allows, reaches 315, still inside the stage's half width of 350.
    const float x = (slot % 2 == 0 ? -1.0f : 1.0f) * (40.0f + 25.0f * static_cast<float>(slot));
    return kDeathDepth + Vec3(x, 0, -layout.pitHalf * 0.4f);
}

void AddStrainEffects(TugWarPeople& people, GameObject* model) {
    static const MeshPtr sphere = MakeSphere(0.5f, 10, 6);
    static const MeshPtr disc = MakeCylinder(0.5f, 1, 16);
    people.waterDrop =
        MakeEffect("waterDrop", model, sphere, {0.4f, 0.7f, 1, 1}, {0.16f, 1.72f, 0.05f}, Vec3(0.06f));
    people.fireEffect =
        MakeEffect("fireEffect", model, sphere, {1, 0.4f, 0.05f, 1}, {0, 1.95f, 0}, {0.22f, 0.3f, 0.22f});
    people.angleEffect =
        MakeEffect("angleEffect", model, disc, {1, 0.85f, 0.2f, 1}, {0, 2.0f, 0}, {0.3f, 0.02f, 0.3f});
}

}  // namespace

// Builds every slot up front with all its grades, so adding or merging members later only changes
// what is shown. The tuning must give at least one slot, or the returned holder is null.
Transform* BuildPlayerTeam(TW_GameManager& teams, const TeamLayout& layout, int slots, int defaultSlots,
                           Tap_Slider_Logic& slider, const TugWarTuning& tuning) {
    Transform* lastHands = nullptr;
    for (int slot = 0; slot < slots; ++slot) {
        // The object's name doubles as the store key for the slot's grade: the merge writes the
        // new grade under it. Changing the prefix or the numbering would orphan grades already
        // saved.
        GameObject* member = MakeMemberBody(std::string(keys::TEAM_SLOT_PREFIX) + std::to_string(slot + 1),
                                            "Player", layout, SlotZ(layout, slot), 180);
        GameObject* model = nullptr;
        TugWarPeople* people = AddPeople(member, model, DeathPoint(layout, slot));
        // With defaultSlots = 1 only the front slot is marked.
        people->IS_Default = slot < defaultSlots;
        people->tap_Slider_LogicRef = &slider;
        people->startRedVal = tuning.startRedVal;
        people->endRedOffset = tuning.endRedOffset;
        people->_allPlayerMats = GradeMaterials();
        people->playerMat = GradeMaterials().front();
        for (int g = 0; g < kMemberGrades; ++g) {
            CharacterLook style;
            // The number depends on the slot and not on the grade, so a member keeps it through
            // every merge.
            style.number = kPlayerNumber + slot;
            GameObject* rig = BuildCharacter("Grade_" + std::to_string(g + 1), model->transform(), style);
            SuitRenderer(rig)->SetMaterial(GradeMaterials()[static_cast<size_t>(g)]);
            rig->SetActive(g == 0);
            // Rigs must be added in grade order. The length of this list is also the top grade:
            // the merge search skips a member whose playerID has reached it.
            people->childPlayers.push_back(rig);
            GameObject* goggles = AddGoggles(rig, g + 1);
            goggles->SetActive(g == 0);
            people->gogglesForPlayers.push_back(goggles);
        }
        AddStrainEffects(*people, model);
        // This list and playerListForRope get one entry per slot in the same order. The search for
        // the rope's end walks the latter from the back and relies on the rear slot being last.
        teams.playerParentList.push_back(member);
        lastHands = AddHands(member);
        teams.playerListForRope.push_back(lastHands->gameObject());
    }
    return lastHands;
}

// Mirrors the player's layout on the other side of the pit. Opponents get no slider, strain
// materials or strain effects.
Transform* BuildOpponentTeam(TW_GameManager& teams, const TeamLayout& layout, int count) {
    Transform* lastHands = nullptr;
    for (int i = 0; i < count; ++i) {
        GameObject* member =
            MakeMemberBody("Opponent_" + std::to_string(i + 1), "Bot", layout, -SlotZ(layout, i), 0);
        GameObject* model = nullptr;
        TugWarPeople* people = AddPeople(member, model, DeathPoint(layout, i));
        for (int look = 0; look < kOpponentLooks; ++look) {
            CharacterLook style;
            style.suit = style.trousers = TracksuitColor(look + 8);
            // The offset of 50 keeps the two teams' numbers apart: with at most 12 members each,
            // the player's side uses offsets 0 to 11 and this side 50 to 61.
            style.number = kPlayerNumber + 50 + i;
            GameObject* rig = BuildCharacter("Look_" + std::to_string(look + 1), model->transform(), style);
            people->childPlayers.push_back(rig);
            GameObject* goggles = AddGoggles(rig, look + 1);
            people->gogglesForPlayers.push_back(goggles);
        }
        teams.opponentParentList.push_back(member);
        lastHands = AddHands(member);
    }
    return lastHands;
}

}  // namespace ft
