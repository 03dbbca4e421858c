/*
 * Checks the pixel rectangles that RectTransform::ScreenRect gives for small element trees, and
 * the containment rule of Rect. The layout tests build a canvas with nested elements through the
 * UITest fixture, then ask an element for its rectangle at a given screen size. A child's
 * rectangle is worked out from its parent's, so a wrong step near the canvas shows up in the
 * elements below it. Coordinates start at the top-left corner and y grows downwards.
 */
#include "platform/ui/rect_transform.hpp"

#include <gtest/gtest.h>

#include "ui_test_fixture.hpp"

namespace ft::test {
namespace {

void ExpectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_FLOAT_EQ(r.x, x);
    EXPECT_FLOAT_EQ(r.y, y);
    EXPECT_FLOAT_EQ(r.w, w);
    EXPECT_FLOAT_EQ(r.h, h);
}

struct ScreenCase {
    Vec2 screen;
    Rect panel, box;
};

class RectLayoutTest : public UITest, public ::testing::WithParamInterface<ScreenCase> {};

// Panel: right half, lower three quarters, inset 10 reference px on the left.
// Box: 200x100 reference px centred in the panel, then a child filling the box's top half.
TEST_P(RectLayoutTest, NestedAnchorsScaleWithScreenHeight) {
    GameObject* canvas = Canvas("Canvas");
    // At 1080x1920 the left edge is 0.5 * 1080 + 10 = 550 and the width 1080 - 550 = 530. At
    // 1920x1080 the inset shrinks to 10 * 0.5625 = 5.625, which puts the edge at 965.625.
    GameObject* panel = Element("Panel", canvas, {{0.5f, 0.25f}, {1, 1}, {10, 0}, {0, 0}});
    GameObject* box = Element("Box", panel, UILayout::Box({0.5f, 0.5f}, {200, 100}));
    GameObject* top = Element("Top", box, UILayout::Span({0, 0}, {1, 0.5f}));

    const ScreenCase& c = GetParam();
    const Rect p = panel->GetComponent<RectTransform>()->ScreenRect(c.screen);
    const Rect b = box->GetComponent<RectTransform>()->ScreenRect(c.screen);
    const Rect t = top->GetComponent<RectTransform>()->ScreenRect(c.screen);
    ExpectRect(p, c.panel.x, c.panel.y, c.panel.w, c.panel.h);
    ExpectRect(b, c.box.x, c.box.y, c.box.w, c.box.h);
    ExpectRect(t, b.x, b.y, b.w, b.h / 2);
}

INSTANTIATE_TEST_SUITE_P(
    AspectRatios, RectLayoutTest,
    ::testing::Values(
        // Portrait at the reference size: one pixel per reference pixel.
        ScreenCase{{1080, 1920}, {550, 480, 530, 1440}, {715, 1150, 200, 100}},
        // Landscape 1920x1080: 0.5625 px per reference pixel, anchors follow the wider screen.
        ScreenCase{{1920, 1080}, {965.625f, 270, 954.375f, 810}, {1386.5625f, 646.875f, 112.5f, 56.25f}}));

TEST_F(UITest, ObjectWithoutRectTransformPassesItsParentRectOn) {
    GameObject* canvas = Canvas("Canvas");
    GameObject* group = world.CreateObject("Group", canvas->transform());
    // Group has no rectangle to narrow the area, so Half measures against the canvas: 0.5 * 1080 =
    // 540.
    GameObject* half = Element("Half", group, UILayout::Span({0, 0}, {0.5f, 1}));
    ExpectRect(half->GetComponent<RectTransform>()->ScreenRect(kPortrait), 0, 0, 540, 1920);
}

TEST_F(UITest, CanvasCoversTheScreenWhateverItsOwnAnchors) {
    GameObject* canvas = Canvas("Canvas");
    canvas->GetComponent<RectTransform>()->SetLayout(UILayout::Span({0.2f, 0.2f}, {0.4f, 0.4f}));
    ExpectRect(canvas->GetComponent<RectTransform>()->ScreenRect(kPortrait), 0, 0, 1080, 1920);
    canvas->GetComponent<ft::Canvas>()->referenceSize = {540, 960};  // two pixels per reference pixel
    // Centred on the canvas corner, the box reaches 50 reference px to each side, 100 pixels at
    // this scale. The negative origin shows that it is not clipped to the screen.
    GameObject* box = Element("Box", canvas, UILayout::Box({0, 0}, {100, 100}));
    ExpectRect(box->GetComponent<RectTransform>()->ScreenRect(kPortrait), -100, -100, 200, 200);
}

TEST_F(UITest, CrossedOffsetsCollapseToAnEmptyRect) {
    GameObject* canvas = Canvas("Canvas");
    // Both anchors meet at (540, 960), so the left edge lands at 560 and the right one at 520;
    // that width of -40 has to come out as 0.
    GameObject* e = Element("Bad", canvas, {{0.5f, 0.5f}, {0.5f, 0.5f}, {20, 20}, {-20, -20}});
    const Rect r = e->GetComponent<RectTransform>()->ScreenRect(kPortrait);
    EXPECT_EQ(r.w, 0);
    EXPECT_EQ(r.h, 0);
    EXPECT_FALSE(r.Contains(r.min()));
}

TEST(RectTest, ContainsIsHalfOpen) {
    // The far edges, 10 + 30 = 40 and 20 + 40 = 60, are outside, so a point on an edge shared by
    // two neighbours belongs to one of them.
    const Rect r{10, 20, 30, 40};
    EXPECT_TRUE(r.Contains({10, 20}));
    EXPECT_TRUE(r.Contains({39.9f, 59.9f}));
    EXPECT_FALSE(r.Contains({40, 30}));
    EXPECT_FALSE(r.Contains({20, 60}));
    EXPECT_FALSE(r.Contains({9.9f, 30}));
}

}  // namespace
}  // namespace ft::test
