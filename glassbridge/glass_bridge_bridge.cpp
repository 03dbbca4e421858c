/*
 * Builds the crossing along +z, driven by BuildBridge: the start slab, the rows of two panels, the
 * finish slab, then the finish and death volumes, the drop and the timer board. BuildRows has to
 * run before anything at the finish is placed, because it hands back the z where the finish
 * platform begins. Inside it a row's panels come before the jump volume that leads to them, since
 * the volume needs their landing points. Panels share meshes and materials, while colliders, hints
 * and glass components belong to one panel each.
 */
#include "glassbridge/glass_bridge_bridge.hpp"

#include <string>

#include "dressing/scenery_mesh.hpp"
#include "dressing/scenery_textures.hpp"
#include "glassbridge/ai_jump_trigger.hpp"
#include "glassbridge/break_glass.hpp"
#include "glassbridge/glass_bridge_drop.hpp"
#include "glassbridge/glass_bridge_layout.hpp"
#include "glassbridge/glass_bridge_tuning.hpp"
#include "glassbridge/glass_game_manager.hpp"
#include "glassbridge/glass_random_set.hpp"
#include "glassbridge/platform.hpp"
#include "glassbridge/shatter_templates.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/audio/sound_synth.hpp"
#include "platform/core/world.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/render/mesh_builders.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/text_mesh.hpp"
#include "shell/palette.hpp"

namespace ft {
namespace {

using namespace glass_bridge_layout;

constexpr Vec3 kPanelSize{kPanelWidth, kPanelThickness, kPanelLength};
constexpr float kVolumeHeight = 2.0f;
constexpr float kPlatformTile = 1.6f;  // one repeat of the platforms' slabs

// SharedLooks fills these by position, so a new or reordered member must be matched there.
struct Looks {
    MaterialPtr shard, hint, outline;
};

MaterialPtr Transparent(Color color, bool unlit = false) {
    MaterialPtr m = MakeMaterial(color);
    m->transparent = true;
    m->unlit = unlit;
    return m;
}

MaterialPtr Glowing(Color color) {
    MaterialPtr m = MakeMaterial(color);
    m->unlit = true;
    return m;
}

// Built on the first call; later calls, and later builds of the scene, get the same materials.
const Looks& SharedLooks() {
    static const Looks looks{Transparent({0.7f, 0.92f, 1.0f, 0.6f}),
                             Transparent({palette::kGo.r, palette::kGo.g, palette::kGo.b, 0.75f}, true),
                             Glowing(palette::kCue)};
    return looks;
}

// The hint's sheet, and a rim round its edges as a second part: the rim in a bright colour of its own
// makes the hint read without its colour, and it blinks with the sheet.
MeshPtr HintMesh() {
    constexpr float kRadius = 0.06f;
    // Inset by the tube's radius so that the rim ends flush with the panel: x = 0.95 - 0.06 = 0.89
    // and z = 1.3 - 0.06 = 1.24. The path returns to its first point to close the loop.
    const float x = kPanelWidth / 2 - kRadius, z = kPanelLength / 2 - kRadius;
    auto mesh = std::make_shared<Mesh>(*MakeBox({kPanelWidth, 0.02f, kPanelLength}));
    mesh->Append(
        *MakeTube({{-x, kRadius, -z}, {x, kRadius, -z}, {x, kRadius, z}, {-x, kRadius, z}, {-x, kRadius, -z}},
                  kRadius));
    return mesh;
}

// A trigger reports overlaps without blocking, so jumpers pass through it. The position is
// relative to the parent, or to the world when the parent is null.
GameObject* Volume(const char* name, const char* tag, Transform* parent, Vec3 position, Vec3 size) {
    GameObject* o = NewObject(name, parent);
    o->tag = tag;
    o->transform()->localPosition = position;
    auto* box = o->AddComponent<BoxCollider>();
    box->size = size;
    box->isTrigger = true;
    return o;
}

// A solid slab whose top is at y = 0, from z0 to z1.
GameObject* Ground(const char* name, float z0, float z1, const MaterialPtr& look) {
    GameObject* o = NewObject(name);
    o->tag = "Platform";
    const Vec3 size{kPlatformWidth, kPlatformThickness, z1 - z0};
    // Half the thickness down puts the top level with the glass. The start platform runs from -7
    // to 0.6, so it is 7.6 long with its centre at z = -3.2.
    o->transform()->localPosition = {0, -kPlatformThickness / 2, (z0 + z1) / 2};
    AddMeshRenderer(o, SceneryMesh::TiledBox(size, kPlatformTile, name), look);
    auto* box = o->AddComponent<BoxCollider>();
    box->size = size;
    box->friction = kGroundFriction;
    o->AddComponent<Platform>()->type = PlatformType::Sturdy;
    return o;
}

GameObject* LandingPoint(const char* name, Transform* parent, Vec3 position) {
    GameObject* o = NewObject(name, parent);
    o->transform()->localPosition = position;
    return o;
}

// The returned function builds the object only when called, and playOnAwake then starts the clip
// without a further call.
Prefab BreakSoundPrefab() {
    return [] {
        GameObject* o = NewObject("BreakSound");
        auto* source = o->AddComponent<AudioSource>();
        source->clip = Sounds::Get(SoundId::Shatter);
        source->playOnAwake = true;
        return o;
    };
}

// Each face of a panel shows the whole glass pattern, its bright edges round the face.
MaterialPtr GlassLook(Color tint) {
    MaterialPtr m = PatternedMaterial(GlassTexture(tint), "Glass");
    m->transparent = true;
    return m;
}

GameObject* BuildPanel(const std::string& name, Transform* row, float x, const MaterialPtr& glassLook) {
    const Looks& looks = SharedLooks();
    GameObject* panel = NewObject(name, row);
    panel->tag = "Platform";
    // The top of the glass comes to y = 0, but the heights of the children below count from the
    // panel's centre.
    panel->transform()->localPosition = {x, -kPanelThickness / 2, 0};
    // One mesh for every panel: the sheets of glass then draw in a few runs instead of one call each.
    static const MeshPtr sheet = MakeBox(kPanelSize);
    AddMeshRenderer(panel, sheet, glassLook);
    auto* box = panel->AddComponent<BoxCollider>();
    box->size = kPanelSize;
    box->friction = kGroundFriction;
    panel->AddComponent<Platform>();
    GameObject* hint = NewObject("BlinkGlass", panel->transform());
    // The centre lies 0.072 up and the sheet is 0.02 thick, so its underside clears the glass by
    // 0.002 and the two faces do not flicker through each other.
    hint->transform()->localPosition = {0, kPanelThickness / 2 + 0.012f, 0};
    static const MeshPtr hintMesh = HintMesh();
    // The second material belongs to the mesh's second part, the rim, so this order must follow
    // the one in HintMesh.
    AddMeshRenderer(hint, hintMesh, looks.hint)->materials.push_back(looks.outline);
    hint->SetActive(false);
    auto* glass = panel->AddComponent<BreakGlass>();
    glass->BrokenGlassGO = ShatterTemplates(kPanelSize);
    glass->SoundEmitter = BreakSoundPrefab();
    glass->ShardMaterial = looks.shard;
    // Only the row's choice decides: a landing of either jumper breaks a fragile panel, never a sturdy one.
    glass->BreakByVelocity = false;
    glass->BreakImpulse = 1.0f;
    glass->BlinkGlass = hint;
    // Covers the middle 1.56 of the panel's 2.6 length, leaving 0.52 at either end outside the
    // zone.
    Volume("TriggerZone", "TriggerZone", panel->transform(), {0, kVolumeHeight / 2, 0},
           {kPanelWidth, kVolumeHeight, kPanelLength * 0.6f});
    // Point finds this child by name, so the two strings must agree. Its world height is 0.02, the
    // same as the finish points.
    LandingPoint("LandingPoint", panel->transform(), {0, kPanelThickness / 2 + 0.02f, 0});
    return panel;
}

// The volume at the far end of a row (or of the start platform) where a bot jumps to the next row.
void JumpVolume(int index, float z, GameObject* left, GameObject* right) {
    GameObject* o =
        Volume(("AI_Jump_Trigger_" + std::to_string(index)).c_str(), "Untagged", nullptr,
               {0, kVolumeHeight / 2, z}, {2 * (kPanelCentreX + kPanelWidth / 2), kVolumeHeight, 0.4f});
    auto* jump = o->AddComponent<AI_Jump_Trigger>();
    jump->Target1 = left;
    jump->Target2 = right;
}

// The panel must come from BuildPanel, which gives it this child; the result of Find is used
// directly.
GameObject* Point(GameObject* panel) {
    return panel->transform()->Find("LandingPoint")->gameObject();
}

void BuildRows(const GlassBridgeTuning& tuning, float& lastFrontZ) {
    const MaterialPtr glassLook = GlassLook(tuning.scenery.glass);
    // The volume that sends bots to row i stands on whatever comes before that row. The first is
    // at 0.6 - 0.3 = 0.3, on the start platform. Row 0 has its centre at 2.78, so the next is at
    // 2.78 + 1.3 - 0.25 = 3.83 and covers 3.63 to 4.03, just short of the panel's edge at 4.08.
    float jumpZ = kStartFrontZ - 0.3f;
    for (int i = 0; i < tuning.rows; ++i) {
        const float z = RowZ(i);
        GameObject* rowObject = NewObject("Row_" + std::to_string(i + 1));
        rowObject->transform()->localPosition = {0, 0, z};
        auto* row = rowObject->AddComponent<Glass_Random_Set>();
        GameObject* left = BuildPanel("Glass_L", rowObject->transform(), -kPanelCentreX, glassLook);
        GameObject* right = BuildPanel("Glass_R", rowObject->transform(), kPanelCentreX, glassLook);
        // Left goes first: the fragile table holds indexes into this list.
        row->Glass_Obj = {left, right};
        row->LVL_Wise_Glass = tuning.FragileTable(i);
        JumpVolume(i, jumpZ, Point(left), Point(right));
        // Moved on only after the volume is made, since this z belongs to the next row's volume,
        // or to the finish's after the last row.
        jumpZ = z + kPanelLength / 2 - 0.25f;
    }
    // The finish begins where the near edge of one more row would be, so the last jump keeps the
    // same spacing. With a single row, RowZ(1) is about 6.60 and the finish starts at about 5.30.
    lastFrontZ = RowZ(tuning.rows) - kPanelLength / 2;
    GameObject* finishPoints = NewObject("FinishPoints");
    JumpVolume(
        tuning.rows, jumpZ,
        LandingPoint("FinishPoint_L", finishPoints->transform(), {-kPanelCentreX, 0.02f, lastFrontZ + 3}),
        LandingPoint("FinishPoint_R", finishPoints->transform(), {kPanelCentreX, 0.02f, lastFrontZ + 3}));
}

void BuildTimerBoard(Glass_GameManager& manager, float finishZ) {
    GameObject* board = NewObject("Envi_Timer_TXT");
    board->transform()->localPosition = {0, 4.5f, finishZ + kFinishLength};
    auto* timer = board->AddComponent<TextMesh>();
    timer->characterSize = 1.4f;
    timer->color = palette::kStop;
    timer->bold = true;
    // WriteTimeText reaches the board through this field.
    manager.Envi_Timer_TXT = timer;
}

}  // namespace

void BuildBridge(Glass_GameManager& manager, const GlassBridgeTuning& tuning) {
    const BridgeSceneryTuning& scenery = tuning.scenery;
    const MaterialPtr slabs = PatternedMaterial(TileTexture(scenery.platform, scenery.grout), "Platform");
    Ground("StartPlatform", kStartBackZ, kStartFrontZ, slabs);
    float finishZ = 0;
    BuildRows(tuning, finishZ);
    Ground("FinishPlatform", finishZ, finishZ + kFinishLength, slabs);
    // The zone runs from 1.2 past the platform's front edge to its back edge: centre at finishZ +
    // 5.6, length 8.8.
    Volume("FinishTrigger", "FinishTrigger", nullptr, {0, 1.5f, finishZ + 0.6f + kFinishLength / 2},
           {kPlatformWidth, 3.0f, kFinishLength - 1.2f});
    const float middle = (kStartBackZ + finishZ + kFinishLength) / 2;
    // Centred on the whole bridge and 10 longer at each end, so that a jumper who leaves by a side
    // or an end still falls into it. It covers y from -11 to -7.
    Volume("DeathTrigger", "DeathTrigger", nullptr, {0, kDeathY, middle},
           {40, 4, finishZ + kFinishLength - kStartBackZ + 20});
    BuildDrop(scenery, finishZ + kFinishLength);
    BuildTimerBoard(manager, finishZ);
}

}  // namespace ft
