#include "platform/render/gl_renderer.hpp"

#include <cstdlib>
#include <string>

#include "platform/particles/particle_system.hpp"
#include "platform/render/light.hpp"
#include "platform/render/mesh_builders.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/render/png.hpp"
#include "platform/render/shadow_governor.hpp"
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
    AddBox({0, 0, 5}, Unlit(Color::Red()), Vec3(0.1f));  // leaves face culling on behind it
    // The second frame starts from the state the first one left.
    for (int frame = 0; frame < 2; ++frame) {
        Draw();
        const Rgba top = At(0.5f, 0.0f), middle = At(0.4f, 0.5f), bottom = At(0.5f, 0.999f);
        EXPECT_GT(top.b, top.r);
        EXPECT_GE(middle.g, 230) << "eye level is the horizon colour";
        EXPECT_LT(middle.r + middle.b, 40);
        EXPECT_GT(bottom.r, bottom.b);
    }
}

TEST_F(GlRender, CameraBackgroundFillsTheViewWithoutASky) {
    camera->backgroundColor = {0, 1, 0, 1};
    Draw();
    ExpectColor(At(0.5f, 0.5f), {0, 255, 0, 255});
}

TEST_F(GlRender, FacesTowardTheLightAreBrighterThanAmbientOnly) {
    RenderSettings::ambientColor = {0.2f, 0.2f, 0.2f, 1};
    RenderSettings::groundShare = 1.0f;  // the same ambient from every side
    AddBox({0, 0, 5}, MakeMaterial(Color::White()), Vec3(2.0f));
    Light* sun = AddLight({0, 0, 0});  // shines along +Z, onto the face the camera sees
    Draw();
    const Rgba lit = At(0.5f, 0.5f);
    EXPECT_GT(lit.r, 240);
    sun->transform()->SetLocalEulerAngles({0, 180, 0});  // now from behind the box
    Draw();
    ExpectColor(At(0.5f, 0.5f), {51, 51, 51, 255}, 4);
}

TEST_F(GlRender, AmbientFromTheSkyLightsTopsMoreThanUndersides) {
    RenderSettings::ambientColor = {0.8f, 0.8f, 0.8f, 1};
    RenderSettings::groundShare = 0.5f;
    AddBox({0, 0, 5}, MakeMaterial(Color::White()), Vec3(2.0f));
    camera->transform()->localPosition = {0, 5, 5};
    camera->transform()->SetLocalEulerAngles({90, 0, 0});
    Draw();
    ExpectColor(At(0.5f, 0.5f), {204, 204, 204, 255}, 4);
    camera->transform()->localPosition = {0, -5, 5};
    camera->transform()->SetLocalEulerAngles({-90, 0, 0});
    Draw();
    ExpectColor(At(0.5f, 0.5f), {102, 102, 102, 255}, 4);
}

TEST_F(GlRender, DistantMeshesFadeIntoTheHorizon) {
    RenderSettings::skybox = MakeSky({0, 0, 1, 1}, {0, 1, 0, 1}, {1, 0, 0, 1});
    RenderSettings::ambientColor = Color::White();
    RenderSettings::groundShare = 1.0f;
    Transform* box = AddBox({0, 0, 5}, MakeMaterial(Color::White()))->transform();
    Draw();
    EXPECT_GT(At(0.5f, 0.5f).r, 240) << "near: its own colour";
    box->localPosition = {0, 0, 250};
    box->localScale = Vec3(100.0f);
    Draw();
    const Rgba far = At(0.5f, 0.5f);
    EXPECT_GT(far.g, far.r + 120) << "far: mostly the horizon's green";
    // A scene measured in centimetres hazes by the same metres.
    RenderSettings::unitsPerMetre = 100.0f;
    box->localPosition = {0, 0, 500};
    box->localScale = Vec3(100.0f);
    Draw();
    EXPECT_GT(At(0.5f, 0.5f).r, 240) << "5 m away in centimetres: its own colour";
}

// The sun's shadow falls on the ground in front of a floating box, and goes when shadows are off; a crowd
// over the caster budget falls back to the smaller map without the pebbles, then nearer, then to none.
class GlShadow : public GlRender {
protected:
    void SetUp() override {
        GlRender::SetUp();
        if (IsSkipped()) return;
        RenderSettings::ambientColor = {0.3f, 0.3f, 0.3f, 1};
        camera->transform()->localPosition = {0, 6, -8};
        camera->transform()->SetLocalEulerAngles({35, 0, 0});
        sun = AddLight({60, 180, 0});  // down and toward the camera: the shadow falls in sight
        GameObject* ground = world.CreateObject("Ground");
        AddMeshRenderer(ground, MakePlane({30, 30}), MakeMaterial(Color::White()));
        AddBox(kBox, MakeMaterial(Color::Red()));
    }
    // Brightness of the ground where the box's shadow falls, and beside it. Two frames: on a rasterizer
    // on the CPU the lit pass reads the map the frame before drew.
    std::pair<int, int> ShadowAndBeside() {
        Draw();
        Draw();
        return ShadowAndBesideNow();
    }
    // ... in the frame last drawn.
    std::pair<int, int> ShadowAndBesideNow() {
        const Vec3 d = sun->direction();
        const Vec3 shadow = kBox + d * (kBox.y / -d.y);
        const Vec3 inShadow = camera->WorldToScreenPoint(shadow);
        const Vec3 beside = camera->WorldToScreenPoint(shadow + Vec3(4, 0, 0));
        return {At(inShadow.x, inShadow.y).g, At(beside.x, beside.y).g};
    }
    static constexpr Vec3 kBox{0, 1.5f, 0};
    Light* sun = nullptr;
};

TEST_F(GlShadow, FloatingBoxShadowsTheGroundUntilShadowsAreOff) {
    AddBox({-3, 1, 0}, Unlit(Color::Red()));  // a glow, which casts nothing
    const auto [shadowed, lit] = ShadowAndBeside();
    EXPECT_LT(shadowed + 60, lit);
    EXPECT_EQ(renderer->stats().shadowMapSize, RenderSettings::shadows.mapSize);
    EXPECT_EQ(renderer->stats().shadowCasters, 2);
    RenderSettings::shadows.enabled = false;
    const auto [off, litOff] = ShadowAndBeside();
    EXPECT_NEAR(off, litOff, 3);
    EXPECT_EQ(renderer->stats().shadowMapSize, 0);
}

// A map drawn the frame before is read with the view it was drawn from: the shadow of a still box stays
// where it falls while the camera moves.
TEST_F(GlShadow, AStillCastersShadowStaysPutWhileTheCameraMoves) {
    ShadowAndBeside();
    for (int step = 0; step < 3; ++step) {
        camera->transform()->localPosition += Vec3(0.6f, 0, -1.0f);
        Draw();
        const auto [shadowed, lit] = ShadowAndBesideNow();
        EXPECT_LT(shadowed + 60, lit) << step;
    }
}

// A low camera and the sun behind it: the ground beyond the map's few metres lies deeper from the sun
// than the ground on the map's edge, and must not take that edge for its caster.
TEST_F(GlShadow, GroundBeyondTheMapIsLit) {
    RenderSettings::shadows.distance = 6.0f;
    sun->transform()->SetLocalEulerAngles({60, 0, 0});
    camera->transform()->localPosition = {0, 1, -8};
    camera->transform()->SetLocalEulerAngles({10, 0, 0});
    constexpr float kFarGround = 0.4f;  // just under the horizon, well past 6 m
    constexpr float kAcross[] = {0.1f, 0.3f, 0.7f, 0.9f};
    Draw();
    std::vector<int> shadowed;
    for (float x : kAcross) shadowed.push_back(At(x, kFarGround).g);
    RenderSettings::shadows.enabled = false;
    Draw();
    for (size_t i = 0; i < shadowed.size(); ++i)
        EXPECT_NEAR(shadowed[i], At(kAcross[i], kFarGround).g, 3) << i;
}

TEST_F(GlShadow, OverTheCasterBudgetTheSmallerMapLeavesSmallCastersOut) {
    AddBox({3, 0.05f, 0}, MakeMaterial(Color::Red()), Vec3(0.1f));
    RenderSettings::shadows.casterBudget = 2;
    const auto [shadowed, lit] = ShadowAndBeside();
    EXPECT_LT(shadowed + 60, lit) << "the big box still casts";
    EXPECT_EQ(renderer->stats().shadowMapSize, RenderSettings::shadows.reducedMapSize);
    EXPECT_EQ(renderer->stats().shadowCasters, 2) << "ground and box, not the pebble";

    // One caster: the map draws nearer until the box, 8 m ahead, is out and only the ground is left.
    RenderSettings::shadows.casterBudget = 1;
    const auto [nearer, litNearer] = ShadowAndBeside();
    EXPECT_NEAR(nearer, litNearer, 3) << "the box is beyond the shortened map";
    EXPECT_EQ(renderer->stats().shadowMapSize, RenderSettings::shadows.reducedMapSize);
    EXPECT_EQ(renderer->stats().shadowCasters, 1);
    // None: the ground lies under the camera however near the map draws, so there is no shadow at all.
    RenderSettings::shadows.casterBudget = 0;
    ShadowAndBeside();
    EXPECT_EQ(renderer->stats().shadowMapSize, 0);
    EXPECT_EQ(renderer->stats().shadowCasters, 0);
}

// The governor's level picks the map; the shadow shows at every level but off.
TEST_F(GlShadow, EachShadowLevelDrawsItsMap) {
    const ShadowSettings& settings = RenderSettings::shadows;
    const struct Case {
        ShadowLevel level;
        int mapSize;
    } cases[] = {{ShadowLevel::Full, settings.mapSize},
                 {ShadowLevel::Reduced, settings.reducedMapSize},
                 {ShadowLevel::Near, settings.reducedMapSize},
                 {ShadowLevel::Off, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(ShadowLevelName(c.level));
        renderer->shadowGovernor()->Pin(c.level);
        const auto [shadowed, lit] = ShadowAndBeside();
        EXPECT_EQ(renderer->stats().shadowMapSize, c.mapSize);
        if (c.mapSize > 0)
            EXPECT_LT(shadowed + 60, lit);
        else
            EXPECT_NEAR(shadowed, lit, 3);
    }
}

// Beams and glows throw no shadow: with nothing else there is no map to draw at all.
TEST_F(GlRender, NothingThatCastsMeansNoShadowMap) {
    AddLight({50, 30, 0});
    AddBox({0, 0, 5}, Unlit(Color::Red()));
    Draw();
    EXPECT_EQ(renderer->stats().shadowMapSize, 0);
    ExpectColor(At(0.5f, 0.5f), {255, 0, 0, 255});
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
    // Unlit, the box throws no shadow; a lit one below it does.
    GameObject* caster = world.CreateObject("Caster");
    caster->transform()->localPosition = {1, -2, 5};
    AddMeshRenderer(caster, MakeBox(), MakeMaterial({1, 1, 1, 1}));
    world.CreateObject("Sun")->AddComponent<Light>()->transform()->SetLocalEulerAngles({50, 30, 0});
    renderer.Render(world, window.SizeInPixels());
    EXPECT_GT(renderer.stats().shadowMapSize, 0) << "the shadow map draws on GLES too";
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    ASSERT_TRUE(renderer.ReadPixels(rgba, w, h));
    const uint8_t* centre = &rgba[(static_cast<size_t>(h / 2) * w + w / 2) * 4];
    EXPECT_EQ(centre[0], 0);
    EXPECT_EQ(centre[1], 255);
    EXPECT_EQ(centre[2], 0);
}

// Channel values further than a rounding step from the reference.
int ChannelsOff(const std::vector<uint8_t>& frame, const std::vector<uint8_t>& reference) {
    int off = 0;
    for (size_t i = 0; i < frame.size(); ++i) off += std::abs(int{frame[i]} - int{reference[i]}) > 8;
    return off;
}

// A lit scene compared with a reference frame written earlier by our own PNG writer. Set
// FT_UPDATE_REFERENCE=1 to write it again after an intended change of the look. The tolerance is
// tight enough that the same frame without its shadows fails it.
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
    const int tolerance = static_cast<int>(pixels.size() / 500);
    EXPECT_LT(ChannelsOff(pixels, reference), tolerance);
    RenderSettings::shadows.enabled = false;
    Draw();
    EXPECT_GT(ChannelsOff(pixels, reference), tolerance) << "without its shadows the frame must not pass";
}

}  // namespace
}  // namespace ft
