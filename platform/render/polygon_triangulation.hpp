#pragma once
// Splits a simple polygon into triangles by ear clipping.
#include <cstdint>
#include <vector>

#include "platform/core/math.hpp"

namespace ft {

// Twice the signed area of the outline: positive when it runs counter-clockwise (x right, y up).
float SignedArea2(const std::vector<Vec2>& outline);
// The outline without repeated points and without points on a straight stretch between neighbours.
std::vector<Vec2> SimplifyOutline(const std::vector<Vec2>& outline);
// True when two edges that are not neighbours touch or cross.
bool SelfIntersects(const std::vector<Vec2>& outline);
// Triangles (indices into outline, counter-clockwise) covering a simple polygon of either winding;
// repeated and collinear points are allowed. False when the outline is degenerate or self-crossing.
bool TriangulatePolygon(const std::vector<Vec2>& outline, std::vector<uint32_t>& triangles);

}  // namespace ft
