/*
 * Builds meshes with the shape builders and checks their geometry on the CPU, without a window or
 * renderer. Solids run through one table: each row's builder is called inside the test and its
 * mesh goes through the same closedness, orientation, volume and bounds checks. Flat shapes have
 * no inside, so they are tested apart by summed area and facing. The remaining tests cover input
 * that must give a null mesh, and how Append lays parts out as sub-meshes.
 */
#include "platform/render/mesh_builders.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "tests/platform/render/mesh_check.hpp"

namespace ft {
namespace {

using test::IsClosedAndConsistent;
using test::NormalsAreUnit;
using test::SignedVolume;

constexpr float kPi = glm::pi<float>();

// One row of the table. The mesh comes from a function, so it is built inside the test, under the
// trace that names the row.
struct SolidCase {
    const char* name;
    std::function<MeshPtr()> make;
    Vec3 boundsMin, boundsMax;
    // Zero or less skips the volume comparison; the sign of the enclosed volume is still checked.
    float volume;     // of the ideal shape
    float tolerance;  // relative: faceted curves enclose a little less
};

// The coarsest sphere asks for 1 segment and must get at least 3: a triangle of radius 0.5 reaches
// from 0.5 * cos 120° = -0.25 to 0.5 in x and 0.5 * sin 120° = 0.433 in z. The short capsule asks
// for height 0.2 but must still come out 1.0 high, two caps of radius 0.5.
const SolidCase kSolids[] = {
    {"box",
     [] {
         return MakeBox({2, 4, 6});
     },
     {-1, -2, -3},
     {1, 2, 3},
     48.0f,
     1e-5f},
    {"sphere", [] { return MakeSphere(1.0f, 32, 24); }, {-1, -1, -1}, {1, 1, 1}, 4.0f / 3.0f * kPi, 0.02f},
    {"coarsest sphere",
     [] { return MakeSphere(0.5f, 1, 1); },
     {-0.25f, -0.5f, -0.433f},
     {0.5f, 0.5f, 0.433f},
     -1,
     0},
    {"capsule",
     [] { return MakeCapsule(0.5f, 3.0f, 24, 8); },
     {-0.5f, -1.5f, -0.5f},
     {0.5f, 1.5f, 0.5f},
     kPi * 0.25f * 2.0f + 4.0f / 3.0f * kPi * 0.125f,
     0.02f},
    {"capsule shorter than its caps",
     [] { return MakeCapsule(0.5f, 0.2f); },
     {-0.5f, -0.5f, -0.5f},
     {0.5f, 0.5f, 0.5f},
     4.0f / 3.0f * kPi * 0.125f,
     0.05f},
    {"cylinder", [] { return MakeCylinder(1.0f, 2.0f, 48); }, {-1, -1, -1}, {1, 1, 1}, 2.0f * kPi, 0.01f},
    {"tapered cylinder",
     [] { return MakeTaperedCylinder(1.0f, 0.5f, 2.0f, 48); },
     {-1, -1, -1},
     {1, 1, 1},
     kPi * 2.0f / 3.0f * (1.0f + 0.5f + 0.25f),
     0.01f},
    {"cone",
     [] { return MakeTaperedCylinder(1.0f, 0.0f, 3.0f, 48); },
     {-1, -1.5f, -1},
     {1, 1.5f, 1},
     kPi,
     0.01f},
    // The core box (1 x 3 x 5) grown by the radius: slabs on the faces, quarter cylinders on the
    // edges, eighth spheres at the corners; two facets per quarter circle enclose a little less.
    {"rounded box",
     [] {
         return MakeRoundedBox({2, 4, 6}, 0.5f);
     },
     {-1, -2, -3},
     {1, 2, 3},
     15.0f + 1.0f * (3 + 15 + 5) + kPi * 0.25f * 9 + 4.0f / 3.0f * kPi * 0.125f,
     0.03f},
    {"rounded box with too large a radius",
     [] {
         // The radius has to be limited to half the side, 0.5, so the bounds stay those of the
         // unit box.
         return MakeRoundedBox({1, 1, 1}, 3.0f);
     },
     {-0.5f, -0.5f, -0.5f},
     {0.5f, 0.5f, 0.5f},
     -1,
     0},
    {"star extrusion",
     [] {
         std::vector<Vec2> star;
         for (int i = 0; i < 10; ++i) {
             // Ten points 36° apart, starting at the top, with outer and inner radii in turn. The
             // outline is concave, so a plain fan from one corner is not a general answer. The
             // widest tips lie at 18°, giving x = cos 18° = 0.951.
             const float a = kPi * 0.5f + static_cast<float>(i) * kPi / 5.0f, r = i % 2 ? 0.4f : 1.0f;
             star.push_back({r * std::cos(a), r * std::sin(a)});
         }
         return MakeExtrudedPolygon(star, 0.5f);
     },
     {-0.951f, -0.809f, -0.25f},
     {0.951f, 1.0f, 0.25f},
     -1,
     0},
    {"clockwise L extrusion with a collinear point",
     [] {
         // The last point lies on the bottom edge between (2, 0) and (0, 0). Caps and sides must
         // both use it or both drop it, or their edges no longer pair up and the closedness check
         // fails. The area is 2 * 2 - 1 * 1 = 3.
         return MakeExtrudedPolygon({{0, 0}, {0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}, {1, 0}}, 1.0f);
     },
     {0, 0, -0.5f},
     {2, 2, 0.5f},
     3.0f,
     1e-5f},
    {"L slab lying in XZ, seen from above",
     [] {
         // The outline's second coordinate becomes +Z, and the thickness is split evenly about y =
         // 0.
         return MakeSlab({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, 0.5f);
     },
     {0, -0.25f, 0},
     {2, 0.25f, 2},
     1.5f,
     1e-5f},
    {"bent tube",
     [] {
         // Two right-angle bends in different planes. The ends are flat: the lowest y is expected
         // near 0, at the first point, not a radius below it.
         return MakeTube({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 1, 1}}, 0.1f, 12);
     },
     {-0.1f, -0.01f, -0.1f},
     {1.1f, 1.1f, 1.01f},
     -1,
     0},
};

TEST(MeshBuilders, SolidsAreClosedOutwardWithUnitNormalsAndExpectedBounds) {
    for (const SolidCase& c : kSolids) {
        SCOPED_TRACE(c.name);
        const MeshPtr mesh = c.make();
        ASSERT_TRUE(mesh);
        EXPECT_TRUE(IsClosedAndConsistent(*mesh));
        EXPECT_TRUE(NormalsAreUnit(*mesh));
        // A mesh turned wholly inside out still passes the edge check, as its triangles agree with
        // each other; only the sign of the volume reveals it.
        EXPECT_GT(SignedVolume(*mesh), 0.0f) << "triangles face inward";
        if (c.volume > 0) {
            EXPECT_NEAR(SignedVolume(*mesh), c.volume, c.volume * c.tolerance);
        }
        const Bounds b = mesh->bounds();
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(b.min[axis], c.boundsMin[axis], 0.02f) << "axis " << axis;
            EXPECT_NEAR(b.max[axis], c.boundsMax[axis], 0.02f) << "axis " << axis;
        }
        for (uint32_t i : mesh->indices) ASSERT_LT(i, mesh->vertices.size());
    }
}

// Normals must point away from the centre, or lighting is inverted on half the shape.
TEST(MeshBuilders, CurvedNormalsPointAwayFromTheAxis) {
    for (const MeshPtr& mesh : {MakeSphere(), MakeCapsule(), MakeCylinder(), MakeTaperedCylinder(),
                                MakeRoundedBox({1, 2, 1}, 0.2f)}) {
        SCOPED_TRACE(mesh->name);
        for (const Vertex& v : mesh->vertices) {
            const Vec3 radial{v.position.x, 0, v.position.z};
            // Points on the axis have no radial direction, and flat caps have normals along Y
            // whose dot product with it is zero, so both are left out.
            if (glm::length(radial) > 1e-3f && std::abs(v.normal.y) < 0.99f) {
                EXPECT_GT(glm::dot(v.normal, radial), 0.0f);
            }
        }
    }
}

TEST(MeshBuilders, FlatShapesFaceUpAndCoverTheirArea) {
    const MeshPtr plane = MakePlane({4, 2}, 3);
    const MeshPtr disc = MakeDisc(1.0f, 64);
    for (const MeshPtr& m : {plane, disc}) {
        SCOPED_TRACE(m->name);
        float area = 0;
        for (size_t i = 0; i + 2 < m->indices.size(); i += 3) {
            const Vec3 a = m->vertices[m->indices[i]].position, b = m->vertices[m->indices[i + 1]].position,
                       c = m->vertices[m->indices[i + 2]].position;
            // The cross product is twice the triangle's area long and points to its front side, so
            // one vector serves both checks.
            const Vec3 n = glm::cross(b - a, c - a);
            EXPECT_GT(n.y, 0.0f) << "triangle " << i / 3 << " faces down";
            area += glm::length(n) * 0.5f;
        }
        // The 64-sided disc covers 32 * sin(2π / 64) = 3.137, about 0.005 short of π, hence its
        // wider tolerance.
        EXPECT_NEAR(area, m == plane ? 8.0f : kPi, m == plane ? 1e-4f : 0.01f);
    }
    // 3 x 3 cells of two triangles each.
    EXPECT_EQ(plane->triangleCount(), 18);
}

// A builder reports bad input through a null pointer, so callers have to test the result before
// using it.
TEST(MeshBuilders, UnbuildableOutlinesAndPathsGiveNoMesh) {
    EXPECT_FALSE(MakeExtrudedPolygon({{0, 0}, {1, 0}}, 1));
    EXPECT_FALSE(MakeExtrudedPolygon({{0, 0}, {1, 0}, {2, 0}}, 1)) << "collinear";
    EXPECT_FALSE(MakeExtrudedPolygon({{0, 0}, {1, 1}, {1, 0}, {0, 1}}, 1)) << "self-crossing bow tie";
    EXPECT_FALSE(MakeExtrudedPolygon({{0, 0}, {NAN, 1}, {1, 0}}, 1));
    EXPECT_FALSE(MakeSlab({{0, 0}, {1, 1}, {1, 0}, {0, 1}}, 1)) << "self-crossing slab";
    EXPECT_FALSE(MakeTube({{1, 1, 1}, {1, 1, 1}}, 0.1f)) << "one distinct point";
    EXPECT_FALSE(MakeTube({}, 0.1f));
}

TEST(MeshBuilders, AppendKeepsEachPartAsItsOwnSubMesh) {
    Mesh body;
    // An empty mesh already counts as one sub-mesh; the first Append fills it instead of adding
    // another, so three parts give three.
    EXPECT_EQ(body.subMeshCount(), 1);
    body.Append(*MakeBox());
    body.Append(*MakeSphere(), glm::translate(Mat4(1.0f), Vec3(0, 1, 0)));
    body.Append(*MakeBox(), glm::scale(Mat4(1.0f), Vec3(-1, 1, 1)));  // mirrored
    ASSERT_EQ(body.subMeshCount(), 3);
    EXPECT_EQ(body.subMesh(0).indexCount, MakeBox()->indices.size());
    EXPECT_EQ(body.subMesh(1).firstIndex, body.subMesh(0).indexCount);
    EXPECT_EQ(body.subMesh(7).firstIndex, body.subMesh(2).firstIndex) << "clamped to the last";
    // The sphere of radius 0.5 raised by 1 tops out at 1.5, which shows that the transform was
    // applied and the bounds cover the appended parts.
    EXPECT_NEAR(body.bounds().max.y, 1.5f, 1e-5f);
    // The mirrored box must still face outward.
    Mesh mirrored;
    // A negative scale on one axis reverses the winding, so Append has to turn the triangles back;
    // otherwise the unit box would measure -1. It stands alone here so that no other part's volume
    // can hide the sign.
    mirrored.Append(*MakeBox(), glm::scale(Mat4(1.0f), Vec3(-1, 1, 1)));
    EXPECT_NEAR(SignedVolume(mirrored), 1.0f, 1e-5f);
}

}  // namespace
}  // namespace ft
