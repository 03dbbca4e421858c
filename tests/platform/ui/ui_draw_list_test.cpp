/*
 * Checks the flat list of draw items that CollectDrawItems makes from the canvases in a world:
 * which elements appear, in what order, and with what rectangle, colour and sprite area. Tests
 * build a tree through the fixture, collect it, change a field and collect again, so they also
 * show that the list follows the current state of the components. Two kinds of result are
 * compared, the names in drawing order and the fields of single items. The renderer can then draw
 * the items from first to last, later ones on top.
 */
#include "platform/ui/ui_draw_list.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/button.hpp"
#include "platform/ui/raw_image.hpp"
#include "platform/ui/sprite_painter.hpp"
#include "ui_test_fixture.hpp"

namespace ft::test {
namespace {

// Keeps one item buffer for all collections in a test. Collecting must replace its contents and
// not add to them, or a second Order() call would return the first names again.
class DrawListTest : public UITest {
protected:
    Image* Img(const char* name, GameObject* parent, UILayout layout = UILayout::Stretch()) {
        return Element(name, parent, layout)->AddComponent<Image>();
    }
    // Returns a copy, so a result held by a test stays as it was when the next call refills the
    // buffer.
    std::vector<UIDrawItem> Collect(Vec2 screen = kPortrait) {
        CollectDrawItems(world, screen, items);
        return items;
    }
    // The names of the objects drawn, in order.
    std::vector<std::string> Order() {
        std::vector<std::string> names;
        // An item refers to its component through source, which is resolved here right after
        // collecting, while the element still exists. The cast relies on the source being a
        // Component.
        for (const UIDrawItem& item : Collect())
            names.push_back(static_cast<Component*>(Object::Resolve(item.source))->gameObject()->name);
        return names;
    }
    std::vector<UIDrawItem> items;
};

TEST_F(DrawListTest, CanvasesBySortingOrderThenTreeOrder) {
    GameObject* top = Canvas("Top", 3);
    GameObject* bottom = Canvas("Bottom", -1);
    Image* a = Img("A", bottom);
    Img("A1", a->gameObject());
    Img("B", bottom);
    Img("T", top);
    Img("A2", a->gameObject());  // created last, still drawn inside A's subtree
    // Each canvas is walked depth first, a parent before its children and siblings in creation
    // order. Bottom, at -1, comes before Top, at 3.
    EXPECT_EQ(Order(), (std::vector<std::string>{"A", "A1", "A2", "B", "T"}));
    // Now below -1, so T moves to the front: the order is read again at each collection.
    top->GetComponent<ft::Canvas>()->sortingOrder = -5;
    EXPECT_EQ(Order(), (std::vector<std::string>{"T", "A", "A1", "A2", "B"}));
}

TEST_F(DrawListTest, HiddenDisabledAndInvisibleElementsDrawNothing) {
    GameObject* canvas = Canvas("Canvas");
    Img("Shown", canvas);
    GameObject* hidden = Img("Hidden", canvas)->gameObject();
    Img("HiddenChild", hidden);
    // Also takes HiddenChild out of the list, although the child itself is not switched off; that
    // is why it returns below with its parent.
    hidden->SetActive(false);
    Img("Disabled", canvas)->SetEnabled(false);
    Img("Clear", canvas)->color = Color::Clear();
    Element("EmptyText", canvas, UILayout::Stretch())->AddComponent<Text>();
    Image* empty = Img("EmptyFill", canvas);
    empty->type = ImageType::Filled;
    empty->SetFillAmount(0);
    GameObject* off = Canvas("OffCanvas", 9);
    Img("OnOffCanvas", off);
    // Only the canvas component is disabled here. Its object stays active, and OnOffCanvas must
    // still be left out.
    off->GetComponent<ft::Canvas>()->SetEnabled(false);
    EXPECT_EQ(Order(), (std::vector<std::string>{"Shown"}));
    hidden->SetActive(true);
    EXPECT_EQ(Order(), (std::vector<std::string>{"Shown", "Hidden", "HiddenChild"}));
}

TEST_F(DrawListTest, LinearFillsCropRectAndSprite) {
    struct Case {
        FillMethod method;
        int origin;
        Rect rect, uv;
    };
    // A 400x200 box at (100, 100); fill 0.25.
    const std::vector<Case> cases{
        {FillMethod::Horizontal, FillOrigin::Left, {100, 100, 100, 200}, {0, 0, 0.25f, 1}},
        {FillMethod::Horizontal, FillOrigin::Right, {400, 100, 100, 200}, {0.75f, 0, 0.25f, 1}},
        {FillMethod::Vertical, FillOrigin::Bottom, {100, 250, 400, 50}, {0, 0.75f, 1, 0.25f}},
        {FillMethod::Vertical, FillOrigin::Top, {100, 100, 400, 50}, {0, 0, 1, 0.25f}},
    };
    GameObject* canvas = Canvas("Canvas");
    // Both anchors sit at the top-left corner, so the offsets are the box's corners in pixels: 500
    // - 100 = 400 wide and 300 - 100 = 200 high.
    Image* bar = Img("Bar", canvas, {{0, 0}, {0, 0}, {100, 100}, {500, 300}});
    bar->type = ImageType::Filled;
    bar->SetFillAmount(0.25f);
    for (const Case& c : cases) {
        bar->fillMethod = c.method;
        bar->fillOrigin = c.origin;
        const std::vector<UIDrawItem> got = Collect();
        ASSERT_EQ(got.size(), 1u);
        // The sprite area is cut by the same share as the rectangle, so the picture is cropped and
        // not squeezed. Filling from the right starts at 100 + 0.75 * 400 = 400 with u at 0.75.
        // Exact comparison works because quarters have no rounding error in binary.
        EXPECT_EQ(got[0].rect, c.rect) << static_cast<int>(c.method) << " " << c.origin;
        EXPECT_EQ(got[0].uv, c.uv) << static_cast<int>(c.method) << " " << c.origin;
        EXPECT_FALSE(got[0].radialFill);
    }
    // A radial fill cannot be expressed as a smaller rectangle, so the item keeps the full box and
    // hands amount and origin on to the renderer.
    bar->fillMethod = FillMethod::Radial360;
    bar->fillOrigin = FillOrigin::RadialTop;
    const UIDrawItem radial = Collect().at(0);
    EXPECT_TRUE(radial.radialFill);
    EXPECT_FLOAT_EQ(radial.fillAmount, 0.25f);
    EXPECT_EQ(radial.fillOrigin, FillOrigin::RadialTop);
    EXPECT_EQ(radial.rect, (Rect{100, 100, 400, 200}));
}

TEST_F(DrawListTest, ItemsCarryWhatTheRendererNeeds) {
    GameObject* canvas = Canvas("Canvas");
    SpritePtr star = MakeStar(16);
    Image* icon = Img("Icon", canvas, UILayout::Box({0.5f, 0.5f}, {100, 100}));
    icon->sprite = star;
    icon->color = {1, 0, 0, 1};
    auto* raw = Element("Raw", canvas, UILayout::Stretch())->AddComponent<RawImage>();
    raw->texture = star;
    raw->uvRect = {0.5f, 0, 0.5f, 1};
    auto* text = Element("Label", canvas, UILayout::Stretch())->AddComponent<Text>();
    text->text = "Level - 3";
    text->fontSize = 60;
    text->alignment = TextAnchor::UpperRight;
    text->bold = true;

    const std::vector<UIDrawItem> got = Collect({540, 960});  // half the reference size
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0].kind, UIDrawKind::Image);
    EXPECT_EQ(got[0].sprite, star);
    EXPECT_EQ(got[0].color, (Color{1, 0, 0, 1}));
    // At half scale the 100 px box is 50 wide around the centre (270, 480), so it starts at 245
    // and 455. The font size of 60 shrinks to 30 in the same way.
    EXPECT_EQ(got[0].rect, (Rect{245, 455, 50, 50}));
    EXPECT_EQ(got[1].kind, UIDrawKind::RawImage);
    // The raw image's own area, here the right half of the texture, is passed on unchanged.
    EXPECT_EQ(got[1].uv, raw->uvRect);
    EXPECT_EQ(got[2].kind, UIDrawKind::Text);
    EXPECT_EQ(got[2].text, "Level - 3");
    EXPECT_FLOAT_EQ(got[2].fontSizePixels, 30);
    EXPECT_EQ(got[2].alignment, TextAnchor::UpperRight);
    EXPECT_TRUE(got[2].bold);
}

// A turned image's quad turns about its centre; the rect itself stays axis-aligned for hit testing.
TEST_F(DrawListTest, RotatedImageDrawsItsCornersTurned) {
    Image* image = Img("Turned", Canvas("Canvas"), UILayout::Box({0.5f, 0.5f}, {200, 100}));
    image->transform()->SetLocalEulerAngles({0, 0, 90});
    const UIDrawItem item = Collect().at(0);
    const Rect& r = item.rect;
    const Vec2 c{r.x + r.w / 2, r.y + r.h / 2};
    const Mat4 m = DrawTransform(item);
    // Takes a corner of the layout rectangle in screen pixels to the place where it is drawn.
    const auto drawn = [&m](Vec2 p) { return Vec2(m * Vec4(p, 0, 1)); };
    // A quarter turn counter-clockwise as seen: the top-left corner goes to the bottom-left.
    const Vec2 topLeft = drawn({r.x, r.y});
    // The box is (440, 910) with size 200x100, centre (540, 960). Its top-left corner goes to
    // (490, 1060), so half the height now counts along x and half the width along y. The tolerance
    // covers rounding in the rotation.
    EXPECT_NEAR(topLeft.x, c.x - r.h / 2, 0.01f);
    EXPECT_NEAR(topLeft.y, c.y + r.w / 2, 0.01f);
    const Vec2 bottomRight = drawn({r.x + r.w, r.y + r.h});
    EXPECT_NEAR(bottomRight.x, c.x + r.h / 2, 0.01f);
    EXPECT_NEAR(bottomRight.y, c.y - r.w / 2, 0.01f);
    EXPECT_GT(r.w, r.h);  // the layout rect is not turned
}

TEST_F(DrawListTest, ButtonThatIsNotInteractableDrawsItsGraphicDimmed) {
    GameObject* canvas = Canvas("Canvas");
    Image* face = Img("Add", canvas);
    face->color = {0, 1, 0, 1};
    auto* button = face->gameObject()->AddComponent<Button>();
    // Dimming follows this link and not the object tree, so the Icon child below keeps its colour.
    button->targetGraphic = face;
    Img("Icon", face->gameObject())->color = {0, 1, 0, 1};  // not the target: untouched
    button->interactable = false;
    std::vector<UIDrawItem> got = Collect();
    // The dimming scales the face's colour: green goes from 1 to 0.78 and alpha from 1 to 0.5,
    // while the zeros stay zero.
    EXPECT_EQ(got.at(0).color, (Color{0, 0.78f, 0, 0.5f}));
    EXPECT_EQ(got.at(1).color, (Color{0, 1, 0, 1}));
    button->interactable = true;
    // The full colour is back without being set again, so the dimming goes into the item and
    // leaves the Image's own colour alone.
    EXPECT_EQ(Collect().at(0).color, (Color{0, 1, 0, 1}));
}

}  // namespace
}  // namespace ft::test
