/*
 * Owns one square depth texture and the framebuffer that renders into it. Resize has to succeed
 * before Begin, which binds and clears the target for a depth pass. A Resize that fails ends with
 * both GL names and the size at zero, as in a new object.
 */
#include "platform/render/gl_shadow_map.hpp"

#include <string>

#include "platform/core/log.hpp"

namespace ft {

GlShadowMap::~GlShadowMap() {
    Release();
}

void GlShadowMap::Release() {
    if (framebuffer_) gl::DeleteFramebuffers(1, &framebuffer_);
    if (texture_) gl::DeleteTextures(1, &texture_);
    framebuffer_ = texture_ = 0;
    size_ = 0;
}

bool GlShadowMap::Resize(int size) {
    // An unchanged size returns before any GL call, so bindings stay as they were; a real resize
    // leaves framebuffer 0 bound.
    if (size == size_ && framebuffer_) return true;
    Release();
    gl::GenTextures(1, &texture_);
    gl::BindTexture(GL_TEXTURE_2D, texture_);
    // 24-bit integer depth is the one format both GL 3.3 and GLES 3.0 promise to draw into.
    gl::TexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                   nullptr);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // A lookup yields 1 where the reference depth is at most the stored one, else 0; with linear
    // filtering, three passing texels of four, equally weighted, give 0.75.
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    gl::GenFramebuffers(1, &framebuffer_);
    gl::BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    gl::FramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
    const GLenum none = GL_NONE;
    gl::DrawBuffers(1, &none);
    gl::ReadBuffer(GL_NONE);
    const bool complete = gl::CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        Log::Warning("shadow map of " + std::to_string(size) +
                     " texels cannot be drawn into; shadows are off");
        Release();
        return false;
    }
    size_ = size;
    return true;
}

void GlShadowMap::Begin() const {
    gl::BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    gl::Viewport(0, 0, size_, size_);
    // Clearing obeys the depth mask, so writes must be on first or the old depths would stay.
    gl::DepthMask(GL_TRUE);
    gl::Clear(GL_DEPTH_BUFFER_BIT);
}

}  // namespace ft
