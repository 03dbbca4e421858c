/*
 * Checks how a Slider limits its value, tells listeners about changes and moves its fill and
 * handle, and how Image limits its fill amount. The slider tests build a canvas, a slider and its
 * two visual parts through one fixture helper, then change the value or a plain field and read the
 * result back. The value passes through the range limit first, so listeners and anchors see the
 * limited number and not the one that was passed in.
 */
#include "platform/ui/slider.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "platform/ui/image.hpp"
#include "ui_test_fixture.hpp"

namespace ft::test {
namespace {

class SliderTest : public UITest {
protected:
    // Each call builds a new canvas and points fill and handle at the new slider's parts, so they
    // describe the latest slider only. The range is written straight to the fields, before a test
    // sets any value.
    Slider* MakeSlider(float min, float max, bool whole = false) {
        GameObject* canvas = Canvas("Canvas");
        GameObject* o = Element("Slider", canvas, UILayout::Stretch());
        auto* s = o->AddComponent<Slider>();
        s->minValue = min;
        s->maxValue = max;
        s->wholeNumbers = whole;
        fill = Element("Fill", o, UILayout::Stretch())->GetComponent<RectTransform>();
        handle = Element("Handle", o, UILayout::Box({0, 0.5f}, {20, 20}))->GetComponent<RectTransform>();
        s->fillRect = fill;
        s->handleRect = handle;
        return s;
    }
    // Plain pointers to components of objects in the world; they must not be used once that canvas
    // has been destroyed.
    RectTransform* fill = nullptr;
    RectTransform* handle = nullptr;
};

TEST_F(SliderTest, ValueStaysInsideTheRange) {
    struct Case {
        float min, max;
        bool whole;
        float set, expected;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // NaN falls to the minimum and infinity to the maximum. With whole numbers, 50.5 rounds up to
    // 51, and the result must still lie in the range: in 0.5..2.5 a set of 2.6 gives 2, since 3 is
    // too large and 2.5 is not whole.
    const std::vector<Case> cases{
        {0, 120, false, 50.5f, 50.5f}, {0, 120, false, -3, 0},      {0, 120, false, 500, 120},
        {0, 120, false, nan, 0},       {0, 120, false, inf, 120},   {0, 120, true, 50.5f, 51},
        {0, 120, true, 49.4f, 49},     {0.5f, 2.5f, true, 0.6f, 1}, {0.5f, 2.5f, true, 2.49f, 2},
        {0.5f, 2.5f, true, 2.6f, 2},   {10, 10, false, 3, 10},
    };
    for (const Case& c : cases) {
        Slider* s = MakeSlider(c.min, c.max, c.whole);
        s->SetValue(c.set);
        EXPECT_FLOAT_EQ(s->value(), c.expected) << c.min << ".." << c.max << " set " << c.set;
        // Destroying from the root takes the canvas with the slider and both parts, so the next
        // case does not run beside the leftovers of this one.
        world.Destroy(s->gameObject()->transform()->root()->gameObject());
        world.Frame(0.016f);
    }
}

TEST_F(SliderTest, ShrinkingTheRangeKeepsTheValueInside) {
    Slider* s = MakeSlider(0, 100);
    s->SetValue(90);
    // This is a bare field write with no setter to react to it, so the stored 90 has to be limited
    // by the time value() is read.
    s->maxValue = 50;
    EXPECT_FLOAT_EQ(s->value(), 50);
}

TEST_F(SliderTest, ListenersHearRealChangesOnly) {
    Slider* s = MakeSlider(0, 10);
    std::vector<float> heard;
    s->onValueChanged.AddListener([&](float v) { heard.push_back(v); });
    s->SetValue(4);
    s->SetValue(4);
    s->SetValue(25);  // clamped to 10
    s->SetValue(30);  // still 10: no change
    // Changes the value to 2 but leaves the heard list at 4 and 10.
    s->SetValueWithoutNotify(2);
    EXPECT_EQ(heard, (std::vector<float>{4, 10}));
    EXPECT_FLOAT_EQ(s->value(), 2);
}

TEST_F(SliderTest, FillAndHandleFollowTheValueInEachDirection) {
    struct Case {
        SliderDirection direction;
        int axis;
        float fillMin, fillMax, handleAt;
    };
    // Value 30 of 0..120 is a quarter; anchors run from the top-left.
    const std::vector<Case> cases{
        {SliderDirection::LeftToRight, 0, 0, 0.25f, 0.25f},
        {SliderDirection::RightToLeft, 0, 0.75f, 1, 0.75f},
        {SliderDirection::BottomToTop, 1, 0.75f, 1, 0.75f},
        {SliderDirection::TopToBottom, 1, 0, 0.25f, 0.25f},
    };
    Slider* s = MakeSlider(0, 120);
    for (const Case& c : cases) {
        s->direction = c.direction;
        s->SetValue(30);
        // From the second case on the value is already 30 and only the direction differs, so the
        // explicit call gets the anchors rewritten without relying on a value change.
        s->UpdateVisuals();
        EXPECT_FLOAT_EQ(fill->anchorMin[c.axis], c.fillMin) << static_cast<int>(c.direction);
        EXPECT_FLOAT_EQ(fill->anchorMax[c.axis], c.fillMax) << static_cast<int>(c.direction);
        EXPECT_FLOAT_EQ(handle->anchorMin[c.axis], c.handleAt);
        EXPECT_FLOAT_EQ(handle->anchorMax[c.axis], c.handleAt);
    }
    // The fill's rect on screen shows the value: half of 60 of 120 is half the width.
    s->direction = SliderDirection::LeftToRight;
    // UpdateVisuals is not called here: the change from 30 to 60 has to move the fill by itself.
    s->SetValue(60);
    fill->anchorMin.y = 0;
    fill->anchorMax.y = 1;
    EXPECT_FLOAT_EQ(fill->ScreenRect(kPortrait).w, 540);
}

TEST(ImageTest, FillAmountIsClampedOnSet) {
    World world;
    auto* image = world.CreateObject("Bar")->AddComponent<Image>();
    EXPECT_FLOAT_EQ(image->fillAmount(), 1);
    // NaN needs its own case because comparisons with it are false, so an ordinary clamp would let
    // it through.
    const std::vector<std::pair<float, float>> cases{{0.4f, 0.4f},
                                                     {-0.5f, 0},
                                                     {1.7f, 1},
                                                     {std::numeric_limits<float>::quiet_NaN(), 0},
                                                     {std::numeric_limits<float>::infinity(), 1}};
    for (auto [set, expected] : cases) {
        image->SetFillAmount(set);
        EXPECT_FLOAT_EQ(image->fillAmount(), expected) << set;
    }
}

}  // namespace
}  // namespace ft::test
