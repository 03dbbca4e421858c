/*
 * Builds still scenery in one pass from the tuned colours and the tin's radius. Heights are worked
 * out from the top down: the cookie's centre fixes the tin's floor, the cloth lies directly below
 * that, and the table top and legs fill the rest down to y = 0. Each part becomes its own object
 * with a mesh and a patterned material, and no state is kept between calls.
 */
#include "cookie/cookie_hall.hpp"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "cookie/cookie_layout.hpp"
#include "cookie/cookie_tuning.hpp"
#include "dressing/scenery_mesh.hpp"
#include "dressing/scenery_textures.hpp"
#include "platform/core/world.hpp"
#include "platform/render/material.hpp"
#include "platform/render/mesh_builders.hpp"
#include "platform/render/mesh_renderer.hpp"

namespace ft {
namespace {

using namespace cookie_layout;

constexpr float kFloorSize = 14.0f;
constexpr float kFloorTile = 1.4f;
constexpr float kTopThickness = 0.08f;
constexpr float kClothThickness = 0.01f;
constexpr float kClothCheck = 0.8f;  // one repeat of the cloth's checks

void BuildFloor(const CookieScenery& look) {
    GameObject* floor = NewObject("Floor");
    // Half the box's 0.1 thickness is sunk, so the walking surface is exactly y = 0, where the
    // table legs end.
    floor->transform()->localPosition = {0, -0.05f, -1};
    const MaterialPtr tiles = PatternedMaterial(TileTexture(look.floor, look.grout), "Floor");
    // 14 / 1.4 gives 10 repeats a side; a repeat holds two tiles each way, so a tile measures 0.7
    // units.
    tiles->mainTextureScale = Vec2(kFloorSize / kFloorTile);
    AddMeshRenderer(floor, MakeBox({kFloorSize, 0.1f, kFloorSize}), tiles);
}

Mat4 At(Vec3 position) {
    return glm::translate(Mat4(1.0f), position);
}

// A round top on four legs, its surface just under the tin's floor.
void BuildTable(const CookieScenery& look, float radius, float top) {
    SceneryMesh wood(0.8f);
    wood.Add(*MakeCylinder(radius, kTopThickness, 40), At({0, top - kTopThickness / 2, 0}));
    const float legHeight = top - kTopThickness;
    for (int i = 0; i < 4; ++i) {
        // The half step turns the legs to 45, 135, 225 and 315 degrees.
        const float a = glm::half_pi<float>() * (static_cast<float>(i) + 0.5f);
        const float reach = radius * 0.7f;
        wood.AddBox({reach * std::cos(a), legHeight / 2, reach * std::sin(a)}, {0.14f, legHeight, 0.14f});
    }
    AddMeshRenderer(NewObject("Table"), wood.Finish("Table"),
                    PatternedMaterial(PlankTexture(look.table), "Table"));
}

void BuildCloth(const CookieScenery& look, float tinRadius, float top) {
    GameObject* cloth = NewObject("Cloth");
    cloth->transform()->localPosition = {0, top + kClothThickness / 2, 0};
    cloth->transform()->SetLocalEulerAngles({0, 45, 0});
    const float side = tinRadius * 2.3f;
    const MaterialPtr woven = PatternedMaterial(GinghamTexture(look.cloth), "Cloth");
    woven->mainTextureScale = Vec2(side / kClothCheck);
    AddMeshRenderer(cloth, MakeBox({side, kClothThickness, side}), woven);
}

}  // namespace

void BuildCookieHall(const CookieScenery& look, float tinRadius) {
    const float tinFloor = kCookieCentre.y - kTinDrop - kTinHeight / 2;
    BuildFloor(look);
    // The 0.3 keeps a rim of table visible round a large tin: a tin radius of 3 gives 3.3 even
    // when the tuned radius is 2.6.
    const float radius = std::max(look.tableRadius, tinRadius + 0.3f);
    // With the present layout the tin's floor is 0.8 - 0.45 - 0.03 = 0.32, so the table top lies
    // at 0.31 and the cloth fills the gap.
    BuildTable(look, radius, tinFloor - kClothThickness);
    BuildCloth(look, tinRadius, tinFloor - kClothThickness);
}

}  // namespace ft
