/*
 * Builds two alternative surroundings out of plain boxes, collected into one mesh per material,
 * with heights measured from floorY and the pit at the origin. Both sets are created in full and
 * handed to one EnvironmentManager. Set 0 is the stands and set 1 the pillars in the tuning, the
 * object list and the sky list alike, so the three orders must stay in step.
 */
#include "tugofwar/tug_war_scenery.hpp"

#include <cmath>

#include "dressing/environment_manager.hpp"
#include "dressing/scenery_mesh.hpp"
#include "dressing/scenery_textures.hpp"
#include "platform/core/world.hpp"
#include "platform/render/material.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "tugofwar/tug_war_scenery_tuning.hpp"

namespace ft {
namespace {

constexpr float kGroundSize = 12000;
constexpr float kGroundTile = 300;
constexpr float kClearance = 250;  // from the stage's side to the dressing
constexpr float kStageHalfWidth = 350;
constexpr float kReach = 1700;     // along the stage, both ways from the pit
constexpr float kNearReach = 700;  // toward the camera: nearer pillars would stand in its view
constexpr float kPillarHeight = 600;
constexpr float kPillarWidth = 60;
constexpr float kLampSize = 70;

void Show(const char* name, Transform* set, SceneryMesh& mesh, MaterialPtr material) {
    AddMeshRenderer(NewObject(name, set), mesh.Finish(name), std::move(material));
}

// Just under the pit's floor, so the two never fight over the same depth.
void BuildGround(Transform* set, const TugWarSetLook& look, float floorY) {
    SceneryMesh ground(kGroundTile);
    // Boxes are given by centre and size, so a slab 10 high centred 7 below the floor has its top
    // 2 below it.
    ground.AddBox({0, floorY - 7, 0}, {kGroundSize, 10, kGroundSize});
    Show("Ground", set, ground, PatternedMaterial(SpeckleTexture(look.ground, 0.3f), "Ground"));
}

// Tiers along both sides and across the far end behind the opponents, each riser one row of seats.
void BuildStands(Transform* set, const TugWarSceneryTuning& t, float floorY) {
    if (t.standTiers == 0) return;
    const float step = t.standStep, inner = kStageHalfWidth + kClearance;
    // One step more than the tiers need, so that even the top tier is two steps deep. Every tier
    // reaches back to the same outer edge: with 6 tiers of 120, the first runs from 600 to 1440
    // and the last from 1200 to 1440.
    const float depth = step * t.standTiers + step;
    SceneryMesh stands(step);
    for (int tier = 0; tier < t.standTiers; ++tier) {
        const float x0 = inner + step * tier, y = floorY + step * tier + step / 2;
        const float width = inner + depth - x0;
        for (float side : {-1.0f, 1.0f})
            stands.AddBox({side * (x0 + width / 2), y, 0}, {width, step, 2 * kReach});
        // Spans the full outer width of both side stands, which closes the two far corners.
        stands.AddBox({0, y, -kReach - step * tier - width / 2}, {2 * (inner + depth), step, width});
    }
    const MaterialPtr crowd = PatternedMaterial(CrowdTexture(t.sets[0].dressing, t.sets[0].accent), "Stands");
    crowd->mainTextureScale = {0.5f, 1};
    // Shifts the crowd pattern by the part of a row that floorY lies off a multiple of the step,
    // so that rows of seats line up with the risers. A floor at -300 with steps of 120 gives -2.5,
    // hence an offset of 0.5.
    crowd->mainTextureOffset = {0, -std::fmod(floorY / step, 1.0f)};
    Show("Stands", set, stands, crowd);
}

// Pillars along both sides, each with a lamp on top.
void BuildPillars(Transform* set, const TugWarSceneryTuning& t, float floorY) {
    const TugWarSetLook& look = t.sets[1];
    SceneryMesh pillars(kPillarHeight / 4), lamps(kLampSize);
    const float x = kStageHalfWidth + kClearance;
    // The spacing must be above zero or this loop would not end. At 400 it runs from -1700 to 700
    // inclusive, which is 7 pillars a side.
    for (float z = -kReach; z <= kNearReach; z += t.pillarSpacing)
        for (float side : {-1.0f, 1.0f}) {
            pillars.AddBox({side * x, floorY + kPillarHeight / 2, z},
                           {kPillarWidth, kPillarHeight, kPillarWidth});
            lamps.AddBox({side * x, floorY + kPillarHeight + kLampSize / 2, z}, Vec3(kLampSize));
        }
    Show("Pillars", set, pillars, PatternedMaterial(TileTexture(look.dressing, look.ground), "Pillars"));
    MaterialPtr glow = MakeMaterial(look.accent, "Lamps");
    glow->unlit = true;
    Show("Lamps", set, lamps, glow);
}

SkyMaterialPtr Sky(const TugWarSetLook& look, const char* name) {
    return MakeSky(look.skyTop, look.skyHorizon, look.ground, name);
}

}  // namespace

void BuildTugWarScenery(const TugWarSceneryTuning& look, float floorY) {
    GameObject* stands = NewObject("Environment_Stands");
    BuildGround(stands->transform(), look.sets[0], floorY);
    BuildStands(stands->transform(), look, floorY);
    GameObject* pillars = NewObject("Environment_Pillars");
    // Each set needs ground of its own, in its own colour, because the other set's is hidden along
    // with it.
    BuildGround(pillars->transform(), look.sets[1], floorY);
    BuildPillars(pillars->transform(), look, floorY);
    auto* manager = NewObject("EnvironmentManager")->AddComponent<EnvironmentManager>();
    manager->environmentObjects = {stands, pillars};
    manager->environmentSkybox = {Sky(look.sets[0], "Stands"), Sky(look.sets[1], "Pillars")};
}

}  // namespace ft
