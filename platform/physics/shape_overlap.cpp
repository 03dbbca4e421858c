#include "platform/physics/shape_overlap.hpp"

#include <algorithm>
#include <array>

namespace ft::physics_detail {

namespace {

// Outside the box, axis by axis, each term is a quadratic in t until the segment crosses a face
// plane: on each stretch between crossings the distance squared is one quadratic, whose least
// value on the stretch is exact.
struct Quadratic {
    float a = 0, b = 0, c = 0;
    float At(float t) const { return (a * t + b) * t + c; }
};

Quadratic OnStretch(Vec3 p, Vec3 d, Vec3 h, float mid) {
    Quadratic q;
    for (int i = 0; i < 3; ++i) {
        const float x = p[i] + d[i] * mid;
        const float face = x > h[i] ? h[i] : (x < -h[i] ? -h[i] : x);
        if (face == x) continue;  // inside the slab on this stretch: adds nothing
        // (p + d t - face)^2
        const float o = p[i] - face;
        q.a += d[i] * d[i];
        q.b += 2 * o * d[i];
        q.c += o * o;
    }
    return q;
}

}  // namespace

float SegmentBoxDistance2(Vec3 a, Vec3 b, Vec3 h) {
    const Vec3 d = b - a;
    std::array<float, 8> cuts{0.0f, 1.0f};
    size_t n = 2;
    for (int i = 0; i < 3; ++i) {
        if (d[i] == 0) continue;
        for (float face : {-h[i], h[i]}) {
            const float t = (face - a[i]) / d[i];
            if (t > 0 && t < 1) cuts[n++] = t;
        }
    }
    std::sort(cuts.begin(), cuts.begin() + static_cast<long>(n));
    float best = OnStretch(a, d, h, 0.5f).At(0.5f);
    for (size_t k = 0; k + 1 < n; ++k) {
        const float lo = cuts[k], hi = cuts[k + 1];
        const Quadratic q = OnStretch(a, d, h, (lo + hi) / 2);
        // Convex on the stretch: its vertex, or an end when the vertex lies beyond.
        const float t = q.a > 0 ? std::clamp(-q.b / (2 * q.a), lo, hi) : lo;
        best = std::min({best, q.At(t), q.At(hi)});
        if (best <= 0) return 0;
    }
    return std::max(best, 0.0f);
}

bool CapsuleOverlapsBox(Vec3 a, Vec3 b, float radius, Vec3 halfExtents) {
    // An end inside the box settles it without the search: a crowd stands mostly well inside a zone.
    const auto inside = [&](Vec3 p) { return glm::all(glm::lessThanEqual(glm::abs(p), halfExtents)); };
    return inside(a) || inside(b) || SegmentBoxDistance2(a, b, halfExtents) <= radius * radius;
}

}  // namespace ft::physics_detail
