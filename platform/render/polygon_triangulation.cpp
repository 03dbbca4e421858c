/*
 * Cuts a simple outline into triangles by clipping, one at a time, a convex corner that holds no
 * other point. TriangulatePolygon and SimplifyOutline both go through CleanOrder, whose
 * counter-clockwise indices let the ear tests read a positive Cross as convex. Their tolerances
 * grow with the outline's extent. Triangulation refuses crossing edges before it clips, and
 * nothing is kept between calls.
 */
#include "platform/render/polygon_triangulation.hpp"

#include <algorithm>
#include <cmath>

namespace ft {

namespace {

// Twice the signed area of triangle abc, positive when c lies left of the line from a to b: (0,0),
// (2,0), (0,3) gives 6.
float Cross(Vec2 a, Vec2 b, Vec2 c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    return Cross(a, b, p) >= 0.0f && Cross(b, c, p) >= 0.0f && Cross(c, a, p) >= 0.0f;
}

// The outline's points in counter-clockwise order without repeats.
std::vector<uint32_t> CleanOrder(const std::vector<Vec2>& outline, float eps) {
    std::vector<uint32_t> order;
    for (uint32_t i = 0; i < outline.size(); ++i)
        if (order.empty() || glm::distance(outline[order.back()], outline[i]) > eps) order.push_back(i);
    // The outline closes on itself, so a last point that repeats the first goes too.
    while (order.size() > 1 && glm::distance(outline[order.back()], outline[order.front()]) <= eps)
        order.pop_back();
    if (SignedArea2(outline) < 0.0f) std::reverse(order.begin(), order.end());
    return order;
}

// Scale of the outline, so tolerances work for cookies in metres and shapes in pixels alike.
float Extent(const std::vector<Vec2>& outline) {
    // Reads the first point unchecked, so callers rule out an empty outline beforehand.
    Vec2 lo = outline[0], hi = outline[0];
    for (Vec2 p : outline) lo = glm::min(lo, p), hi = glm::max(hi, p);
    return std::max(hi.x - lo.x, hi.y - lo.y);
}

bool IsEar(const std::vector<Vec2>& pts, const std::vector<uint32_t>& order, size_t i, float areaEps) {
    const size_t n = order.size();
    const Vec2 a = pts[order[(i + n - 1) % n]], b = pts[order[i]], c = pts[order[(i + 1) % n]];
    if (Cross(a, b, c) <= areaEps) return false;
    for (size_t j = 0; j < n; ++j) {
        const Vec2 p = pts[order[j]];
        // Compared by position, not index, so another outline point lying exactly on a corner does
        // not block the ear.
        if (p == a || p == b || p == c) continue;
        if (InTriangle(p, a, b, c)) return false;
    }
    return true;
}

// Whether segments ab and cd share a point (touching counts).
bool SegmentsMeet(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    // The signs tell on which side of one segment's line the other's ends lie. Opposite signs both
    // ways are a crossing; a zero counts only if that end also lies within the segment's box.
    const float d1 = Cross(c, d, a), d2 = Cross(c, d, b), d3 = Cross(a, b, c), d4 = Cross(a, b, d);
    if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) return true;
    auto onSegment = [](Vec2 p, Vec2 q, Vec2 r) {
        return std::min(p.x, q.x) <= r.x && r.x <= std::max(p.x, q.x) && std::min(p.y, q.y) <= r.y &&
               r.y <= std::max(p.y, q.y);
    };
    return (d1 == 0 && onSegment(c, d, a)) || (d2 == 0 && onSegment(c, d, b)) ||
           (d3 == 0 && onSegment(a, b, c)) || (d4 == 0 && onSegment(a, b, d));
}

}  // namespace

std::vector<Vec2> SimplifyOutline(const std::vector<Vec2>& outline) {
    if (outline.size() < 3) return outline;
    const float extent = Extent(outline);
    const float areaEps = extent * extent * 1e-7f;
    std::vector<Vec2> out;
    for (uint32_t i : CleanOrder(outline, extent * 1e-6f)) out.push_back(outline[i]);
    if (SignedArea2(outline) < 0.0f) std::reverse(out.begin(), out.end());  // keep the caller's winding
    for (size_t i = 0; out.size() > 2 && i < out.size();) {
        const size_t n = out.size();
        // After an erase i stays put, because the next point has slid into this slot with a new
        // neighbour before it.
        if (std::abs(Cross(out[(i + n - 1) % n], out[i], out[(i + 1) % n])) <= areaEps)
            out.erase(out.begin() + static_cast<long>(i));
        else
            ++i;
    }
    return out;
}

bool SelfIntersects(const std::vector<Vec2>& outline) {
    const size_t n = outline.size();
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1) continue;  // neighbours through the closing edge
            if (SegmentsMeet(outline[i], outline[(i + 1) % n], outline[j], outline[(j + 1) % n])) return true;
        }
    return false;
}

float SignedArea2(const std::vector<Vec2>& outline) {
    float sum = 0.0f;
    for (size_t i = 0; i < outline.size(); ++i) {
        const Vec2 a = outline[i], b = outline[(i + 1) % outline.size()];
        sum += a.x * b.y - b.x * a.y;
    }
    return sum;
}

bool TriangulatePolygon(const std::vector<Vec2>& outline, std::vector<uint32_t>& triangles) {
    triangles.clear();
    if (outline.size() < 3) return false;
    const float extent = Extent(outline);
    // Written as a negation so that a NaN extent is refused along with zero.
    if (!(extent > 0.0f) || !std::isfinite(extent)) return false;
    const float areaEps = extent * extent * 1e-7f;
    std::vector<uint32_t> order = CleanOrder(outline, extent * 1e-6f);
    std::vector<Vec2> cleaned;
    for (uint32_t i : order) cleaned.push_back(outline[i]);
    // Tested on the cleaned points, as a repeated one would make a zero-length edge whose two
    // neighbours touch there.
    if (SelfIntersects(cleaned)) return false;
    while (order.size() > 3) {
        bool clipped = false;
        // Each pass removes one point or gives up, so the loop ends. For a counter-clockwise unit
        // square the first pass clips {3, 0, 1} and leaves {1, 2, 3} for the step after the loop.
        for (size_t i = 0; i < order.size() && !clipped; ++i) {
            const size_t n = order.size();
            const uint32_t a = order[(i + n - 1) % n], b = order[i], c = order[(i + 1) % n];
            // A point on a straight stretch adds no area: drop it without a sliver triangle.
            if (std::abs(Cross(outline[a], outline[b], outline[c])) <= areaEps) {
                order.erase(order.begin() + static_cast<long>(i));
                clipped = true;
            } else if (IsEar(outline, order, i, areaEps)) {
                triangles.insert(triangles.end(), {a, b, c});
                order.erase(order.begin() + static_cast<long>(i));
                clipped = true;
            }
        }
        if (!clipped) return triangles.clear(), false;  // self-crossing: no ear left
    }
    // A wholly collinear outline shrinks to three points without area, adds nothing here and so
    // returns false.
    if (order.size() == 3 && Cross(outline[order[0]], outline[order[1]], outline[order[2]]) > areaEps)
        triangles.insert(triangles.end(), {order[0], order[1], order[2]});
    return !triangles.empty();
}

}  // namespace ft
