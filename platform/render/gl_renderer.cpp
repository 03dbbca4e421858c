#include "platform/render/gl_renderer.hpp"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/core/log.hpp"
#include "platform/core/transform.hpp"
#include "platform/particles/particle_system.hpp"
#include "platform/render/camera.hpp"
#include "platform/render/gl_api.hpp"
#include "platform/render/gl_mesh_cache.hpp"
#include "platform/render/gl_program.hpp"
#include "platform/render/gl_shaders.hpp"
#include "platform/render/gl_text_cache.hpp"
#include "platform/render/gl_texture_cache.hpp"
#include "platform/render/light.hpp"
#include "platform/render/render_queue.hpp"
#include "platform/render/render_settings.hpp"
#include "platform/render/text_mesh.hpp"
#include "platform/ui/ui_draw_list.hpp"

namespace ft {

namespace {

constexpr int kWorldTextPixels = 64;  // raster size of world texts; the quad scales it to characterSize
constexpr uint64_t kSweepEveryFrames = 300;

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

struct GlRenderer::State {
    bool gles = false;
    bool ok = false;
    GlProgram meshProgram, skyProgram, quadProgram, particleProgram;
    // Made once the GL functions are loaded: they call GL as they are built and destroyed.
    std::unique_ptr<GlMeshCache> meshes;
    std::unique_ptr<GlTextureCache> textures;
    std::unique_ptr<GlTextCache> texts;
    RenderQueue queue;
    GLuint emptyVao = 0, instanceBuffer = 0, particleVao = 0, particleBuffer = 0;
    size_t instanceCapacity = 0, particleCapacity = 0;
    size_t streamOffset = 0;  // bytes of the instance stream used so far this frame
    std::vector<ParticleInstance> particles;
    std::vector<UIDrawItem> uiItems;
    RenderStats stats;
    int width = 0, height = 0;
    uint64_t frame = 0;
    Mat4 viewProjection{1.0f};

    void Setup();
    void BeginFrame(Vec2 size);
    void DrawSky(const Camera& camera);
    void SetLighting(const Camera& camera);
    void SetMaterial(const Material& m);
    void DrawInstances(const MeshPtr& mesh, int subMesh, const Material& m, const InstanceData* data,
                       size_t count);
    void DrawOpaque();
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

void GlRenderer::State::Setup() {
    ok = meshProgram.Build("mesh", gles, shaders::kMeshVertex, shaders::kMeshFragment) &&
         skyProgram.Build("sky", gles, shaders::kSkyVertex, shaders::kSkyFragment) &&
         quadProgram.Build("quad", gles, shaders::kQuadVertex, shaders::kQuadFragment) &&
         particleProgram.Build("particle", gles, shaders::kParticleVertex, shaders::kParticleFragment);
    if (!ok) return;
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
    if (const Camera* camera = Camera::main()) {
        s.viewProjection = camera->projectionMatrix() * camera->viewMatrix();
        if (RenderSettings::skybox) s.DrawSky(*camera);
        s.queue.Build(*camera);
        s.SetLighting(*camera);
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
    gl::Viewport(0, 0, width, height);
    const Camera* camera = Camera::main();
    const Color bg = camera ? camera->backgroundColor : Color::Black();
    gl::ClearColor(bg.r, bg.g, bg.b, 1.0f);
    gl::DepthMask(GL_TRUE);
    gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Our meshes wind outward faces so that they appear clockwise once mapped into GL's view space.
    gl::FrontFace(GL_CW);
    gl::CullFace(GL_BACK);
    gl::DepthFunc(GL_LEQUAL);
}

void GlRenderer::State::DrawSky(const Camera& camera) {
    const SkyMaterial& sky = *RenderSettings::skybox;
    gl::Disable(GL_DEPTH_TEST);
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

void GlRenderer::State::SetLighting(const Camera& camera) {
    gl::UseProgram(meshProgram.id());
    gl::UniformMatrix4fv(meshProgram.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
    const Light* light = Light::main();
    const Vec3 dir = light ? light->direction() : Vec3(0, -1, 0);
    const Vec3 color = light ? Rgb(light->color) * light->intensity : Vec3(0.0f);
    gl::Uniform3f(meshProgram.Uniform("uLightDirection"), dir.x, dir.y, dir.z);
    gl::Uniform3f(meshProgram.Uniform("uLightColor"), color.x, color.y, color.z);
    const Color a = RenderSettings::ambientColor;
    gl::Uniform3f(meshProgram.Uniform("uAmbient"), a.r, a.g, a.b);
    const Vec3 eye = camera.transform()->position();
    gl::Uniform3f(meshProgram.Uniform("uEye"), eye.x, eye.y, eye.z);
    gl::Uniform1i(meshProgram.Uniform("uTexture"), 0);
    // One stream for every instance of the frame, opaque and transparent.
    size_t total = queue.transparentInstances().size();
    for (const DrawBatch* b : queue.opaque()) total += b->instances.size();
    PrepareStream(instanceBuffer, instanceCapacity, std::max<size_t>(total, 1) * sizeof(InstanceData));
    streamOffset = 0;
}

void GlRenderer::State::SetMaterial(const Material& m) {
    gl::Uniform4f(meshProgram.Uniform("uColor"), m.color.r, m.color.g, m.color.b, m.color.a);
    gl::Uniform3f(meshProgram.Uniform("uEmission"), m.emission.r, m.emission.g, m.emission.b);
    gl::Uniform1i(meshProgram.Uniform("uUnlit"), m.unlit ? 1 : 0);
    gl::Uniform2f(meshProgram.Uniform("uUvOffset"), m.mainTextureOffset.x, m.mainTextureOffset.y);
    gl::Uniform2f(meshProgram.Uniform("uUvScale"), m.mainTextureScale.x, m.mainTextureScale.y);
    GLuint texture = textures->white();
    if (const Texture* t = m.mainTexture.get(); t && t->valid())
        texture = textures->Get(m.mainTexture, t->rgba.data(), t->width, t->height,
                                t->wrap == TextureWrap::Repeat, t->filter == TextureFilter::Linear);
    gl::ActiveTexture(GL_TEXTURE0);
    gl::BindTexture(GL_TEXTURE_2D, texture);
}

void GlRenderer::State::DrawInstances(const MeshPtr& mesh, int subMesh, const Material& m,
                                      const InstanceData* data, size_t count) {
    const size_t offset = streamOffset;
    const SubMesh sub = mesh->subMesh(subMesh);
    if (count == 0 || sub.indexCount == 0) return;
    const GpuMesh& gpu = meshes->Get(mesh);
    SetMaterial(m);
    gl::BindVertexArray(gpu.vao);
    gl::BindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    const GLsizeiptr bytes = static_cast<GLsizeiptr>(count * sizeof(InstanceData));
    gl::BufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(offset), bytes, data);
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
    streamOffset += static_cast<size_t>(bytes);
    ++stats.drawCalls;
    stats.instances += static_cast<int>(count);
    stats.triangles += static_cast<int>(sub.indexCount / 3 * count);
}

void GlRenderer::State::DrawOpaque() {
    gl::Enable(GL_DEPTH_TEST);
    gl::Enable(GL_CULL_FACE);
    gl::Disable(GL_BLEND);
    gl::DepthMask(GL_TRUE);
    for (const DrawBatch* b : queue.opaque())
        DrawInstances(b->mesh, b->subMesh, *b->material, b->instances.data(), b->instances.size());
}

void GlRenderer::State::DrawTransparent() {
    gl::Enable(GL_DEPTH_TEST);
    gl::Enable(GL_CULL_FACE);
    gl::Enable(GL_BLEND);
    gl::BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    gl::DepthMask(GL_FALSE);
    gl::UseProgram(meshProgram.id());
    const auto& all = queue.transparentInstances();
    for (const TransparentRun& run : queue.transparent())
        DrawInstances(run.mesh, run.subMesh, *run.material, all.data() + run.first, run.count);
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
