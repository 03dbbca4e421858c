/*
 * Cuts the cookie in polar terms: each border point is an angle and a distance from the centre.
 * CutCookie clamps the settings, builds the shape's outline, splits the full turn into equal
 * sectors and samples each sector's angles; OutlineRadiusAt then gives the shape's edge at each
 * angle. Carve pieces fill the space from that edge to the rim, and shape pieces the space from
 * the centre to it. The bands of a sector share one list of angles, so their common borders match
 * point for point.
 */
#include "cookie/cookie_cut.hpp"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

namespace ft {
namespace {

constexpr float kTwoPi = glm::two_pi<float>();
// The first cut points straight away from the player, so the shapes sit symmetric in their pieces.
constexpr float kFirstCut = glm::half_pi<float>();

Vec2 Direction(float angle) {
    return {std::cos(angle), std::sin(angle)};
}

// An innerScale below 1 makes a star: the points double and every second one is pulled in. Five
// corners at 0.45 give ten points 36 degrees apart, at size and 0.45 * size in turn.
std::vector<Vec2> RegularOutline(int corners, float size, float innerScale) {
    const bool star = innerScale < 1.0f;
    const int points = star ? corners * 2 : corners;
    std::vector<Vec2> outline;
    for (int i = 0; i < points; ++i) {
        const float r = star && i % 2 == 1 ? size * innerScale : size;
        outline.push_back(r *
                          Direction(kFirstCut + kTwoPi * static_cast<float>(i) / static_cast<float>(points)));
    }
    return outline;
}

// The angle of p brought into [from, from + 2 pi).
float AngleFrom(Vec2 p, float from) {
    // atan2 answers within half a turn either side of zero, while sectors run from 90 to 450
    // degrees. The triangle's third corner comes out as -30 and, with from at 90, is raised to
    // 330.
    float a = std::atan2(p.y, p.x);
    while (a < from) a += kTwoPi;
    while (a >= from + kTwoPi) a -= kTwoPi;
    return a;
}

// Angles from a to b: both ends, regular steps, and the outline's corners in between (so that
// straight edges stay straight and corners stay sharp).
std::vector<float> SampleAngles(const std::vector<Vec2>& outline, float a, float b, float step) {
    std::vector<float> angles{a, b};
    // Rounding up keeps each step no longer than asked: an 18 degree sector at 4 degrees gives
    // ceil(4.5) = 5 steps of 3.6 degrees.
    const int steps = static_cast<int>(std::ceil((b - a) / step));
    for (int i = 1; i < steps; ++i)
        angles.push_back(a + (b - a) * static_cast<float>(i) / static_cast<float>(steps));
    for (Vec2 corner : outline) {
        const float c = AngleFrom(corner, a);
        // A corner that falls on a cut is already there as an end; the margin keeps rounding from
        // adding it twice.
        if (c > a + 1e-4f && c < b - 1e-4f) angles.push_back(c);
    }
    std::sort(angles.begin(), angles.end());
    // A corner may also fall on a regular step. Sorting comes first because unique compares
    // neighbours only; a doubled angle would give the piece an edge of almost no length.
    angles.erase(std::unique(angles.begin(), angles.end(), [](float x, float y) { return y - x < 1e-5f; }),
                 angles.end());
    return angles;
}

// The point at a fraction of the way from the shape out to the rim.
Vec2 BandPoint(const std::vector<Vec2>& outline, float rim, float angle, float fraction) {
    // Fraction 0 is on the shape and 1 on the rim. With the edge at 0.8 and the rim at 1.5, a
    // fraction of 0.5 gives 0.8 + 0.7 * 0.5 = 1.15.
    const float inner = OutlineRadiusAt(outline, angle);
    return (inner + (rim - inner) * fraction) * Direction(angle);
}

PieceOutline CarvePiece(const std::vector<Vec2>& outline, float rim, const std::vector<float>& angles,
                        float f0, float f1) {
    PieceOutline piece;
    // Out along the far edge with rising angles, then back along the near edge with falling ones:
    // this closes the ring sector counter-clockwise without crossing itself.
    for (float a : angles) piece.points.push_back(BandPoint(outline, rim, a, f1));
    for (auto a = angles.rbegin(); a != angles.rend(); ++a)
        piece.points.push_back(BandPoint(outline, rim, *a, f0));
    // Only the innermost band touches the shape. Its f0 is 0 divided by the band count, which is
    // exactly 0, so the equality test holds.
    if (f0 == 0.0f)
        for (float a : angles) piece.shapeEdge.push_back(BandPoint(outline, rim, a, 0));
    return piece;
}

PieceOutline ShapePiece(const std::vector<Vec2>& outline, const std::vector<float>& angles) {
    PieceOutline piece;
    piece.points.push_back({0, 0});
    for (float a : angles) {
        piece.points.push_back(OutlineRadiusAt(outline, a) * Direction(a));
        piece.shapeEdge.push_back(piece.points.back());
    }
    return piece;
}

CookieCutSettings Clamped(CookieCutSettings s) {
    s.radius = std::max(s.radius, 0.1f);
    // The radius is settled first because these limits come from it. At a radius of 1.5 the size
    // stays within 0.075 and 1.35, which leaves a ring to carve.
    s.shapeSize = std::clamp(s.shapeSize, 0.05f * s.radius, 0.9f * s.radius);
    s.carveSectors = std::max(s.carveSectors, 3);
    s.carveBands = std::max(s.carveBands, 1);
    s.shapePieces = std::max(s.shapePieces, 2);
    // The step is a divisor in SampleAngles, so it must stay above zero.
    s.stepDegrees = std::clamp(s.stepDegrees, 0.5f, 30.0f);
    return s;
}

}  // namespace

std::string_view ShapeName(CookieShape shape) {
    switch (shape) {
        case CookieShape::Circle:
            return "Circle";
        case CookieShape::Triangle:
            return "Triangle";
        case CookieShape::Star:
            return "Star";
        case CookieShape::Square:
            return "Square";
    }
    return "Shape";
}

std::vector<Vec2> ShapeOutline(CookieShape shape, float size) {
    switch (shape) {
        case CookieShape::Circle:
            return RegularOutline(72, size * 0.85f, 1.0f);
        case CookieShape::Triangle:
            return RegularOutline(3, size, 1.0f);
        case CookieShape::Star:
            return RegularOutline(5, size, 0.45f);
        case CookieShape::Square: {
            // The four corners start at 90 degrees; the loop turns them by 45, taking (0, s) to
            // (-s, s) / sqrt(2).
            std::vector<Vec2> square = RegularOutline(4, size * 0.95f, 1.0f);
            // Corners at 45 degrees: sides square to the screen.
            for (Vec2& p : square) p = Vec2(p.x - p.y, p.x + p.y) * glm::one_over_root_two<float>();
            return square;
        }
    }
    return {};
}

// Solves t * d = a + u * e for each edge and keeps the nearest hit. For the edge (1, -1) to (1, 1)
// at angle 0, denom is 2, t is 1 and u is 0.5, so the distance is 1. An outline that the ray does
// not meet, such as an empty one, gives 0.
float OutlineRadiusAt(const std::vector<Vec2>& outline, float angle) {
    const Vec2 d = Direction(angle);
    float best = 0;
    for (size_t i = 0; i < outline.size(); ++i) {
        const Vec2 a = outline[i], b = outline[(i + 1) % outline.size()];
        const Vec2 e = b - a;
        const float denom = d.x * e.y - d.y * e.x;  // cross(d, e)
        if (std::abs(denom) < 1e-9f) continue;
        const float t = (a.x * e.y - a.y * e.x) / denom;  // along the ray
        const float u = (a.x * d.y - a.y * d.x) / denom;  // along the edge
        // A positive t drops the edges behind the centre. The slack on u keeps a ray through a
        // corner from slipping between the two edges that meet there.
        if (t > 0 && u >= -1e-5f && u <= 1 + 1e-5f && (best == 0 || t < best)) best = t;
    }
    return best;
}

CookieCut CutCookie(CookieShape shape, CookieCutSettings settings) {
    const CookieCutSettings s = Clamped(settings);
    const std::vector<Vec2> outline = ShapeOutline(shape, s.shapeSize);
    const float step = glm::radians(s.stepDegrees);
    CookieCut cut;
    for (int i = 0; i < s.carveSectors; ++i) {
        const float a = kFirstCut + kTwoPi * static_cast<float>(i) / static_cast<float>(s.carveSectors);
        const float b = kFirstCut + kTwoPi * static_cast<float>(i + 1) / static_cast<float>(s.carveSectors);
        // A sector's b and the next one's a come from the same formula, so neighbouring pieces
        // meet without a gap.
        const std::vector<float> angles = SampleAngles(outline, a, b, step);
        for (int band = 0; band < s.carveBands; ++band)
            cut.carve.push_back(CarvePiece(outline, s.radius, angles,
                                           static_cast<float>(band) / static_cast<float>(s.carveBands),
                                           static_cast<float>(band + 1) / static_cast<float>(s.carveBands)));
    }
    for (int i = 0; i < s.shapePieces; ++i) {
        const float a = kFirstCut + kTwoPi * static_cast<float>(i) / static_cast<float>(s.shapePieces);
        const float b = kFirstCut + kTwoPi * static_cast<float>(i + 1) / static_cast<float>(s.shapePieces);
        cut.shape.push_back(ShapePiece(outline, SampleAngles(outline, a, b, step)));
    }
    return cut;
}

}  // namespace ft
