/*
 * Steps a frame animation on a fixed clock and checks which of its three sprites the image shows.
 * The fixture puts the image and the animation on one object and hands over the frames before the
 * build ends. The tests then advance a quarter of a second at a time and look up the shown sprite
 * in the same list.
 */
#include "dressing/gif_anim.hpp"

#include <gtest/gtest.h>

#include "platform/core/world.hpp"
#include "platform/ui/raw_image.hpp"

namespace ft {
namespace {

class GifAnimTest : public ::testing::Test {
protected:
    GifAnimTest() {
        GameObject* o = world.CreateObject("Hand");
        image = o->AddComponent<RawImage>();
        for (int i = 0; i < 3; ++i)
            frames.push_back(std::make_shared<Sprite>(Sprite{"frame" + std::to_string(i)}));
        world.BeginBuild();
        anim = o->AddComponent<GIF_Anim>();
        anim->All_Anim_img = frames;
        world.EndBuild();
    }
    // The frame shown after each quarter of a second, as an index (-1: none yet).
    int ShownAfterQuarter() {
        for (int i = 0; i < 15; ++i) world.Frame(1.0f / 60);
        for (size_t f = 0; f < frames.size(); ++f)
            if (image->texture == frames[f]) return static_cast<int>(f);
        return -1;
    }

    World world;
    RawImage* image = nullptr;
    GIF_Anim* anim = nullptr;
    std::vector<SpritePtr> frames;
};

TEST_F(GifAnimTest, AFrameEveryQuarterTheLastHeldOneTickMore) {
    // One round takes four quarters, not three: frame 2 stays for a second tick before frame 0
    // returns.
    const int expected[] = {0, 1, 2, 2, 0, 1, 2, 2, 0};  // at 0.25 s, 0.5 s, ...
    for (int quarter = 0; quarter < 9; ++quarter)
        EXPECT_EQ(ShownAfterQuarter(), expected[quarter]) << quarter;
}

TEST_F(GifAnimTest, EnablingAgainStartsFromTheFirstFrame) {
    ShownAfterQuarter();
    ShownAfterQuarter();
    // The two quarters so far have shown frames 0 and 1, so without a restart the next would be
    // frame 2.
    anim->gameObject()->SetActive(false);
    anim->gameObject()->SetActive(true);
    EXPECT_EQ(ShownAfterQuarter(), 0);
    EXPECT_EQ(ShownAfterQuarter(), 1);
}

TEST_F(GifAnimTest, NoFramesLeavesTheImageAlone) {
    anim->All_Anim_img.clear();
    for (int i = 0; i < 4; ++i) EXPECT_EQ(ShownAfterQuarter(), -1);
    EXPECT_EQ(anim->temp_id, 0);
}

}  // namespace
}  // namespace ft
