/*
 * Checks the icons and shapes that are painted in code into RGBA pixel buffers. Two helpers reduce
 * a sprite to numbers, the alpha at a relative position and the count of mostly opaque pixels, and
 * the tests compare these instead of whole images. That leaves room for small changes in a drawing
 * while still catching an empty, filled, misplaced or wrongly sized one.
 */
#include "platform/ui/sprite_painter.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace ft::test {
namespace {

// Maps u and v in 0..1 to a pixel, dropping the fraction: 0.5 of a width of 101 is column 50, the
// exact middle. Values outside 0..1 would index past the row or the buffer. Pixels are stored row
// by row, four bytes each, with alpha last.
int AlphaAt(const Sprite& s, float u, float v) {
    const int x = static_cast<int>(u * (s.width - 1));
    const int y = static_cast<int>(v * (s.height - 1));
    return s.rgba[(static_cast<size_t>(y) * s.width + x) * 4 + 3];
}

int CoveredPixels(const Sprite& s) {
    int n = 0;
    for (size_t i = 3; i < s.rgba.size(); i += 4) n += s.rgba[i] > 127;
    return n;
}

TEST(SpritePainterTest, EveryIconIsAWellFormedSpriteWithAShape) {
    const std::vector<std::pair<std::string, std::function<SpritePtr()>>> icons{
        {"circle", [] { return MakeCircle(64); }},
        {"rounded_rect", [] { return MakeRoundedRect(64, 64, 12); }},
        {"ring", [] { return MakeRing(64, 8); }},
        {"speaker_on", [] { return MakeSpeakerIcon(true, 64); }},
        {"speaker_off", [] { return MakeSpeakerIcon(false, 64); }},
        {"vibration_on", [] { return MakeVibrationIcon(true, 64); }},
        {"vibration_off", [] { return MakeVibrationIcon(false, 64); }},
        {"star", [] { return MakeStar(64); }},
        {"play", [] { return MakePlayIcon(64); }},
    };
    for (const auto& [name, make] : icons) {
        const SpritePtr s = make();
        EXPECT_EQ(s->name, name);
        // Stops the test on a wrong size, because AlphaAt below indexes the buffer by width and
        // height.
        ASSERT_EQ(s->rgba.size(), 64u * 64u * 4u) << name;
        const int covered = CoveredPixels(*s);
        EXPECT_GT(covered, 64 * 64 / 20) << name;  // a visible shape ...
        EXPECT_LT(covered, 64 * 64) << name;       // ... that is not a filled square
        EXPECT_EQ(AlphaAt(*s, 0, 0), 0) << name;   // every icon leaves its corner clear
    }
}

TEST(SpritePainterTest, ShapesSitWhereTheyShould) {
    const SpritePtr circle = MakeCircle(101, {1, 0, 0, 0.5f});
    // An alpha of 0.5 is 127.5 out of 255 and is stored rounded up.
    EXPECT_EQ(AlphaAt(*circle, 0.5f, 0.5f), 128);  // colour alpha carried through
    // Byte 0 is the red of the corner pixel, which is fully transparent yet keeps the circle's
    // colour: colour is not multiplied by alpha.
    EXPECT_EQ(circle->rgba[0], 255);
    EXPECT_EQ(circle->rgba[1], 0);
    EXPECT_EQ(AlphaAt(*circle, 0, 0), 0);
    const SpritePtr ring = MakeRing(100, 10);
    EXPECT_EQ(AlphaAt(*ring, 0.5f, 0.5f), 0);
    // Row 0.03 * 99 = 2.97 becomes 2, inside the 10 pixel band at the top edge.
    EXPECT_EQ(AlphaAt(*ring, 0.5f, 0.03f), 255);
    const SpritePtr play = MakePlayIcon(100);
    EXPECT_EQ(AlphaAt(*play, 0.3f, 0.5f), 255);
    EXPECT_EQ(AlphaAt(*play, 0.8f, 0.2f), 0);
    // Edges are anti-aliased: some pixels are neither empty nor full.
    int partial = 0;
    // Full coverage is 128 for this half-transparent circle, so 1 to 127 counts as an edge pixel.
    for (size_t i = 3; i < circle->rgba.size(); i += 4)
        partial += circle->rgba[i] > 0 && circle->rgba[i] < 128;
    EXPECT_GT(partial, 0);
}

TEST(SpritePainterTest, OnAndOffIconsDiffer) {
    EXPECT_NE(MakeSpeakerIcon(true, 48)->rgba, MakeSpeakerIcon(false, 48)->rgba);
    EXPECT_GT(CoveredPixels(*MakeVibrationIcon(true, 48)), CoveredPixels(*MakeVibrationIcon(false, 48)));
}

TEST(SpritePainterTest, SizesAreKeptInBounds) {
    const SpritePtr tiny = MakeCircle(0);
    EXPECT_EQ(tiny->width, 1);
    EXPECT_EQ(tiny->rgba.size(), 4u);
    // Both ends of the limit in one call: the width rises to 1 and the height falls to the
    // maximum. Unlimited, the height alone would ask for 4 GiB.
    const SpritePtr wide = MakeRoundedRect(-5, 1 << 30, 4);
    EXPECT_EQ(wide->width, 1);
    EXPECT_EQ(wide->height, kMaxSpriteSize);
    EXPECT_EQ(wide->rgba.size(), static_cast<size_t>(kMaxSpriteSize) * 4);
}

}  // namespace
}  // namespace ft::test
