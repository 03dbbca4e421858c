/*
 * Checks the PNG encoder and decoder against each other, in memory and through a file on disk,
 * pins the first bytes of the output to the format, and shows that damaged input and mismatched
 * sizes are refused.
 */
#include "platform/render/png.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "platform/core/log.hpp"

namespace ft {
namespace {

// The bytes vary from one to the next, starting 0, 221, 187, 153, so swapped channels or shifted
// rows would show up when images are compared.
std::vector<uint8_t> Pattern(int w, int h) {
    std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4);
    for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<uint8_t>((i * 7919u) >> 3);
    return rgba;
}

TEST(Png, RoundTripsSmallAndMultiBlockImages) {
    // 200 x 100 needs several stored blocks of at most 65535 bytes.
    for (auto [w, h] : {std::pair{1, 1}, std::pair{3, 2}, std::pair{200, 100}}) {
        SCOPED_TRACE(w * 1000 + h);
        const std::vector<uint8_t> rgba = Pattern(w, h);
        const std::vector<uint8_t> file = EncodePng(rgba, w, h);
        ASSERT_FALSE(file.empty());
        std::vector<uint8_t> back;
        int bw = 0, bh = 0;
        ASSERT_TRUE(DecodePng(file, back, bw, bh));
        EXPECT_EQ(bw, w);
        EXPECT_EQ(bh, h);
        EXPECT_EQ(back, rgba);
    }
}

TEST(Png, FileStartsWithTheSignatureAndHeader) {
    const std::vector<uint8_t> file = EncodePng(Pattern(5, 4), 5, 4);
    // The signature, then the big-endian chunk length 13, IHDR, width 5, height 4, bit depth 8 and
    // colour type 6, which is RGBA.
    const uint8_t expected[] = {137, 'P', 'N', 'G', 13, 10, 26, 10, 0, 0, 0, 13, 'I',
                                'H', 'D', 'R', 0,   0,  0,  5,  0,  0, 0, 4, 8,  6};
    ASSERT_GE(file.size(), sizeof(expected));
    EXPECT_TRUE(std::equal(std::begin(expected), std::end(expected), file.begin()));
}

TEST(Png, DamagedOrForeignFilesAreRefused) {
    const std::vector<uint8_t> good = EncodePng(Pattern(8, 8), 8, 8);
    std::vector<uint8_t> out;
    int w = 0, h = 0;
    // Byte 0 is in the signature. Byte 20 is the top byte of the height, after 8 bytes of
    // signature, 8 of chunk header and 4 of width.
    for (size_t at : {size_t{0}, size_t{20}, good.size() / 2, good.size() - 20}) {
        std::vector<uint8_t> bad = good;
        bad[at] ^= 0x40;
        EXPECT_FALSE(DecodePng(bad, out, w, h)) << "byte " << at << " flipped";
    }
    std::vector<uint8_t> cut(good.begin(), good.begin() + static_cast<long>(good.size() / 2));
    EXPECT_FALSE(DecodePng(cut, out, w, h));
    EXPECT_FALSE(DecodePng({}, out, w, h));
    // The pattern holds 16 bytes, while 3 x 2 pixels need 24.
    EXPECT_TRUE(EncodePng(Pattern(2, 2), 3, 2).empty()) << "size does not match the pixels";
}

TEST(Png, WriteAndReadThroughAFile) {
    const auto path = (std::filesystem::temp_directory_path() / "ft_png_test.png").string();
    const std::vector<uint8_t> rgba = Pattern(16, 9);
    ASSERT_TRUE(WritePng(path, rgba, 16, 9));
    std::vector<uint8_t> back;
    int w = 0, h = 0;
    ASSERT_TRUE(ReadPng(path, back, w, h));
    EXPECT_EQ(back, rgba);
    std::remove(path.c_str());
    // Capturing starts after the good write, so the one counted message belongs to the failing
    // write below.
    LogCapture log;
    EXPECT_FALSE(WritePng("/nonexistent-dir/x.png", rgba, 16, 9));
    EXPECT_EQ(log.Count("/nonexistent-dir/x.png"), 1);
}

}  // namespace
}  // namespace ft
