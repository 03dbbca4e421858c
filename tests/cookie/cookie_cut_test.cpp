#include "cookie/cookie_cut.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/constants.hpp>

#include "platform/render/mesh_builders.hpp"
#include "platform/render/polygon_triangulation.hpp"

namespace ft {
namespace {

float Area(const std::vector<Vec2>& outline) {
    return SignedArea2(outline) / 2;
}

float TotalArea(const std::vector<PieceOutline>& pieces) {
    float sum = 0;
    for (const PieceOutline& p : pieces) sum += Area(p.points);
    return sum;
}

// The pieces tile the cookie: carve and shape pieces together cover the disc, the shape pieces cover
// exactly the shape, every piece runs counter-clockwise without crossing itself, and each builds a slab.
TEST(CookieCut, EveryShapeIsCutIntoPiecesThatTileTheCookie) {
    const CookieCutSettings settings;
    for (CookieShape shape : kCookieShapes) {
        SCOPED_TRACE(std::string(ShapeName(shape)));
        const CookieCut cut = CutCookie(shape, settings);
        ASSERT_EQ(cut.carve.size(), static_cast<size_t>(settings.carveSectors * settings.carveBands));
        ASSERT_EQ(cut.shape.size(), static_cast<size_t>(settings.shapePieces));
        const float shapeArea = Area(ShapeOutline(shape, settings.shapeSize));
        EXPECT_NEAR(TotalArea(cut.shape), shapeArea, shapeArea * 1e-4f);
        const float disc = glm::pi<float>() * settings.radius * settings.radius;
        EXPECT_NEAR(TotalArea(cut.carve) + TotalArea(cut.shape), disc, disc * 0.003f);
        for (const auto* pieces : {&cut.carve, &cut.shape})
            for (const PieceOutline& p : *pieces) {
                EXPECT_GT(Area(p.points), 0.0f);
                EXPECT_FALSE(SelfIntersects(p.points));
                EXPECT_TRUE(MakeSlab(p.points, 0.1f));
            }
    }
}

// A carve piece never reaches into the shape, and a shape piece never out of it: a carve piece that
// overlapped the outline would break a part of the shape with it.
TEST(CookieCut, CarvePiecesStayOutsideTheShapeAndShapePiecesInside) {
    const CookieCutSettings settings;
    for (CookieShape shape : kCookieShapes) {
        SCOPED_TRACE(std::string(ShapeName(shape)));
        const std::vector<Vec2> outline = ShapeOutline(shape, settings.shapeSize);
        const CookieCut cut = CutCookie(shape, settings);
        for (const PieceOutline& p : cut.carve)
            for (Vec2 q : p.points) {
                const float r = glm::length(q);
                EXPECT_GE(r, OutlineRadiusAt(outline, std::atan2(q.y, q.x)) - 1e-4f);
                EXPECT_LE(r, settings.radius + 1e-4f);
            }
        for (const PieceOutline& p : cut.shape) {
            EXPECT_FALSE(p.shapeEdge.empty()) << "every shape piece carries a stretch of the embossed line";
            for (Vec2 q : p.points) {
                if (glm::length(q) > 0) {
                    EXPECT_LE(glm::length(q), OutlineRadiusAt(outline, std::atan2(q.y, q.x)) + 1e-4f);
                }
            }
        }
    }
}

TEST(CookieCut, OutlineRadiusFollowsStraightEdgesAndCorners) {
    const std::vector<Vec2> square = ShapeOutline(CookieShape::Square, 1.0f);
    const float half = 0.95f * glm::one_over_root_two<float>();  // corners 0.95 from the centre
    EXPECT_NEAR(OutlineRadiusAt(square, 0), half, 1e-5f);
    EXPECT_NEAR(OutlineRadiusAt(square, glm::quarter_pi<float>()), 0.95f, 1e-5f);
    EXPECT_NEAR(OutlineRadiusAt(square, glm::pi<float>()), half, 1e-5f);
}

TEST(CookieCut, UnbuildableSettingsAreClampedToACut) {
    CookieCutSettings s;
    s.carveSectors = 0;
    s.carveBands = -2;
    s.shapePieces = 1;
    s.shapeSize = 10;  // beyond the rim
    const CookieCut cut = CutCookie(CookieShape::Star, s);
    EXPECT_EQ(cut.carve.size(), 3u);
    EXPECT_EQ(cut.shape.size(), 2u);
    for (const PieceOutline& p : cut.carve) EXPECT_GT(Area(p.points), 0.0f);
}

}  // namespace
}  // namespace ft
