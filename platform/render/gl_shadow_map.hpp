#pragma once
// The sun's depth map: a depth texture behind a framebuffer, read back through a comparison sampler
// so that the hardware filters each lookup. Include only from the GL renderer's .cpp files.
#include "platform/render/gl_api.hpp"

namespace ft {

class GlShadowMap {
public:
    GlShadowMap() = default;
    ~GlShadowMap();
    GlShadowMap(const GlShadowMap&) = delete;
    GlShadowMap& operator=(const GlShadowMap&) = delete;

    // (Re)makes the map at size x size texels; false when the context cannot draw into it.
    bool Resize(int size);
    int size() const { return size_; }
    GLuint texture() const { return texture_; }
    // Targets the map and clears it; the caller restores its own framebuffer and viewport.
    void Begin() const;

private:
    void Release();

    GLuint framebuffer_ = 0, texture_ = 0;
    int size_ = 0;
};

}  // namespace ft
