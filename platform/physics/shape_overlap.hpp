#pragma once
// Exact overlap of a capsule or a sphere with a box, in the box's own space (centred, axis-aligned):
// what a trigger pair of such shapes needs instead of a contact manifold. Touching counts as overlap.
#include "platform/core/math.hpp"

namespace ft::physics_detail {

// The capsule is the segment a-b swept by radius; a sphere is a segment of one point.
bool CapsuleOverlapsBox(Vec3 a, Vec3 b, float radius, Vec3 halfExtents);
// The least squared distance from the segment a-b to the box; 0 when it reaches inside.
float SegmentBoxDistance2(Vec3 a, Vec3 b, Vec3 halfExtents);

}  // namespace ft::physics_detail
