#pragma once
// How a cookie is cut: the outline of its shape, and the pieces in the cookie's plane (x right, y away
// from the player). Carve pieces are ring sectors between the rim and the shape, in bands; shape
// pieces are wedges of the shape from its centre. Every shape is star-shaped about the centre.
#include <string_view>
#include <vector>

#include "platform/core/math.hpp"

namespace ft {

enum class CookieShape { Circle, Triangle, Star, Square };
inline constexpr CookieShape kCookieShapes[] = {CookieShape::Circle, CookieShape::Triangle, CookieShape::Star,
                                                CookieShape::Square};

struct CookieCutSettings {
    float radius = 1.5f;     // of the cookie's rim
    float shapeSize = 0.8f;  // of the shape: the distance from the centre to its farthest point
    int carveSectors = 20;   // around the cookie
    int carveBands = 2;      // from the shape out to the rim
    int shapePieces = 8;
    float stepDegrees = 4;  // curves are sampled at least this finely
};

struct PieceOutline {
    std::vector<Vec2> points;     // counter-clockwise
    std::vector<Vec2> shapeEdge;  // the stretch of the shape's outline that bounds the piece, if any
};

struct CookieCut {
    std::vector<PieceOutline> carve;
    std::vector<PieceOutline> shape;
};

std::string_view ShapeName(CookieShape shape);
// The shape's outline, counter-clockwise around the centre.
std::vector<Vec2> ShapeOutline(CookieShape shape, float size);
// Distance from the centre to a star-shaped outline in the direction of the angle (radians).
float OutlineRadiusAt(const std::vector<Vec2>& outline, float angle);
// The settings are clamped to a cut that can be built: at least 3 sectors, 1 band, 2 shape pieces,
// and a shape inside the rim.
CookieCut CutCookie(CookieShape shape, CookieCutSettings settings);

}  // namespace ft
