#include "platform/render/gl_renderer.hpp"

#include <cstdlib>
#include <string>

#include "platform/particles/particle_system.hpp"
#include "platform/render/light.hpp"
#include "platform/render/mesh_builders.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/png.hpp"
#include "platform/render/text_mesh.hpp"
#include "platform/ui/ui_builder.hpp"
#include "tests/platform/render/gl_fixture.hpp"

namespace ft {
namespace {

using test::Rgba;

class GlRender : public test::GlFixture {
protected:
    MeshRenderer* AddBox(Vec3 at, MaterialPtr m, Vec3 size = Vec3(1.0f)) {
        GameObject* o = world.CreateObject("Box");
        o->transform()->localPosition = at;
        return AddMeshRenderer(o, MakeBox(size), std::move(m));
    }
    static MaterialPtr Unlit(Color c) {
        auto m = MakeMaterial(c);
        m->unlit = true;
        return m;
    }
    Light* AddLight(Vec3 euler, float intensity = 1.0f) {
        GameObject* o = world.CreateObject("Sun");
        o->transform()->SetLocalEulerAngles(euler);
        Light* l = o->AddComponent<Light>();
        l->intensity = intensity;
        return l;
    }
};

TEST_F(GlRender, BoxInFrontOfTheCameraOverTheSky) {
    RenderSettings::skybox = MakeSky({0.2f, 0.6f, 0.9f, 1}, {0.2f, 0.6f, 0.9f, 1}, {0.2f, 0.6f, 0.9f, 1});
    AddBox({0, 0, 5}, Unlit(Color::Red()));
    Draw();
    EXPECT_EQ(width, kWidth);
    EXPECT_EQ(height, kHeight);
    ExpectColor(At(0.5f, 0.5f), {255, 0, 0, 255});
    ExpectColor(At(0.02f, 0.02f), {51, 153, 230, 255});
    EXPECT_EQ(At(0.02f, 0.02f).a, 255);
}

TEST_F(GlRender, SkyGradientRunsFromTopThroughHorizonToBottom) {
    RenderSettings::skybox = MakeSky({0, 0, 1, 1}, {0, 1, 0, 1}, {1, 0, 0, 1});
    camera->transform()->SetLocalEulerAngles({0, 0, 0});
    Draw();
    const Rgba top = At(0.5f, 0.0f), middle = At(0.5f, 0.5f), bottom = At(0.5f, 0.999f);
    EXPECT_GT(top.b, top.r);
    EXPECT_GE(middle.g, 230) << "eye level is the horizon colour";
    EXPECT_LT(middle.r + middle.b, 40);
    EXPECT_GT(bottom.r, bottom.b);
}

TEST_F(GlRender, CameraBackgroundFillsTheViewWithoutASky) {
    camera->backgroundColor = {0, 1, 0, 1};
    Draw();
    ExpectColor(At(0.5f, 0.5f), {0, 255, 0, 255});
}

TEST_F(GlRender, FacesTowardTheLightAreBrighterThanAmbientOnly) {
    RenderSettings::ambientColor = {0.2f, 0.2f, 0.2f, 1};
    AddBox({0, 0, 5}, MakeMaterial(Color::White()), Vec3(2.0f));
    Light* sun = AddLight({0, 0, 0});  // shines along +Z, onto the face the camera sees
    Draw();
    const Rgba lit = At(0.5f, 0.5f);
    EXPECT_GT(lit.r, 240);
    sun->transform()->SetLocalEulerAngles({0, 180, 0});  // now from behind the box
    Draw();
    ExpectColor(At(0.5f, 0.5f), {51, 51, 51, 255}, 4);
}

TEST_F(GlRender, MaterialChangesShowOnEveryRendererSharingIt) {
    const MaterialPtr shared = Unlit(Color::Red());
    AddBox({-0.6f, 0, 5}, shared, Vec3(0.5f));
    AddBox({0.6f, 0, 5}, shared, Vec3(0.5f));
    Draw();
    shared->color = {0, 0, 1, 1};
    Draw();
    for (float x : {0.25f, 0.75f}) ExpectColor(At(x, 0.5f), {0, 0, 255, 255});
}

TEST_F(GlRender, TextureOffsetScrollsTheImage) {
    // Top half white, bottom half black; shifting v by half swaps them.
    auto stripes = std::make_shared<Texture>();
    stripes->width = stripes->height = 2;
    stripes->rgba = {255, 255, 255, 255, 255, 255, 255, 255, 0, 0, 0, 255, 0, 0, 0, 255};
    stripes->filter = TextureFilter::Point;
    MaterialPtr m = Unlit(Color::White());
    m->mainTexture = stripes;
    AddBox({0, 0, 3}, m, Vec3(2.0f));
    Draw();
    const Rgba upper = At(0.5f, 0.45f), lower = At(0.5f, 0.55f);
    EXPECT_GT(upper.r, 200);
    EXPECT_LT(lower.r, 50);
    m->mainTextureOffset = {0, 0.5f};
    Draw();
    EXPECT_LT(At(0.5f, 0.45f).r, 50);
    EXPECT_GT(At(0.5f, 0.55f).r, 200);
}

TEST_F(GlRender, GlassBlendsOverWhatIsBehindIt) {
    AddBox({0, 0, 8}, Unlit(Color::Red()), Vec3(3.0f));
    MaterialPtr glass = Unlit({0, 0, 1, 0.5f});
    glass->transparent = true;
    AddBox({0, 0, 4}, glass, Vec3(1.0f));
    Draw();
    ExpectColor(At(0.5f, 0.5f), {128, 0, 128, 255}, 4);
}

TEST_F(GlRender, FiveHundredRenderersSharingAMeshCostOneDrawCall) {
    const MeshPtr box = MakeBox(Vec3(0.3f));
    const MaterialPtr m = MakeMaterial({0.8f, 0.7f, 0.2f, 1});
    for (int i = 0; i < 500; ++i) {
        GameObject* o = world.CreateObject("Runner");
        o->transform()->localPosition = {static_cast<float>(i % 20) - 10.0f,
                                         static_cast<float>(i / 20) * 0.2f - 2, 40};
        AddMeshRenderer(o, box, m);
    }
    for (int frame = 0; frame < 2; ++frame) {
        Draw();
        EXPECT_EQ(renderer->stats().drawCalls, 1);
        EXPECT_EQ(renderer->stats().instances, 500);
        EXPECT_EQ(renderer->stats().triangles, 500 * 12);
    }
}

TEST_F(GlRender, InterfaceImagesTextsAndFillsDrawOnTop) {
    AddBox({0, 0, 10}, Unlit(Color::Red()), {20, 20, 1});
    GameObject* canvas = MakeCanvas("Canvas");
    MakeImage("Bar", canvas, UILayout::Span({0, 0.9f}, {1, 1}), nullptr, {0, 1, 0, 1});
    Image* dial = MakeImage("Dial", canvas, UILayout::Span({0, 0}, {1, 0.5f}), nullptr, {0, 0, 1, 1});
    dial->type = ImageType::Filled;
    dial->fillMethod = FillMethod::Radial360;
    dial->fillOrigin = FillOrigin::RadialTop;
    dial->SetFillAmount(0.25f);  // clockwise from the top: only the top-right quarter
    MakeText("Label", canvas, UILayout::Span({0, 0.55f}, {1, 0.85f}), "WWWW", 300, Color::White());
    Draw();
    ExpectColor(At(0.5f, 0.95f), {0, 255, 0, 255});
    ExpectColor(At(0.75f, 0.1f), {0, 0, 255, 255});
    ExpectColor(At(0.25f, 0.1f), {255, 0, 0, 255});
    ExpectColor(At(0.25f, 0.4f), {255, 0, 0, 255});
    int white = 0;
    for (float y = 0.55f; y < 0.85f; y += 0.01f)
        for (float x = 0; x < 1; x += 0.02f) white += At(x, y).g > 200 && At(x, y).b > 200;
    EXPECT_GT(white, 20) << "no text drawn";
    EXPECT_GE(renderer->stats().uiItems, 3);
}

TEST_F(GlRender, WorldTextStandsUpAndReadsLeftToRight) {
    GameObject* o = world.CreateObject("Sign");
    o->transform()->localPosition = {0, 0, 5};
    TextMesh* text = o->AddComponent<TextMesh>();
    text->text = "I";
    text->characterSize = 2.0f;
    text->anchor = TextMeshAnchor::MiddleLeft;  // the text starts at the centre and runs right
    Draw();
    int left = 0, right = 0;
    for (float y = 0.3f; y < 0.7f; y += 0.01f)
        for (float x = 0; x < 1; x += 0.01f) (x < 0.5f ? left : right) += At(x, y).r > 128;
    EXPECT_EQ(left, 0);
    EXPECT_GT(right, 5);
}

TEST_F(GlRender, ParticlesDrawAsCameraFacingQuads) {
    GameObject* o = world.CreateObject("Sparks");
    o->transform()->localPosition = {0, 0, 4};
    auto* sparks = o->AddComponent<ParticleSystem>();
    sparks->playOnAwake = false;
    sparks->startSpeed = 0;
    sparks->startSize = 1.5f;
    sparks->startColor = {1, 1, 0, 1};
    sparks->Emit(5);
    Draw();
    EXPECT_EQ(renderer->stats().particles, 5);
    const Rgba c = At(0.5f, 0.5f);
    EXPECT_GT(c.r, 200);
    EXPECT_GT(c.g, 200);
    EXPECT_LT(c.b, 60);
}

TEST_F(GlRender, ResizedWindowGivesItsSizeAndKeepsTheCameraAspect) {
    window.Resize(120, 120);
    Draw();
    EXPECT_EQ(width, 120);
    EXPECT_EQ(height, 120);
    EXPECT_FLOAT_EQ(camera->aspect, 1.0f);
}

// The phone's GLES 3.0 path shares the shaders; only their version line differs.
TEST(GlRenderGles, SameSceneDrawsThroughAGlesContext) {
    SdlWindow window;
    if (!window.Open("gles test", true, true)) GTEST_SKIP() << "no GLES context can be created here";
    ASSERT_TRUE(window.gles());
    window.Resize(90, 160);
    GlRenderer renderer(true);
    ASSERT_TRUE(renderer.ok());
    World world;
    world.CreateObject("Camera")->AddComponent<Camera>();
    GameObject* box = world.CreateObject("Box");
    box->transform()->localPosition = {0, 0, 5};
    MaterialPtr m = MakeMaterial({0, 1, 0, 1});
    m->unlit = true;
    AddMeshRenderer(box, MakeBox(), m);
    renderer.Render(world, window.SizeInPixels());
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    ASSERT_TRUE(renderer.ReadPixels(rgba, w, h));
    const uint8_t* centre = &rgba[(static_cast<size_t>(h / 2) * w + w / 2) * 4];
    EXPECT_EQ(centre[0], 0);
    EXPECT_EQ(centre[1], 255);
    EXPECT_EQ(centre[2], 0);
}

// A lit scene compared with a reference frame written earlier by our own PNG writer. Set
// FT_UPDATE_REFERENCE=1 to write it again after an intended change of the look.
TEST_F(GlRender, LitSceneMatchesTheReferenceImage) {
    RenderSettings::skybox = MakeSky({0.2f, 0.4f, 0.9f, 1}, {0.8f, 0.85f, 0.9f, 1}, {0.3f, 0.3f, 0.3f, 1});
    camera->transform()->localPosition = {0, 2, -4};
    camera->transform()->SetLocalEulerAngles({20, 0, 0});
    AddLight({50, 30, 0});
    GameObject* ground = world.CreateObject("Ground");
    AddMeshRenderer(ground, MakePlane({10, 10}), MakeMaterial({0.4f, 0.7f, 0.3f, 1}));
    AddBox({-0.8f, 0.5f, 1}, MakeMaterial({0.9f, 0.2f, 0.2f, 1}));
    GameObject* ball = world.CreateObject("Ball");
    ball->transform()->localPosition = {0.9f, 0.6f, 1.5f};
    AddMeshRenderer(ball, MakeSphere(0.6f), MakeMaterial({0.2f, 0.3f, 0.9f, 1}));
    Draw();
    const std::string path = std::string(std::getenv("FT_SOURCE_DIR") ? std::getenv("FT_SOURCE_DIR") : ".") +
                             "/tests/platform/render/data/lit_scene.png";
    if (std::getenv("FT_UPDATE_REFERENCE")) {
        ASSERT_TRUE(WritePng(path, pixels, width, height));
    }
    std::vector<uint8_t> reference;
    int rw = 0, rh = 0;
    ASSERT_TRUE(ReadPng(path, reference, rw, rh)) << "missing reference " << path;
    ASSERT_EQ(rw, width);
    ASSERT_EQ(rh, height);
    int off = 0, worst = 0;
    for (size_t i = 0; i < pixels.size(); ++i) {
        const int d = std::abs(int{pixels[i]} - int{reference[i]});
        worst = std::max(worst, d);
        off += d > 8;
    }
    EXPECT_LT(off, static_cast<int>(pixels.size() / 100)) << "worst channel difference " << worst;
}

}  // namespace
}  // namespace ft
