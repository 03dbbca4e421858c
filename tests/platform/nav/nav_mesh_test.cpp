/*
 * Builds small navigation meshes straight from box surfaces, with no world around them, and checks
 * paths, area switching, triangles and the generated jump links. Areas are numbered in the order
 * the surfaces are given, and the tests rely on it when they switch area 0 or 1. The link tests
 * call the generator directly on footprints, so they need no mesh build.
 */
#include "platform/nav/nav_mesh.hpp"

#include <gtest/gtest.h>

#include "platform/nav/nav_jump_links.hpp"
#include "tests/platform/nav/nav_test_support.hpp"

namespace ft::test {
namespace {

// Two 2 x 2 tops one metre apart along z.
NavMeshSource GapSource(float jumpDistance) {
    // The tops are centred on z = 0 and z = 3 and 2 deep, so their facing edges lie at z = 1 and z
    // = 2. A jump distance of 1.5 spans that metre, 0 spans nothing.
    return Source({{{0, 0, 0}, {2, 2}}, {{0, 0, 3}, {2, 2}}}, jumpDistance);
}

// True when two consecutive corners straddle the gap between z = 1 and z = 2.
bool JumpsTheGap(const std::vector<Vec3>& corners) {
    // Starts at 1 to look at pairs, so a path of no corners or one gives false.
    for (size_t i = 1; i < corners.size(); ++i)
        if (corners[i - 1].z < 1.0f && corners[i].z > 2.0f) return true;
    return false;
}

TEST(NavMesh, APathCrossesAGapOnlyByItsLink) {
    const auto linked = NavMesh::Build(GapSource(1.5f));
    const auto unlinked = NavMesh::Build(GapSource(0.0f));
    ASSERT_TRUE(linked && unlinked);
    EXPECT_EQ(linked->areaCount(), 2);
    ASSERT_EQ(linked->links().size(), 1u);
    EXPECT_TRUE(unlinked->links().empty());

    std::vector<Vec3> corners;
    EXPECT_EQ(linked->FindPath({0, 0, -0.5f}, {0, 0, 3.5f}, corners), NavPathStatus::Complete);
    EXPECT_TRUE(JumpsTheGap(corners));
    EXPECT_NEAR(corners.back().z, 3.5f, 0.05f);

    EXPECT_EQ(unlinked->FindPath({0, 0, -0.5f}, {0, 0, 3.5f}, corners), NavPathStatus::Partial);
    // A partial path still yields corners, and the last one stays on the near top.
    EXPECT_LT(corners.back().z, 1.0f);
}

TEST(NavMesh, AnAreaSwitchedOffTakesItsPolygonsAndLinksWithIt) {
    const auto mesh = NavMesh::Build(GapSource(1.5f));
    ASSERT_TRUE(mesh);
    EXPECT_EQ(mesh->AreaAt({0, 0, 3}), 1);
    const uint64_t before = mesh->version();

    mesh->SetAreaEnabled(1, false);
    std::vector<Vec3> corners;
    EXPECT_EQ(mesh->AreaAt({0, 0, 3}), -1);
    EXPECT_EQ(mesh->AreaAt({0, 0, 0}), 0);
    // The only link ends in area 1, so it goes off too although area 0 stays on.
    EXPECT_FALSE(mesh->IsLinkEnabled(0));
    EXPECT_NE(mesh->FindPath({0, 0, -0.5f}, {0, 0, 3.5f}, corners), NavPathStatus::Complete);
    EXPECT_GT(mesh->version(), before);

    mesh->SetAreaEnabled(1, true);
    EXPECT_TRUE(mesh->IsLinkEnabled(0));
    EXPECT_EQ(mesh->FindPath({0, 0, -0.5f}, {0, 0, 3.5f}, corners), NavPathStatus::Complete);
}

TEST(NavMesh, TouchingSurfacesStaySeparateAreas) {
    // Side by side with no gap: one walkable floor, yet each half switches on its own.
    const auto mesh = NavMesh::Build(Source({{{-1, 0, 0}, {2, 2}}, {{1, 0, 0}, {2, 2}}}));
    ASSERT_TRUE(mesh);
    std::vector<Vec3> corners;
    EXPECT_EQ(mesh->FindPath({-1.5f, 0, 0}, {1.5f, 0, 0}, corners), NavPathStatus::Complete);
    EXPECT_EQ(mesh->AreaAt({-1.5f, 0, 0}), 0);
    EXPECT_EQ(mesh->AreaAt({1.5f, 0, 0}), 1);

    mesh->SetAreaEnabled(0, false);
    EXPECT_EQ(mesh->AreaAt({-1.5f, 0, 0}), -1);
    EXPECT_EQ(mesh->AreaAt({1.5f, 0, 0}), 1);
    Vec3 onMesh;
    // The extents reach 1 down from y = 0.5, enough to touch the floor at y = 0.
    EXPECT_TRUE(mesh->SamplePosition({1.5f, 0.5f, 0}, Vec3(0.5f, 1, 0.5f), onMesh));
    // Reaching 0.2 along x from -1.5 gets to -1.3 at most, short of the enabled half that starts
    // near x = 0.
    EXPECT_FALSE(mesh->SamplePosition({-1.5f, 0.5f, 0}, Vec3(0.2f, 1, 0.2f), onMesh));
}

TEST(NavMesh, TrianglesCoverOnlyEnabledAreas) {
    const auto mesh = NavMesh::Build(GapSource(1.5f));
    ASSERT_TRUE(mesh);
    std::vector<Vec3> both, one;
    mesh->CollectTriangles(both);
    mesh->SetAreaEnabled(0, false);
    mesh->CollectTriangles(one);
    ASSERT_EQ(both.size() % 3, 0u);
    EXPECT_GT(one.size(), 0u);
    EXPECT_LT(one.size(), both.size());
    // Area 0 ends at z = 1 and area 1 starts at z = 2, so 1.5 tells them apart.
    for (const Vec3& v : one) EXPECT_GT(v.z, 1.5f);
}

TEST(NavMesh, BuildReportsWhyNothingIsWalkable) {
    std::string error;
    EXPECT_FALSE(NavMesh::Build(NavMeshSource{}, &error));
    EXPECT_NE(error.find("no walkable surfaces"), std::string::npos);
    // Narrower than an agent: erosion leaves nothing to stand on.
    EXPECT_FALSE(NavMesh::Build(Source({{{0, 0, 0}, {0.3f, 0.3f}}}), &error));
    EXPECT_NE(error.find("wide enough"), std::string::npos);
}

struct LinkCase {
    const char* name;
    NavFootprint other;  // beside a 2 x 2 top at the origin
    size_t links;
};

TEST(NavJumpLinks, OnlyFacingGapsWithinReachGetALink) {
    const NavFootprint origin{{-1, -0.2f, -1}, {1, 0, 1}};
    // The diagonal cases measure corner to corner: from (1, 1) to (1.5, 2) is about 1.12 and
    // links, to (2, 2.2) is about 1.56 and exceeds 1.5. The narrow overlap spans x from 0.7 to 1,
    // only 0.3 wide.
    const LinkCase cases[] = {
        {"ahead, 1 m gap", {{-1, -0.2f, 2}, {1, 0, 4}}, 1},
        {"beside, 0.5 m gap", {{1.5f, -0.2f, -1}, {3.5f, 0, 1}}, 1},
        {"ahead, too far", {{-1, -0.2f, 3}, {1, 0, 5}}, 0},
        {"diagonal, corners 1.1 m apart", {{1.5f, -0.2f, 2}, {3.5f, 0, 4}}, 1},
        {"diagonal, corners too far", {{2, -0.2f, 2.2f}, {4, 0, 4}}, 0},
        {"too low", {{-1, -2.2f, 2}, {1, -2, 4}}, 0},
        {"overlap narrower than an agent", {{0.7f, -0.2f, 2}, {2.7f, 0, 4}}, 0},
        {"touching", {{1, -0.2f, -1}, {3, 0, 1}}, 0},
    };
    NavBuildSettings settings;
    settings.jumpDistance = 1.5f;
    for (const LinkCase& c : cases) {
        const auto links = GenerateJumpLinks({origin, c.other}, settings);
        EXPECT_EQ(links.size(), c.links) << c.name;
    }
}

TEST(NavJumpLinks, EndsSitInsideTheErodedEdgesFacingEachOther) {
    NavBuildSettings s;
    s.jumpDistance = 1.5f;
    const auto links = GenerateJumpLinks({{{-1, -0.2f, -1}, {1, 0, 1}}, {{0, 0.1f, 2}, {2, 0.3f, 4}}}, s);
    ASSERT_EQ(links.size(), 1u);
    // Link ends are expected one agent radius plus two cells in from the edge, since erosion takes
    // the border away from the walkable polygons and an end there would miss them.
    const float inset = s.agentRadius + 2 * s.cellSize;
    EXPECT_FLOAT_EQ(links[0].start.z, 1 - inset);
    EXPECT_FLOAT_EQ(links[0].end.z, 2 + inset);
    EXPECT_FLOAT_EQ(links[0].start.x, 0.5f);  // middle of the overlap 0..1
    EXPECT_FLOAT_EQ(links[0].end.y, 0.3f);
    EXPECT_TRUE(links[0].bidirectional);

    // Corner to corner: both ends pulled in along both axes.
    const auto corner =
        GenerateJumpLinks({{{-1, -0.2f, -1}, {1, 0, 1}}, {{1.5f, -0.2f, 2}, {3.5f, 0, 4}}}, s);
    ASSERT_EQ(corner.size(), 1u);
    EXPECT_FLOAT_EQ(corner[0].start.x, 1 - inset);
    EXPECT_FLOAT_EQ(corner[0].start.z, 1 - inset);
    EXPECT_FLOAT_EQ(corner[0].end.x, 1.5f + inset);
    EXPECT_FLOAT_EQ(corner[0].end.z, 2 + inset);
}

}  // namespace
}  // namespace ft::test
