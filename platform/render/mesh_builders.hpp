#pragma once
// Meshes made by code, centred on the origin, +Y up; every solid is closed with outward normals.
#include <vector>

#include "platform/render/mesh.hpp"

namespace ft {

// A box of the given size, flat faces, uvs 0..1 on each face.
MeshPtr MakeBox(Vec3 size = Vec3(1.0f));
// A UV sphere; segments around, rings from pole to pole (clamped to at least 3 and 2).
MeshPtr MakeSphere(float radius = 0.5f, int segments = 24, int rings = 16);
// A capsule along Y: total height includes both hemispherical caps (at least 2 * radius).
MeshPtr MakeCapsule(float radius = 0.5f, float height = 2.0f, int segments = 16, int capRings = 6);
// A cylinder along Y with flat caps.
MeshPtr MakeCylinder(float radius = 0.5f, float height = 1.0f, int segments = 24);
// A cylinder along Y whose radius changes from bottom to top (a cone when one radius is 0).
MeshPtr MakeTaperedCylinder(float bottomRadius = 0.5f, float topRadius = 0.25f, float height = 1.0f,
                            int segments = 24);
// A box of the given size whose edges and corners are rounded off by radius (at most half the smallest
// side): flat faces in the middle, one smooth-shaded band along each edge.
MeshPtr MakeRoundedBox(Vec3 size = Vec3(1.0f), float radius = 0.1f);
// A flat rectangle in XZ facing +Y, split into subdivisions x subdivisions quads.
MeshPtr MakePlane(Vec2 size = Vec2(1.0f), int subdivisions = 1);
// A flat disc in XZ facing +Y.
MeshPtr MakeDisc(float radius = 0.5f, int segments = 32);
// A simple polygon in XY (either winding, concave allowed) extruded along Z by depth, centred on z = 0;
// nullptr when the outline has fewer than 3 points or cannot be triangulated.
MeshPtr MakeExtrudedPolygon(const std::vector<Vec2>& outline, float depth);
// A simple polygon lying flat, its points (x, z) seen from above (x right, z forward), thickened along Y
// by thickness and centred on y = 0; nullptr when the outline cannot be triangulated.
MeshPtr MakeSlab(const std::vector<Vec2>& outlineXZ, float thickness);
// A tube of the given radius along a path of points, capped at both ends; nullptr under 2 distinct points.
MeshPtr MakeTube(const std::vector<Vec3>& path, float radius, int sides = 8);

}  // namespace ft
