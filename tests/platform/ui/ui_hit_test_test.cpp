/*
 * Builds small canvases of buttons, images, labels and sliders and checks which component a screen
 * point lands on and what a press there does. Hit asks HitTest for the component found, while
 * Press sends the press through DispatchPress and tells whether something took it. The click
 * counters give the third view, needed because a press can be taken without any button being
 * clicked.
 */
#include "platform/ui/ui_hit_test.hpp"

#include <gtest/gtest.h>

#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/slider.hpp"
#include "platform/ui/text.hpp"
#include "ui_test_fixture.hpp"

namespace ft::test {
namespace {

class HitTestTest : public UITest {
protected:
    // A button over the whole top half of the screen that counts its clicks.
    Button* CountingButton(const char* name, GameObject* parent, int& clicks,
                           UILayout layout = UILayout::Span({0, 0}, {1, 0.5f})) {
        auto* b = Element(name, parent, layout)->AddComponent<Button>();
        // The listener holds a reference to the caller's counter, so that integer must outlive
        // every press that can still reach the button.
        b->onClick.AddListener([&clicks] { ++clicks; });
        return b;
    }
    Image* Backdrop(const char* name, GameObject* parent) {
        auto* image = Element(name, parent, UILayout::Stretch())->AddComponent<Image>();
        // Blocking has to be switched on by hand: the plain Image in EmptySpacePassesThePressOn
        // lets presses through.
        image->raycastTarget = true;
        return image;
    }
    Component* Hit(Vec2 p) { return HitTest(world, p, kPortrait); }
    bool Press(Vec2 p) { return DispatchPress(world, p, kPortrait); }

    // On a screen 1920 high the halves meet at y = 960, and y grows downward.
    static constexpr Vec2 kTop{540, 400};      // inside the top half
    static constexpr Vec2 kBottom{540, 1500};  // outside it
};

TEST_F(HitTestTest, LaterSiblingIsOnTopAndChildrenAboveParents) {
    GameObject* canvas = Canvas("Canvas");
    int first = 0, second = 0, child = 0;
    Button* a = CountingButton("A", canvas, first);
    Button* b = CountingButton("B", canvas, second);
    EXPECT_EQ(Hit(kTop), b);
    // C is created last, yet the order follows the tree: A, then its child C, then B on top of
    // both.
    Button* c = CountingButton("C", a->gameObject(), child);  // child of the lower sibling
    EXPECT_EQ(Hit(kTop), b);
    b->gameObject()->SetActive(false);
    EXPECT_EQ(Hit(kTop), c);
    EXPECT_TRUE(Press(kTop));
    EXPECT_EQ(first + second, 0);
    EXPECT_EQ(child, 1);
}

TEST_F(HitTestTest, CanvasesOrderBySortingOrderThenCreation) {
    int low = 0, high = 0, later = 0;
    // The canvas with the higher order is created first, so creation order alone would pick the
    // wrong one.
    GameObject* top = Canvas("Top", 5);
    GameObject* bottom = Canvas("Bottom", 0);
    CountingButton("High", top, high);
    CountingButton("Low", bottom, low);
    Press(kTop);
    EXPECT_EQ(high, 1);
    EXPECT_EQ(low, 0);
    // Both canvases now have order 5, which leaves creation order to decide.
    GameObject* sameOrder = Canvas("SameOrderLater", 5);
    CountingButton("Later", sameOrder, later);
    Press(kTop);
    EXPECT_EQ(later, 1);
    EXPECT_EQ(high, 1);
    // One canvas is switched off by its component and the other by its object, and both ways must
    // uncover the canvas of order 0. The type is written ft::Canvas because the fixture's method
    // of the same name hides it.
    sameOrder->GetComponent<ft::Canvas>()->SetEnabled(false);
    top->SetActive(false);
    Press(kTop);
    EXPECT_EQ(low, 1);
}

TEST_F(HitTestTest, NonInteractableButtonTakesThePressAndDoesNothing) {
    GameObject* canvas = Canvas("Canvas");
    int below = 0, clicks = 0;
    CountingButton("Below", canvas, below);
    Button* b = CountingButton("Disabled", canvas, clicks);
    b->interactable = false;
    EXPECT_TRUE(Press(kTop));
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(below, 0);
    // A direct call is refused as well, so the rule does not depend on the press coming through
    // the hit test.
    EXPECT_FALSE(b->Press());
}

TEST_F(HitTestTest, DisabledComponentsAndInactiveObjectsAreSkipped) {
    GameObject* canvas = Canvas("Canvas");
    int below = 0, clicks = 0;
    CountingButton("Below", canvas, below);
    Button* b = CountingButton("Off", canvas, clicks);
    // Unlike a button that is merely not interactable, a disabled one does not take the press,
    // which falls to the next layer.
    b->SetEnabled(false);
    Image* blocker = Backdrop("Blocker", canvas);
    blocker->SetEnabled(false);
    GameObject* hidden = Element("Hidden", canvas, UILayout::Stretch());
    // This image stays active itself; only its parent is switched off, so the state of ancestors
    // has to count.
    Backdrop("HiddenBackdrop", hidden);
    hidden->SetActive(false);
    Press(kTop);
    EXPECT_EQ(below, 1);
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(b->Press());
}

TEST_F(HitTestTest, BlockingBackdropStopsPressesToWhatLiesBelow) {
    GameObject* game = Canvas("Game");
    GameObject* dialogCanvas = Canvas("Dialog", 10);
    int under = 0, ok = 0;
    CountingButton("Under", game, under);
    Image* backdrop = Backdrop("Backdrop", dialogCanvas);
    // The button covers the lowest quarter, y from 1440 to 1920, so 1800 lands on it and 400 on
    // the backdrop alone.
    Button* okButton = CountingButton("Ok", backdrop->gameObject(), ok, UILayout::Span({0, 0.75f}, {1, 1}));
    EXPECT_EQ(Hit(kTop), backdrop);
    EXPECT_TRUE(Press(kTop));
    EXPECT_EQ(under, 0);
    EXPECT_EQ(Hit({540, 1800}), okButton);
    // A graphic that does not block lets the press through.
    backdrop->raycastTarget = false;
    EXPECT_TRUE(Press(kTop));
    EXPECT_EQ(under, 1);
}

TEST_F(HitTestTest, EmptySpacePassesThePressOn) {
    GameObject* canvas = Canvas("Canvas");
    int clicks = 0;
    CountingButton("Button", canvas, clicks);
    Element("Decoration", canvas, UILayout::Stretch())->AddComponent<Image>();  // does not block
    EXPECT_EQ(Hit(kBottom), nullptr);
    EXPECT_FALSE(Press(kBottom));
    EXPECT_EQ(clicks, 0);
}

TEST_F(HitTestTest, BlockingLabelInsideAButtonPressesTheButton) {
    GameObject* canvas = Canvas("Canvas");
    int clicks = 0;
    Button* b = CountingButton("Button", canvas, clicks);
    auto* label = Element("Text", b->gameObject(), UILayout::Stretch())->AddComponent<Text>();
    label->raycastTarget = true;
    // The label lies on top and blocks, but the hit is reported as the button that holds it.
    EXPECT_EQ(Hit(kTop), b);
    Press(kTop);
    EXPECT_EQ(clicks, 1);
}

TEST_F(HitTestTest, DestroyedElementsAreGoneAfterTheFrame) {
    GameObject* canvas = Canvas("Canvas");
    int clicks = 0;
    CountingButton("Button", canvas, clicks);
    world.Destroy(canvas);
    world.Frame(0.016f);
    EXPECT_FALSE(Press(kTop));
    EXPECT_EQ(clicks, 0);
}

TEST_F(HitTestTest, InteractableSliderTakesItsValueFromThePress) {
    GameObject* canvas = Canvas("Canvas");
    auto* slider =
        Element("Slider", canvas, UILayout::Span({0.25f, 0.5f}, {0.75f, 0.75f}))->AddComponent<Slider>();
    slider->maxValue = 100;
    // The slider spans x from 270 to 810 and y from 960 to 1440. A quarter of its width of 540 is
    // 135, so x = 405 stands for 25 of 100.
    const Vec2 quarterAlong{270 + 135, 1100};
    EXPECT_FALSE(Press(quarterAlong));  // display-only sliders let presses through
    slider->interactable = true;
    EXPECT_TRUE(Press(quarterAlong));
    EXPECT_FLOAT_EQ(slider->value(), 25);
    slider->direction = SliderDirection::BottomToTop;
    EXPECT_TRUE(Press({540, 960 + 120}));  // a quarter down from the top: three quarters up
    EXPECT_FLOAT_EQ(slider->value(), 75);
}

}  // namespace
}  // namespace ft::test
