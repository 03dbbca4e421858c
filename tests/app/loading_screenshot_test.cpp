// The loading screen as the real renderer draws it (SDL's offscreen driver, no display needed),
// compared with the stored reference image. FT_UPDATE_REFERENCE=1 rewrites the reference.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/game_app.hpp"
#include "platform/render/png.hpp"

namespace ft {
namespace {

namespace fs = std::filesystem;

struct Image {
    std::vector<uint8_t> rgba;
    int width = 0, height = 0;
};

// Box-filters an image down to w x h, so that window sizes of different machines compare.
std::vector<float> Shrink(const Image& image, int w, int h) {
    std::vector<float> out(static_cast<size_t>(w * h * 3), 0.0f);
    std::vector<int> counts(static_cast<size_t>(w * h), 0);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const int cell = (y * h / image.height) * w + (x * w / image.width);
            const uint8_t* p = &image.rgba[static_cast<size_t>((y * image.width + x) * 4)];
            for (int c = 0; c < 3; ++c) out[static_cast<size_t>(cell * 3 + c)] += p[c];
            ++counts[static_cast<size_t>(cell)];
        }
    }
    for (size_t i = 0; i < out.size(); ++i) out[i] /= static_cast<float>(std::max(1, counts[i / 3]));
    return out;
}

TEST(LoadingScreenshot, MatchesTheReferenceImage) {
    const fs::path dir = fs::temp_directory_path() / "ft_loading_screenshot";
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path shot = dir / "loading.png";
    // A script steps fixed 1/60 s frames, so the bar stands at the same step on every machine.
    const fs::path script = dir / "shot.txt";
    std::ofstream(script) << "step 40\nscreenshot " << shot.string() << "\n";
    AppOptions options;
    options.seed = 1;
    options.shadows = ShadowLevel::Full;  // however slowly the machine draws it
    options.dataDir = (dir / "data").string();
    options.script = script.string();
    {
        GameApp app(options);
        ASSERT_EQ(app.Run(), 0);
    }
    Image actual;
    ASSERT_TRUE(ReadPng(shot.string(), actual.rgba, actual.width, actual.height));

    const fs::path reference =
        fs::path(std::getenv("FT_SOURCE_DIR")) / "tests/app/reference/loading_screen.png";
    if (const char* update = std::getenv("FT_UPDATE_REFERENCE"); update && std::string(update) == "1")
        fs::copy_file(shot, reference, fs::copy_options::overwrite_existing);
    Image expected;
    ASSERT_TRUE(ReadPng(reference.string(), expected.rgba, expected.width, expected.height))
        << "no reference image at " << reference << " (FT_UPDATE_REFERENCE=1 writes it)";

    // Compare at a coarse grid: the same layout, colours and bar give small differences only.
    constexpr int kW = 45, kH = 80;
    const std::vector<float> a = Shrink(actual, kW, kH), b = Shrink(expected, kW, kH);
    double total = 0;
    int badCells = 0;
    for (size_t i = 0; i < a.size(); i += 3) {
        float cell = 0;
        for (int c = 0; c < 3; ++c) cell = std::max(cell, std::abs(a[i + c] - b[i + c]));
        total += cell;
        badCells += cell > 40.0f;
    }
    EXPECT_LT(total / (kW * kH), 4.0) << "mean difference per cell";
    EXPECT_LT(badCells, kW * kH / 50) << "cells that differ a lot";
}

}  // namespace
}  // namespace ft
