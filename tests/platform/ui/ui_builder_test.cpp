/*
 * Checks that the builder functions return elements that are named, connected and ready to use.
 * One test builds a small dialog and drives it with real presses through DispatchPress; the other
 * compares a panel without a colour to one that is invisible but blocks. No world is passed to the
 * builders, yet their objects are found in the local one, so the World has to be created before
 * the first Make call.
 */
#include "platform/ui/ui_builder.hpp"

#include <gtest/gtest.h>

#include "platform/core/world.hpp"
#include "platform/ui/ui_hit_test.hpp"

namespace ft::test {
namespace {

constexpr Vec2 kScreen{1080, 1920};

TEST(UIBuilderTest, BuildsNamedWiredElementsThatWork) {
    World world;
    GameObject* canvas = MakeCanvas("HUD", 4);
    EXPECT_EQ(canvas->GetComponent<Canvas>()->sortingOrder, 4);
    GameObject* dialog = MakePanel("Lvl_Fail_Dialog", canvas, {0, 0}, {1, 1}, {0, 0, 0, 0.6f}, true);
    int restarts = 0;
    Button* retry =
        MakeButton("Retry", dialog, UILayout::Box({0.5f, 0.8f}, {400, 150}), "RETRY", Color::White());
    retry->onClick.AddListener([&] { ++restarts; });
    Text* caption = MakeText("LVL_NO_TXT", dialog, UILayout::Span({0, 0}, {1, 0.1f}), "Level - 1", 64);
    Slider* power = MakeSlider("Tap_To_Move", canvas, UILayout::Span({0.9f, 0.2f}, {0.95f, 0.8f}),
                               {.maxValue = 120, .value = 60, .direction = SliderDirection::BottomToTop});

    EXPECT_EQ(world.Find("Lvl_Fail_Dialog"), dialog);
    EXPECT_EQ(world.Find("Retry"), retry->gameObject());
    EXPECT_EQ(world.Find("LVL_NO_TXT"), caption->gameObject());
    EXPECT_EQ(retry->transform()->Find("Text")->gameObject()->GetComponent<Text>()->text, "RETRY");
    EXPECT_EQ(retry->targetGraphic.get(), retry->GetComponent<Image>());
    EXPECT_FLOAT_EQ(power->value(), 60);
    ASSERT_TRUE(power->fillRect);
    // 60 of 120 is half, and a slider filling from the bottom covers 0.5 to 1, as y runs
    // downwards.
    EXPECT_FLOAT_EQ(power->fillRect->anchorMin.y, 0.5f);

    // The dimmed dialog takes every press; its button gets the ones on it.
    EXPECT_TRUE(DispatchPress(world, {540, 100}, kScreen));
    // The centre of Retry: 0.5 * 1080 = 540 and 0.8 * 1920 = 1536. The press before it fell on the
    // caption strip, y 0 to 192, and did not restart anything.
    EXPECT_TRUE(DispatchPress(world, {540, 1536}, kScreen));
    EXPECT_EQ(restarts, 1);
    dialog->SetActive(false);
    // The slider spans x 972 to 1026, so with the dialog hidden nothing lies under this point.
    EXPECT_FALSE(DispatchPress(world, {540, 1536}, kScreen));
}

TEST(UIBuilderTest, ClearPanelIsAContainerThatNeitherDrawsNorBlocks) {
    World world;
    GameObject* canvas = MakeCanvas("Canvas");
    GameObject* group = MakePanel("Gameplay_Pannel", canvas, UILayout::Stretch());
    EXPECT_EQ(group->GetComponent<Image>(), nullptr);
    EXPECT_FALSE(DispatchPress(world, {10, 10}, kScreen));
    // Even a fully clear colour gets an Image here, which gives the hit test something to find.
    GameObject* invisibleWall = MakePanel("Wall", canvas, UILayout::Stretch(), Color::Clear(), true);
    EXPECT_EQ(HitTest(world, {10, 10}, kScreen), invisibleWall->GetComponent<Image>());
}

}  // namespace
}  // namespace ft::test
