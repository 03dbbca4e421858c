/*
 * Runs a two-box world frame by frame and checks that the debug view's renderer stays off until
 * the shared flag is set, then draws polygons in submesh 0 and links in submesh 1. A frame runs
 * after each change, before the view is read.
 */
#include "platform/nav/nav_mesh_debug_view.hpp"

#include "platform/render/mesh_renderer.hpp"
#include "tests/platform/nav/nav_world_fixture.hpp"

namespace ft::test {
namespace {

class DebugViewTest : public NavWorldTest {
protected:
    void SetUp() override { Ground({{{0, 0, 0}, {2, 2}}, {{0, 0, 3}, {2, 2}}}); }
    // The flag is static, so left set it would carry over into later tests.
    void TearDown() override { NavMeshDebugView::shown = false; }
    MeshRenderer* View() const {
        return surface->gameObject()
            ->GetComponentInChildren<NavMeshDebugView>()
            ->GetComponent<MeshRenderer>();
    }
};

TEST_F(DebugViewTest, DrawsPolygonsAndLinksOnlyWhileShown) {
    world.Frame(kFrame);
    EXPECT_FALSE(View()->enabled());

    NavMeshDebugView::shown = true;
    world.Frame(kFrame);
    ASSERT_TRUE(View()->enabled() && View()->mesh);
    ASSERT_EQ(View()->mesh->subMeshCount(), 2);
    const uint32_t polygons = View()->mesh->subMesh(0).indexCount;
    EXPECT_GT(polygons, 0u);
    EXPECT_GT(View()->mesh->subMesh(1).indexCount, 0u) << "the link's arc";

    nav->SetAreaEnabled(1, false);
    world.Frame(kFrame);
    EXPECT_LT(View()->mesh->subMesh(0).indexCount, polygons);
    EXPECT_EQ(View()->mesh->subMesh(1).indexCount, 0u) << "a link into a switched-off area is not drawn";
}

}  // namespace
}  // namespace ft::test
