#include "platform/render/gl_renderer.hpp"

#include <algorithm>
#include <array>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <span>

#include "platform/core/log.hpp"
#include "platform/core/transform.hpp"
#include "platform/particles/particle_system.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/gl_api.hpp"
#include "platform/render/gl_mesh_cache.hpp"
#include "platform/render/gl_program.hpp"
#include "platform/render/gl_shaders.hpp"
#include "platform/render/gl_shadow_map.hpp"
#include "platform/render/gl_text_cache.hpp"
#include "platform/render/gl_texture_cache.hpp"
#include "platform/render/light.hpp"
#include "platform/render/render_queue.hpp"
#include "platform/render/render_settings.hpp"
#include "platform/render/shadow_governor.hpp"
#include "platform/render/shadow_view.hpp"
#include "platform/render/software_rasterizer.hpp"
#include "platform/render/text_mesh.hpp"
#include "platform/ui/ui_draw_list.hpp"

namespace ft {

namespace {

constexpr int kWorldTextPixels = 64;  // raster size of world texts; the quad scales it to characterSize
constexpr uint64_t kSweepEveryFrames = 300;
// Depth bias of the shadow pass (slope factor, units) and the lit pass's lookup offset in map texels.
constexpr float kShadowSlopeBias = 2.0f, kShadowUnitBias = 4.0f, kShadowNormalTexels = 1.5f;
// Shadow maps taking turns where each frame reads the one drawn the frame before (readLastFramesMap).
constexpr uint64_t kShadowMapTurns = 3;

struct ParticleInstance {
    Vec4 centreSize;
    Vec4 color;
};

Vec3 Rgb(Color c) {
    return {c.r, c.g, c.b};
}

// Where a radial fill starts, as a direction from the centre in y-down quad space.
Vec2 RadialStart(int origin) {
    switch (origin) {
        case FillOrigin::RadialRight:
            return {1, 0};
        case FillOrigin::RadialTop:
            return {0, -1};
        case FillOrigin::RadialLeft:
            return {-1, 0};
        default:
            return {0, 1};
    }
}

// Grows a stream buffer to hold bytes, then orphans it so this frame's writes do not wait on the last.
void PrepareStream(GLuint buffer, size_t& capacity, size_t bytes) {
    gl::BindBuffer(GL_ARRAY_BUFFER, buffer);
    if (bytes > capacity) capacity = std::max(bytes, capacity * 2);
    gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
}

}  // namespace

// A shadow map with the view it was drawn from and the frame it was drawn in (0: not yet).
struct DrawnShadowMap {
    GlShadowMap map;
    Mat4 matrix{1.0f};
    uint64_t frame = 0;
};

struct GlRenderer::State {
    bool gles = false;
    bool ok = false;
    // A rasterizer on the CPU finishes every pass queued before a map may be read in the frame that drew
    // it, the last frame's included, and before a map may be drawn again while a frame that read it is
    // still queued: that costs a crowd's frame a third. There the lit pass reads the map the frame before
    // drew, while this frame's goes into another of three taking turns, and a moving caster's shadow
    // trails it by a frame. A GPU reads the map it has just drawn.
    bool readLastFramesMap = false;
    // The lit meshes' program without and with the sun's shadow; lit is this frame's.
    GlProgram meshProgram, shadowedProgram, depthProgram, skyProgram, quadProgram, particleProgram;
    const GlProgram* lit = &meshProgram;
    std::array<DrawnShadowMap, kShadowMapTurns> shadowMaps;
    DrawnShadowMap* drawnMap = nullptr;       // this frame's, when it draws one
    const DrawnShadowMap* readMap = nullptr;  // the one the lit pass reads
    ShadowGovernor governor;
    ShadowPlan shadow;
    Mat4 shadowMatrix{1.0f};
    std::vector<size_t> casterCounts;  // each opaque batch's first casterCounts[i] instances cast
    // ... and its first receiverCounts[i] lie in the map's box: the rest are drawn without the shadow's
    // lookups, which would all find it lit.
    std::vector<size_t> receiverCounts;
    // Made once the GL functions are loaded: they call GL as they are built and destroyed.
    std::unique_ptr<GlMeshCache> meshes;
    std::unique_ptr<GlTextureCache> textures;
    std::unique_ptr<GlTextCache> texts;
    RenderQueue queue;
    GLuint emptyVao = 0, instanceBuffer = 0, particleVao = 0, particleBuffer = 0;
    size_t instanceCapacity = 0, particleCapacity = 0;
    std::vector<size_t> opaqueOffsets;  // where each opaque batch's instances start in the stream
    size_t transparentOffset = 0;
    std::vector<ParticleInstance> particles;
    std::vector<UIDrawItem> uiItems;
    RenderStats stats;
    int width = 0, height = 0;
    uint64_t frame = 0;
    Mat4 viewProjection{1.0f};

    void Setup();
    void BeginFrame(Vec2 size);
    void ClearWindow();
    void DrawSky(const Camera& camera);
    void PlanShadows(const Camera& camera);
    void FitShadows(const Camera& camera, const Light& light);
    size_t GatherAllCasters(float minDiameter);
    void ChooseMaps();
    void GatherReceivers();
    void UploadInstances();
    void DrawShadows();
    void SetLighting(const GlProgram& p, const Camera& camera);
    void SetMaterial(const Material& m);
    // Draws count instances from the stream at offset; returns the triangles drawn.
    int DrawInstances(const MeshPtr& mesh, int subMesh, size_t offset, size_t count);
    void DrawLit(const MeshPtr& mesh, int subMesh, const Material& m, size_t offset, size_t count);
    void DrawOpaque();
    void UseLit(const GlProgram& p);
    void DrawTransparent();
    void DrawWorldTexts();
    void DrawParticles(const Camera& camera);
    void DrawQuad(GLuint texture, const Mat4& transform, Vec4 rect, Vec4 uv, Color color, bool alphaOnly);
    void DrawInterface(World& world, Vec2 size);
    void DrawUiItem(const UIDrawItem& item, const Mat4& ortho);
    void SweepCaches();
};

GlRenderer::GlRenderer(bool gles) : state_(std::make_unique<State>()) {
    state_->gles = gles;
    if (!gl::LoadFunctions()) return;
    state_->Setup();
}

GlRenderer::~GlRenderer() {
    if (!state_->ok) return;
    gl::DeleteVertexArrays(1, &state_->emptyVao);
    gl::DeleteVertexArrays(1, &state_->particleVao);
    gl::DeleteBuffers(1, &state_->instanceBuffer);
    gl::DeleteBuffers(1, &state_->particleBuffer);
}

bool GlRenderer::ok() const {
    return state_->ok;
}
RenderStats GlRenderer::stats() const {
    return state_->stats;
}
ShadowGovernor* GlRenderer::shadowGovernor() {
    return &state_->governor;
}

void GlRenderer::State::Setup() {
    ok = meshProgram.Build("mesh", gles, shaders::kMeshVertex, shaders::kMeshFragment) &&
         shadowedProgram.Build("shadowed mesh", gles, shaders::kMeshVertex, shaders::kMeshFragment,
                               "#define SHADOWS\n") &&
         depthProgram.Build("depth", gles, shaders::kDepthVertex, shaders::kDepthFragment) &&
         skyProgram.Build("sky", gles, shaders::kSkyVertex, shaders::kSkyFragment) &&
         quadProgram.Build("quad", gles, shaders::kQuadVertex, shaders::kQuadFragment) &&
         particleProgram.Build("particle", gles, shaders::kParticleVertex, shaders::kParticleFragment);
    if (!ok) return;
    const auto* renderer = reinterpret_cast<const char*>(gl::GetString(GL_RENDERER));
    readLastFramesMap = renderer && NamesSoftwareRasterizer(renderer);
    meshes = std::make_unique<GlMeshCache>();
    textures = std::make_unique<GlTextureCache>();
    texts = std::make_unique<GlTextCache>();
    gl::GenVertexArrays(1, &emptyVao);
    gl::GenBuffers(1, &instanceBuffer);
    gl::GenVertexArrays(1, &particleVao);
    gl::GenBuffers(1, &particleBuffer);
    gl::BindVertexArray(particleVao);
    gl::BindBuffer(GL_ARRAY_BUFFER, particleBuffer);
    for (GLuint i = 0; i < 2; ++i) {
        gl::EnableVertexAttribArray(i);
        gl::VertexAttribPointer(i, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleInstance),
                                reinterpret_cast<void*>(i * sizeof(Vec4)));
        gl::VertexAttribDivisor(i, 1);
    }
    gl::BindVertexArray(0);
}

void GlRenderer::Render(World& world, Vec2 windowSizePixels) {
    State& s = *state_;
    s.stats = {};
    if (!s.ok || windowSizePixels.x < 1 || windowSizePixels.y < 1) return;
    s.BeginFrame(windowSizePixels);
    const Camera* camera = Camera::main();
    if (camera) {
        s.viewProjection = camera->projectionMatrix() * camera->viewMatrix();
        s.queue.Build(*camera);
        s.PlanShadows(*camera);
        s.UploadInstances();
        s.DrawShadows();
    }
    // Cleared only once the shadow map is drawn: a software rasterizer would otherwise finish the
    // clear as a pass of its own and read the cleared window back in for the lit one.
    s.ClearWindow();
    if (camera) {
        if (RenderSettings::skybox) s.DrawSky(*camera);
        s.SetLighting(s.meshProgram, *camera);
        if (s.shadow.mapSize > 0) s.SetLighting(s.shadowedProgram, *camera);
        s.DrawOpaque();
        s.DrawWorldTexts();
        s.DrawTransparent();
        s.DrawParticles(*camera);
    }
    s.DrawInterface(world, windowSizePixels);
    s.SweepCaches();
}

void GlRenderer::State::BeginFrame(Vec2 size) {
    ++frame;
    width = static_cast<int>(size.x);
    height = static_cast<int>(size.y);
    for (Camera* c : Camera::allCameras()) c->aspect = size.x / size.y;
    texts->NextFrame();
    // Our meshes wind outward faces so that they appear clockwise once mapped into GL's view space.
    gl::FrontFace(GL_CW);
    gl::CullFace(GL_BACK);
    gl::DepthFunc(GL_LEQUAL);
}

void GlRenderer::State::ClearWindow() {
    gl::Viewport(0, 0, width, height);
    const Camera* camera = Camera::main();
    const Color bg = camera ? camera->backgroundColor : Color::Black();
    gl::ClearColor(bg.r, bg.g, bg.b, 1.0f);
    gl::DepthMask(GL_TRUE);
    gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void GlRenderer::State::DrawSky(const Camera& camera) {
    const SkyMaterial& sky = *RenderSettings::skybox;
    gl::Disable(GL_DEPTH_TEST);
    // The full-screen triangle winds the other way from our meshes; the last frame may have left culling on.
    gl::Disable(GL_CULL_FACE);
    gl::Disable(GL_BLEND);
    gl::UseProgram(skyProgram.id());
    const Mat4 inverse = glm::inverse(camera.projectionMatrix() * camera.viewMatrix());
    gl::UniformMatrix4fv(skyProgram.Uniform("uInverseViewProjection"), 1, GL_FALSE, glm::value_ptr(inverse));
    gl::Uniform3f(skyProgram.Uniform("uTop"), sky.top.r, sky.top.g, sky.top.b);
    gl::Uniform3f(skyProgram.Uniform("uHorizon"), sky.horizon.r, sky.horizon.g, sky.horizon.b);
    gl::Uniform3f(skyProgram.Uniform("uBottom"), sky.bottom.r, sky.bottom.g, sky.bottom.b);
    gl::BindVertexArray(emptyVao);
    gl::DrawArrays(GL_TRIANGLES, 0, 3);
    ++stats.drawCalls;
}

// One stream for every instance of the frame, opaque and transparent, shared by the shadow and lit passes.
void GlRenderer::State::UploadInstances() {
    size_t total = queue.transparentInstances().size();
    for (const DrawBatch* b : queue.opaque()) total += b->instances.size();
    PrepareStream(instanceBuffer, instanceCapacity, std::max<size_t>(total, 1) * sizeof(InstanceData));
    size_t offset = 0;
    const auto upload = [&offset](const std::vector<InstanceData>& instances) {
        const size_t at = offset;
        const size_t bytes = instances.size() * sizeof(InstanceData);
        gl::BufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(at), static_cast<GLsizeiptr>(bytes),
                          instances.data());
        offset += bytes;
        return at;
    };
    opaqueOffsets.clear();
    for (const DrawBatch* b : queue.opaque()) opaqueOffsets.push_back(upload(b->instances));
    transparentOffset = upload(queue.transparentInstances());
    stats.instances += static_cast<int>(total);
}

// Plans the governor's level, then fits the map around the near view and sorts each batch's casters to
// its front, nearer each time until they fit the budget. A frame where nothing casts skips the map and
// its render target altogether; a failing map switches shadows off for good rather than every frame.
void GlRenderer::State::PlanShadows(const Camera& camera) {
    casterCounts.assign(queue.opaque().size(), 0);
    receiverCounts.assign(queue.opaque().size(), 0);
    drawnMap = nullptr;
    readMap = nullptr;
    const Light* light = Light::main();
    const ShadowSettings& settings = RenderSettings::shadows;
    const ShadowLevel level = governor.level();
    shadow = light ? ft::PlanShadows(settings, level, 0) : ShadowPlan{};
    if (shadow.mapSize == 0) return;
    const size_t budget = static_cast<size_t>(std::max(settings.casterBudget, 0));
    FitShadows(camera, *light);
    size_t casters = GatherAllCasters(shadow.minCaster * RenderSettings::unitsPerMetre);
    if (casters > budget && level == ShadowLevel::Full) {
        shadow = ft::PlanShadows(settings, level, casters);
        FitShadows(camera, *light);
        casters = GatherAllCasters(shadow.minCaster * RenderSettings::unitsPerMetre);
    }
    while (shadow.mapSize != 0 && casters > budget) {
        shadow = NearerShadows(settings, shadow);
        if (shadow.mapSize == 0) break;
        FitShadows(camera, *light);
        casters = GatherAllCasters(shadow.minCaster * RenderSettings::unitsPerMetre);
    }
    if (casters == 0) shadow = {};
    if (shadow.mapSize == 0) return;
    ChooseMaps();
    if (!drawnMap->map.Resize(shadow.mapSize)) {
        RenderSettings::shadows.enabled = false;
        shadow = {};
        drawnMap = nullptr;
        readMap = nullptr;
        return;
    }
    GatherReceivers();
}

// The map read is the one the frame just before drew, where there is one and reading it pays; else this
// frame's own.
void GlRenderer::State::ChooseMaps() {
    drawnMap = &shadowMaps[readLastFramesMap ? frame % kShadowMapTurns : 0];
    drawnMap->matrix = shadowMatrix;
    drawnMap->frame = frame;
    const DrawnShadowMap& last = shadowMaps[(frame - 1) % kShadowMapTurns];
    readMap = readLastFramesMap && last.frame != 0 && last.frame + 1 == frame ? &last : drawnMap;
}

void GlRenderer::State::FitShadows(const Camera& camera, const Light& light) {
    const float metre = RenderSettings::unitsPerMetre;
    shadowMatrix = FitShadowView(camera, light.direction(), shadow.distance * metre,
                                 RenderSettings::shadows.casterReach * metre, shadow.mapSize);
}

// Unlit meshes are beams, glows and markers: light itself, which throws no shadow.
size_t GlRenderer::State::GatherAllCasters(float minDiameter) {
    const auto& batches = queue.opaque();
    size_t total = 0;
    for (size_t i = 0; i < batches.size(); ++i) {
        DrawBatch& b = *batches[i];
        casterCounts[i] =
            b.material->unlit ? 0 : GatherCasters(b.instances, b.bound, shadowMatrix, minDiameter);
        total += casterCounts[i];
    }
    return total;
}

// Behind the casters: what the map leaves out for being small still takes its shadows.
void GlRenderer::State::GatherReceivers() {
    const auto& batches = queue.opaque();
    for (size_t i = 0; i < batches.size(); ++i) {
        DrawBatch& b = *batches[i];
        if (b.material->unlit) continue;
        const std::span<InstanceData> rest = std::span(b.instances).subspan(casterCounts[i]);
        receiverCounts[i] = casterCounts[i] + GatherCasters(rest, b.bound, readMap->matrix, 0.0f);
    }
}

void GlRenderer::State::DrawShadows() {
    if (!drawnMap) return;
    drawnMap->map.Begin();
    gl::Enable(GL_DEPTH_TEST);
    gl::Disable(GL_BLEND);
    // Both faces cast: thin walls and single-sided planes have no back to fall back on.
    gl::Disable(GL_CULL_FACE);
    gl::Enable(GL_POLYGON_OFFSET_FILL);
    gl::PolygonOffset(kShadowSlopeBias, kShadowUnitBias);
    // The map's outermost texels stay clear, so that a lookup beyond the map, clamped to its edge, is lit.
    gl::Enable(GL_SCISSOR_TEST);
    gl::Scissor(1, 1, shadow.mapSize - 2, shadow.mapSize - 2);
    gl::UseProgram(depthProgram.id());
    gl::UniformMatrix4fv(depthProgram.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(shadowMatrix));
    const auto& batches = queue.opaque();
    for (size_t i = 0; i < batches.size(); ++i) {
        const DrawBatch& b = *batches[i];
        const int sub = std::min(b.subMesh, b.shadowMesh->subMeshCount() - 1);
        DrawInstances(b.shadowMesh, sub, opaqueOffsets[i], casterCounts[i]);
        stats.shadowCasters += static_cast<int>(casterCounts[i]);
    }
    gl::Disable(GL_SCISSOR_TEST);
    gl::Disable(GL_POLYGON_OFFSET_FILL);
    gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
    stats.shadowMapSize = shadow.mapSize;
}

void GlRenderer::State::SetLighting(const GlProgram& p, const Camera& camera) {
    gl::UseProgram(p.id());
    gl::UniformMatrix4fv(p.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
    const Light* light = Light::main();
    const Vec3 dir = light ? light->direction() : Vec3(0, -1, 0);
    const Vec3 color = light ? Rgb(light->color) * light->intensity : Vec3(0.0f);
    gl::Uniform3f(p.Uniform("uLightDirection"), dir.x, dir.y, dir.z);
    gl::Uniform3f(p.Uniform("uLightColor"), color.x, color.y, color.z);
    const Vec3 sky = Rgb(RenderSettings::ambientColor);
    const Vec3 ground = sky * RenderSettings::groundShare;
    gl::Uniform3f(p.Uniform("uSkyAmbient"), sky.x, sky.y, sky.z);
    gl::Uniform3f(p.Uniform("uGroundAmbient"), ground.x, ground.y, ground.z);
    const Color fog = RenderSettings::skybox ? RenderSettings::skybox->horizon : camera.backgroundColor;
    gl::Uniform3f(p.Uniform("uFogColor"), fog.r, fog.g, fog.b);
    gl::Uniform1f(p.Uniform("uFogDensity"), RenderSettings::fogDensity / RenderSettings::unitsPerMetre);
    const Vec3 eye = camera.transform()->position();
    gl::Uniform3f(p.Uniform("uEye"), eye.x, eye.y, eye.z);
    gl::Uniform1i(p.Uniform("uTexture"), 0);
    if (&p != &shadowedProgram) return;
    gl::Uniform1i(p.Uniform("uShadowMap"), 1);
    // The map's x row scales world units to its -1..1 width; one texel of it is the lookup's offset unit.
    const Mat4& m = readMap->matrix;
    const float clipPerUnit = glm::length(Vec3(m[0][0], m[1][0], m[2][0]));
    const float unitsPerTexel = 2.0f / (clipPerUnit * static_cast<float>(readMap->map.size()));
    gl::Uniform1f(p.Uniform("uShadowNormalOffset"), kShadowNormalTexels * unitsPerTexel);
    gl::UniformMatrix4fv(p.Uniform("uShadowMatrix"), 1, GL_FALSE, glm::value_ptr(m));
    gl::ActiveTexture(GL_TEXTURE1);
    gl::BindTexture(GL_TEXTURE_2D, readMap->map.texture());
    gl::ActiveTexture(GL_TEXTURE0);
}

void GlRenderer::State::SetMaterial(const Material& m) {
    gl::Uniform4f(lit->Uniform("uColor"), m.color.r, m.color.g, m.color.b, m.color.a);
    gl::Uniform3f(lit->Uniform("uEmission"), m.emission.r, m.emission.g, m.emission.b);
    gl::Uniform1i(lit->Uniform("uUnlit"), m.unlit ? 1 : 0);
    gl::Uniform2f(lit->Uniform("uUvOffset"), m.mainTextureOffset.x, m.mainTextureOffset.y);
    gl::Uniform2f(lit->Uniform("uUvScale"), m.mainTextureScale.x, m.mainTextureScale.y);
    GLuint texture = textures->white();
    if (const Texture* t = m.mainTexture.get(); t && t->valid())
        texture = textures->Get(m.mainTexture, t->rgba.data(), t->width, t->height,
                                t->wrap == TextureWrap::Repeat, t->filter == TextureFilter::Linear);
    gl::ActiveTexture(GL_TEXTURE0);
    gl::BindTexture(GL_TEXTURE_2D, texture);
}

int GlRenderer::State::DrawInstances(const MeshPtr& mesh, int subMesh, size_t offset, size_t count) {
    const SubMesh sub = mesh->subMesh(subMesh);
    if (count == 0 || sub.indexCount == 0) return 0;
    const GpuMesh& gpu = meshes->Get(mesh);
    gl::BindVertexArray(gpu.vao);
    gl::BindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    // Model matrix in locations 3..6, normal matrix columns in 7..9.
    for (GLuint i = 0; i < 7; ++i) {
        const size_t field =
            i < 4 ? i * sizeof(Vec4) : offsetof(InstanceData, normal0) + (i - 4) * sizeof(Vec4);
        gl::EnableVertexAttribArray(3 + i);
        gl::VertexAttribPointer(3 + i, i < 4 ? 4 : 3, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                                reinterpret_cast<void*>(offset + field));
        gl::VertexAttribDivisor(3 + i, 1);
    }
    gl::DrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(sub.indexCount), GL_UNSIGNED_INT,
                              reinterpret_cast<void*>(sub.firstIndex * sizeof(uint32_t)),
                              static_cast<GLsizei>(count));
    return static_cast<int>(sub.indexCount / 3 * count);
}

void GlRenderer::State::DrawLit(const MeshPtr& mesh, int subMesh, const Material& m, size_t offset,
                                size_t count) {
    SetMaterial(m);
    stats.triangles += DrawInstances(mesh, subMesh, offset, count);
    ++stats.drawCalls;
}

// The instances in the shadow's box first, with its program, then the rest without it.
void GlRenderer::State::DrawOpaque() {
    gl::Enable(GL_DEPTH_TEST);
    gl::Enable(GL_CULL_FACE);
    gl::Disable(GL_BLEND);
    gl::DepthMask(GL_TRUE);
    const auto& batches = queue.opaque();
    const auto draw = [&](size_t i, size_t first, size_t end) {
        if (first == end) return;
        DrawLit(batches[i]->mesh, batches[i]->subMesh, *batches[i]->material,
                opaqueOffsets[i] + first * sizeof(InstanceData), end - first);
    };
    if (shadow.mapSize > 0) {
        UseLit(shadowedProgram);
        for (size_t i = 0; i < batches.size(); ++i) draw(i, 0, receiverCounts[i]);
    }
    UseLit(meshProgram);
    for (size_t i = 0; i < batches.size(); ++i) draw(i, receiverCounts[i], batches[i]->instances.size());
}

void GlRenderer::State::UseLit(const GlProgram& p) {
    lit = &p;
    gl::UseProgram(p.id());
}

void GlRenderer::State::DrawTransparent() {
    gl::Enable(GL_DEPTH_TEST);
    gl::Enable(GL_CULL_FACE);
    gl::Enable(GL_BLEND);
    gl::BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    gl::DepthMask(GL_FALSE);
    UseLit(shadow.mapSize > 0 ? shadowedProgram : meshProgram);
    for (const TransparentRun& run : queue.transparent())
        DrawLit(run.mesh, run.subMesh, *run.material, transparentOffset + run.first * sizeof(InstanceData),
                run.count);
    gl::DepthMask(GL_TRUE);
}

void GlRenderer::State::DrawQuad(GLuint texture, const Mat4& transform, Vec4 rect, Vec4 uv, Color color,
                                 bool alphaOnly) {
    gl::UniformMatrix4fv(quadProgram.Uniform("uTransform"), 1, GL_FALSE, glm::value_ptr(transform));
    gl::Uniform4f(quadProgram.Uniform("uRect"), rect.x, rect.y, rect.z, rect.w);
    gl::Uniform4f(quadProgram.Uniform("uUvRect"), uv.x, uv.y, uv.z, uv.w);
    gl::Uniform4f(quadProgram.Uniform("uColor"), color.r, color.g, color.b, color.a);
    gl::Uniform1i(quadProgram.Uniform("uAlphaOnly"), alphaOnly ? 1 : 0);
    gl::BindTexture(GL_TEXTURE_2D, texture);
    gl::DrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    ++stats.drawCalls;
}

void GlRenderer::State::DrawWorldTexts() {
    if (TextMesh::live().empty()) return;
    gl::Enable(GL_DEPTH_TEST);
    gl::Disable(GL_CULL_FACE);
    gl::Enable(GL_BLEND);
    gl::BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    gl::DepthMask(GL_FALSE);
    gl::UseProgram(quadProgram.id());
    gl::Uniform1i(quadProgram.Uniform("uTexture"), 0);
    gl::Uniform1i(quadProgram.Uniform("uRadial"), 0);
    gl::ActiveTexture(GL_TEXTURE0);
    gl::BindVertexArray(emptyVao);
    for (const TextMesh* t : TextMesh::live()) {
        const int align = static_cast<int>(t->anchor) % 3;
        const GpuText* g =
            t->text.empty() ? nullptr : texts->Get(t->text, kWorldTextPixels, t->bold, 0, align);
        if (!g) continue;
        const float scale = t->characterSize / static_cast<float>(kWorldTextPixels);
        const Vec2 size{static_cast<float>(g->width) * scale, static_cast<float>(g->height) * scale};
        const Vec2 topLeft = AnchorToTopLeft(t->anchor) * size;
        // The quad runs y-down like the text image; flip it so the text stands up in the object's plane.
        const Mat4 place = glm::scale(glm::translate(Mat4(1.0f), Vec3(topLeft, 0)), Vec3(size.x, -size.y, 1));
        DrawQuad(g->texture, viewProjection * t->transform()->localToWorldMatrix() * place, {0, 0, 1, 1},
                 {0, 0, 1, 1}, t->color, true);
    }
    gl::DepthMask(GL_TRUE);
}

void GlRenderer::State::DrawParticles(const Camera& camera) {
    particles.clear();
    for (const ParticleSystem* system : ParticleSystem::live()) {
        const Mat4 toWorld = system->simulationToWorld();
        for (const Particle& p : system->particles())
            particles.push_back({Vec4(Vec3(toWorld * Vec4(p.position, 1.0f)), p.size),
                                 Vec4(p.color.r, p.color.g, p.color.b, p.color.a)});
    }
    if (particles.empty()) return;
    gl::Enable(GL_DEPTH_TEST);
    gl::Disable(GL_CULL_FACE);
    gl::Enable(GL_BLEND);
    gl::BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    gl::DepthMask(GL_FALSE);
    gl::UseProgram(particleProgram.id());
    gl::UniformMatrix4fv(particleProgram.Uniform("uViewProjection"), 1, GL_FALSE,
                         glm::value_ptr(viewProjection));
    const Vec3 right = camera.transform()->right(), up = camera.transform()->up();
    gl::Uniform3f(particleProgram.Uniform("uCameraRight"), right.x, right.y, right.z);
    gl::Uniform3f(particleProgram.Uniform("uCameraUp"), up.x, up.y, up.z);
    const size_t bytes = particles.size() * sizeof(ParticleInstance);
    PrepareStream(particleBuffer, particleCapacity, bytes);
    gl::BufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), particles.data());
    gl::BindVertexArray(particleVao);
    gl::DrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(particles.size()));
    gl::DepthMask(GL_TRUE);
    ++stats.drawCalls;
    stats.particles = static_cast<int>(particles.size());
}

void GlRenderer::State::DrawInterface(World& world, Vec2 size) {
    CollectDrawItems(world, size, uiItems);
    stats.uiItems = static_cast<int>(uiItems.size());
    if (uiItems.empty()) return;
    gl::Disable(GL_DEPTH_TEST);
    gl::Disable(GL_CULL_FACE);
    gl::Enable(GL_BLEND);
    gl::BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    gl::UseProgram(quadProgram.id());
    gl::Uniform1i(quadProgram.Uniform("uTexture"), 0);
    gl::ActiveTexture(GL_TEXTURE0);
    gl::BindVertexArray(emptyVao);
    const Mat4 ortho = glm::ortho(0.0f, size.x, size.y, 0.0f, -1.0f, 1.0f);
    for (const UIDrawItem& item : uiItems) DrawUiItem(item, ortho);
}

void GlRenderer::State::DrawUiItem(const UIDrawItem& item, const Mat4& screenOrtho) {
    const Rect& r = item.rect;
    const Mat4 ortho = screenOrtho * DrawTransform(item);
    if (item.kind == UIDrawKind::Text) {
        const int align = HorizontalOf(item.alignment);
        const int px = static_cast<int>(item.fontSizePixels + 0.5f);
        const GpuText* g = texts->Get(item.text, px, item.bold, static_cast<int>(r.w), align);
        if (!g) return;
        const Vec2 size{static_cast<float>(g->width), static_cast<float>(g->height)};
        const float x = r.x + (r.w - size.x) * 0.5f * static_cast<float>(align);
        const float y = r.y + (r.h - size.y) * 0.5f * static_cast<float>(VerticalOf(item.alignment));
        gl::Uniform1i(quadProgram.Uniform("uRadial"), 0);
        DrawQuad(g->texture, ortho, {x, y, size.x, size.y}, {0, 0, 1, 1}, item.color, true);
        return;
    }
    GLuint texture = textures->white();
    if (const Sprite* s = item.sprite.get();
        s && s->width > 0 && s->height > 0 && s->rgba.size() == static_cast<size_t>(s->width) * s->height * 4)
        texture = textures->Get(item.sprite, s->rgba.data(), s->width, s->height, false, true);
    gl::Uniform1i(quadProgram.Uniform("uRadial"), item.radialFill ? 1 : 0);
    if (item.radialFill) {
        const Vec2 start = RadialStart(item.fillOrigin);
        gl::Uniform1f(quadProgram.Uniform("uFill"), item.fillAmount);
        gl::Uniform2f(quadProgram.Uniform("uFillStart"), start.x, start.y);
        gl::Uniform1i(quadProgram.Uniform("uClockwise"), item.fillClockwise ? 1 : 0);
    }
    DrawQuad(texture, ortho, {r.x, r.y, r.w, r.h}, {item.uv.x, item.uv.y, item.uv.w, item.uv.h}, item.color,
             false);
}

void GlRenderer::State::SweepCaches() {
    if (frame % kSweepEveryFrames != 0) return;
    meshes->Sweep();
    textures->Sweep();
}

bool GlRenderer::ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) {
    const State& s = *state_;
    if (!s.ok || s.frame == 0 || s.width <= 0 || s.height <= 0) return false;
    const size_t stride = static_cast<size_t>(s.width) * 4;
    rgba.resize(stride * static_cast<size_t>(s.height));
    gl::PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl::ReadPixels(0, 0, s.width, s.height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // GL reads bottom row first; screenshots go top row first.
    for (int y = 0; y < s.height / 2; ++y)
        std::swap_ranges(rgba.begin() + static_cast<long>(y * stride),
                         rgba.begin() + static_cast<long>((y + 1) * stride),
                         rgba.end() - static_cast<long>((y + 1) * stride));
    // Blending leaves the window's alpha meaningless; a screenshot is opaque.
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    width = s.width;
    height = s.height;
    return true;
}

}  // namespace ft
