#include "glassbridge/glass_bridge_drop.hpp"

#include "dressing/scenery_mesh.hpp"
#include "dressing/scenery_textures.hpp"
#include "glassbridge/bridge_scenery_tuning.hpp"
#include "glassbridge/glass_bridge_layout.hpp"
#include "platform/core/world.hpp"
#include "platform/render/material.hpp"
#include "platform/render/mesh_renderer.hpp"

namespace ft {
namespace {

using namespace glass_bridge_layout;

constexpr float kMargin = 30.0f;      // how far the drop reaches past both ends of the bridge
constexpr float kWallRise = 4.0f;     // the walls' tops, above the glass
constexpr int kPillarEvery = 3;       // rows between pairs of pillars
constexpr float kPillarTop = -0.25f;  // under the rails, clear of the glass

void Show(const char* name, SceneryMesh& mesh, MaterialPtr material) {
    AddMeshRenderer(NewObject(name), mesh.Finish(name), std::move(material));
}

// A column from under the steel down to the floor of the drop.
void AddPillar(SceneryMesh& steel, float x, float z, float depth) {
    steel.AddBox({x, (kPillarTop - depth) / 2, z}, {0.3f, depth + kPillarTop, 0.3f});
}

// Rails along both sides, a beam under every gap between rows, and pillars down into the dark under
// the rows and the corners of both platforms.
void BuildSteel(float finishZ, float depth) {
    SceneryMesh steel(1.0f);
    const float railX = kPanelCentreX + kPanelWidth / 2 + 0.1f;
    const float length = finishZ - kStartFrontZ;
    for (float side : {-1.0f, 1.0f})
        steel.AddBox({side * railX, -0.15f, kStartFrontZ + length / 2}, {0.12f, 0.2f, length});
    for (int row = 0; RowZ(row) < finishZ; ++row) {
        const float gapZ = RowZ(row) + kPanelLength / 2 + (RowZ(row + 1) - RowZ(row) - kPanelLength) / 2;
        if (gapZ < finishZ) steel.AddBox({0, -0.3f, gapZ}, {2 * railX + 0.2f, 0.16f, 0.16f});
    }
    for (int row = 0; RowZ(row) < finishZ; row += kPillarEvery)
        for (float side : {-1.0f, 1.0f}) AddPillar(steel, side * railX, RowZ(row), depth);
    const float cornerX = kPlatformWidth / 2 - 0.4f;
    for (float z : {kStartBackZ + 0.4f, kStartFrontZ - 0.4f, finishZ + 0.4f, finishZ + kFinishLength - 0.4f})
        for (float side : {-1.0f, 1.0f}) AddPillar(steel, side * cornerX, z, depth);
    Show("BridgeSteel", steel, MakeMaterial({0.25f, 0.27f, 0.3f, 1}, "Steel"));
}

void BuildChasm(const BridgeSceneryTuning& look, float z0, float z1) {
    const float depth = look.dropDepth, half = look.chasmWidth / 2;
    const float height = depth + kWallRise;
    SceneryMesh rock(4.0f);
    for (float side : {-1.0f, 1.0f})
        rock.AddBox({side * (half + 1), kWallRise - height / 2, (z0 + z1) / 2}, {2, height, z1 - z0});
    rock.AddBox({0, -depth - 0.5f, (z0 + z1) / 2}, {2 * half + 4, 1, z1 - z0});
    rock.AddBox({0, kWallRise - height / 2, z1 + 1}, {2 * half + 4, height, 2});
    Show("Chasm", rock, PatternedMaterial(SpeckleTexture(look.wall, 0.6f), "Chasm"));
}

// Lamps in rows along the floor and up the walls: they shrink with the distance and read as depth.
void BuildLamps(const BridgeSceneryTuning& look, float z0, float z1) {
    const float depth = look.dropDepth, half = look.chasmWidth / 2;
    SceneryMesh lamps(1.0f);
    for (float z = z0 + look.lampSpacing / 2; z < z1; z += look.lampSpacing) {
        for (float x : {-half * 0.5f, 0.0f, half * 0.5f})
            lamps.AddBox({x, -depth + 0.05f, z}, {0.5f, 0.1f, 0.5f});
        for (float side : {-1.0f, 1.0f})
            for (float y = -depth * 0.75f; y < 0; y += depth / 4)
                lamps.AddBox({side * (half - 0.05f), y, z}, {0.1f, 0.35f, 0.35f});
    }
    MaterialPtr glow = MakeMaterial(look.lamp, "Lamps");
    glow->unlit = true;
    Show("Lamps", lamps, glow);
}

}  // namespace

void BuildDrop(const BridgeSceneryTuning& look, float endZ) {
    BuildSteel(endZ - kFinishLength, look.dropDepth);
    const float z0 = kStartBackZ - kMargin, z1 = endZ + kMargin;
    BuildChasm(look, z0, z1);
    BuildLamps(look, z0, z1);
}

}  // namespace ft
