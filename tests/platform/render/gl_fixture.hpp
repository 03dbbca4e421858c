/*
 * Each test starts from reset render settings and a world that already has a camera, and adds only
 * what it wants seen. Draw renders that world and copies the frame into pixels, width and height.
 * At samples this copy, so it needs a Draw first and shows the old frame until the next one.
 */
#pragma once
// A hidden window with the GL renderer (offscreen video driver in tests) and helpers to read pixels.
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/transform.hpp"
#include "platform/core/world.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/gl_renderer.hpp"
#include "platform/render/render_settings.hpp"
#include "platform/render/sdl_window.hpp"

namespace ft::test {

struct Rgba {
    int r, g, b, a;
};

class GlFixture : public ::testing::Test {
protected:
    static constexpr int kWidth = 90, kHeight = 160;

    void SetUp() override {
        RenderSettings::Reset();
        // The skip leaves SetUp with renderer and camera still null, so a derived SetUp must check
        // IsSkipped() before using them.
        if (!window.Open("render test", true)) GTEST_SKIP() << "no OpenGL context can be created here";
        window.Resize(kWidth, kHeight);
        renderer = std::make_unique<GlRenderer>(window.gles());
        ASSERT_TRUE(renderer->ok());
        GameObject* cam = world.CreateObject("Main Camera");
        cam->tag = "MainCamera";
        camera = cam->AddComponent<Camera>();
    }
    void TearDown() override {
        // Goes first, while the window and its context are still open.
        renderer.reset();
        RenderSettings::Reset();
    }

    void Draw() {
        renderer->Render(world, window.SizeInPixels());
        ASSERT_TRUE(renderer->ReadPixels(pixels, width, height));
    }
    // The pixel at a point 0..1 from the top-left of the last frame.
    Rgba At(float x01, float y01) const {
        // 1.0 would land one past the edge: at width 90 it gives 90, clamped to 89.
        const int x = std::min(static_cast<int>(x01 * static_cast<float>(width)), width - 1);
        const int y = std::min(static_cast<int>(y01 * static_cast<float>(height)), height - 1);
        const uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
    // Alpha is not compared.
    static void ExpectColor(Rgba got, Rgba want, int tolerance = 3) {
        EXPECT_NEAR(got.r, want.r, tolerance);
        EXPECT_NEAR(got.g, want.g, tolerance);
        EXPECT_NEAR(got.b, want.b, tolerance);
    }

    SdlWindow window;
    World world;
    std::unique_ptr<GlRenderer> renderer;
    Camera* camera = nullptr;
    std::vector<uint8_t> pixels;
    int width = 0, height = 0;
};

}  // namespace ft::test
