// The exact overlap test behind trigger pairs of a box and a capsule or sphere.
#include "platform/physics/shape_overlap.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace ft::physics_detail {
namespace {

constexpr Vec3 kHalf{1, 1, 1};

struct SegmentCase {
    const char* name;
    Vec3 a, b;
    float distance2;
};

TEST(ShapeOverlapTest, SegmentToBoxDistances) {
    const SegmentCase cases[] = {
        {"inside", {0, 0, 0}, {0, 0.5f, 0}, 0},
        {"through, both ends outside", {-3, 0, 0}, {3, 0, 0}, 0},
        {"a point beside a face", {2, 0, 0}, {2, 0, 0}, 1},
        {"a point beside a corner", {2, 2, 2}, {2, 2, 2}, 3},
        {"along a face, outside", {2, -3, 0}, {2, 3, 0}, 1},
        {"along an edge, outside", {2, -3, 2}, {2, 3, 2}, 2},
        {"skew past a corner, nearest inside the segment", {3, 1.5f, 0}, {1.5f, 3, 0}, 3.125f},
        {"ending short of a face", {3, 0, 0}, {1.5f, 0, 0}, 0.25f},
        {"touching a face", {1, 5, 0}, {1, -5, 0}, 0},
    };
    for (const SegmentCase& c : cases) {
        EXPECT_NEAR(SegmentBoxDistance2(c.a, c.b, kHalf), c.distance2, 1e-5f) << c.name;
        EXPECT_NEAR(SegmentBoxDistance2(c.b, c.a, kHalf), c.distance2, 1e-5f) << c.name << ", reversed";
    }
}

float PointBoxDistance2(Vec3 p, Vec3 half) {
    const Vec3 out = glm::max(glm::abs(p) - half, Vec3(0.0f));
    return glm::dot(out, out);
}

// Against the least distance of many points along the segment, for segments anywhere around a box
// of uneven sides: never above it, and at most what the spacing of the points can hide below it.
TEST(ShapeOverlapTest, AgreesWithDenseSamplingAlongRandomSegments) {
    std::mt19937 random(5);
    std::uniform_real_distribution<float> coordinate(-4, 4);
    const Vec3 half{0.5f, 1.5f, 3};
    for (int i = 0; i < 300; ++i) {
        const Vec3 a{coordinate(random), coordinate(random), coordinate(random)};
        const Vec3 b{coordinate(random), coordinate(random), coordinate(random)};
        float sampled = PointBoxDistance2(a, half);
        for (int k = 1; k <= 4000; ++k)
            sampled = std::min(sampled, PointBoxDistance2(glm::mix(a, b, k / 4000.0f), half));
        const float exact = SegmentBoxDistance2(a, b, half);
        EXPECT_LE(exact, sampled + 1e-4f) << i;
        EXPECT_GE(exact, sampled - 0.02f) << i;
    }
}

TEST(ShapeOverlapTest, ACapsuleOverlapsFromTheMomentItsSurfaceReachesTheBox) {
    // Upright, 0.3 round, its axis 1.3 from the face x = 1.
    const Vec3 a{2.3f, -0.6f, 0}, b{2.3f, 0.6f, 0};
    EXPECT_FALSE(CapsuleOverlapsBox(a, b, 1.29f, kHalf));
    EXPECT_TRUE(CapsuleOverlapsBox(a, b, 1.3f, kHalf));
    EXPECT_TRUE(CapsuleOverlapsBox(a, b, 1.31f, kHalf));
}

}  // namespace
}  // namespace ft::physics_detail
