// Counts heap allocations to hold the interface's per-frame and per-press paths to none.
#include <gtest/gtest.h>

#include "bench/common/alloc_counter.hpp"

#include <string>

#include "platform/core/world.hpp"
#include "platform/ui/ui_builder.hpp"
#include "platform/ui/ui_draw_list.hpp"
#include "platform/ui/ui_hit_test.hpp"

namespace ft::test {
namespace {

constexpr Vec2 kScreen{720, 1280};

// Warms up the draw list, then measures ten more frames and three presses inside one
// AllocationScope. Anything that allocates for another reason has to stay outside that scope.
TEST(UIAllocationTest, SettledInterfaceDrawsAndTakesPressesWithoutAllocating) {
    World world;
    GameObject* hud = MakeCanvas("HUD", 0);
    GameObject* dialog = MakeCanvas("Dialog", 10);
    int clicks = 0;
    for (int i = 0; i < 20; ++i) {
        // The twenty buttons are stacked strips, each 5% of the height, so together they cover the
        // screen.
        const float y = 0.05f * static_cast<float>(i);
        Button* b =
            MakeButton("B" + std::to_string(i), hud, UILayout::Span({0, y}, {1, y + 0.05f}), "Button");
        b->onClick.AddListener([&clicks] { ++clicks; });
        Image* bar = MakeImage("Bar" + std::to_string(i), b->gameObject(), UILayout::Stretch(), nullptr);
        bar->type = ImageType::Filled;
        bar->SetFillAmount(0.5f);
    }
    MakePanel("Backdrop", dialog, UILayout::Span({0, 0.9f}, {1, 1}), {0, 0, 0, 0.5f}, true);
    std::vector<UIDrawItem> items;
    CollectDrawItems(world, kScreen, items);  // first call sizes the buffers

    const AllocationScope settled;
    for (int frame = 0; frame < 10; ++frame) CollectDrawItems(world, kScreen, items);
    // 0.12 lies in the strip from 0.10 to 0.15, so this clicks one button. The press at 0.95 hits
    // the backdrop, whose canvas sorts above the buttons, so clicks stays at 1. The last y, 1281,
    // is below the 1280 pixel screen.
    const bool onButton = DispatchPress(world, {360, 0.12f * kScreen.y}, kScreen);
    const bool onBackdrop = DispatchPress(world, {360, 0.95f * kScreen.y}, kScreen);
    const bool onNothing = DispatchPress(world, {360, 1281}, kScreen);
    // Read before the EXPECT lines, so that the test framework's own allocations cannot enter the
    // count.
    const uint64_t allocations = settled.allocations();

    EXPECT_EQ(allocations, 0u);
    EXPECT_EQ(items.size(), 61u);  // 20 x (face, label, bar) + backdrop
    EXPECT_TRUE(onButton && onBackdrop && !onNothing);
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace ft::test
