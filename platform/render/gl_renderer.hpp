#pragma once
// The OpenGL 3.3 core / GLES 3.0 renderer: sky, lit opaque meshes drawn instanced, world texts,
// transparent meshes back to front, particles, then the interface. Needs a current GL context
// (SdlWindow) for its whole life.
#include <memory>

#include "platform/render/renderer.hpp"

namespace ft {

class GlRenderer : public Renderer {
public:
    // Loads the GL functions of the current context; check ok() before use.
    explicit GlRenderer(bool gles = false);
    ~GlRenderer() override;
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // False when a function was missing or a shader failed (the reason is in the log).
    bool ok() const;
    void Render(World& world, Vec2 windowSizePixels) override;
    bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) override;
    RenderStats stats() const override;
    ShadowGovernor* shadowGovernor() override;

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace ft
