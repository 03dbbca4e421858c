/*
 * Maps an image's address to its GL texture, uploading on first request and holding the image only
 * weakly, so the cache never keeps it alive. Sweep deletes textures whose images are gone.
 */
#include "platform/render/gl_texture_cache.hpp"

namespace ft {

GlTextureCache::GlTextureCache() {
    const uint8_t white[4] = {255, 255, 255, 255};
    white_ = Upload(white, 1, 1, true, false);
}

GlTextureCache::~GlTextureCache() {
    for (auto& [key, e] : entries_) gl::DeleteTextures(1, &e.texture);
    gl::DeleteTextures(1, &white_);
}

// The new texture stays bound to the active unit, and the caller owns it.
GLuint GlTextureCache::Upload(const uint8_t* rgba, int w, int h, bool repeat, bool smooth) {
    GLuint t = 0;
    gl::GenTextures(1, &t);
    gl::BindTexture(GL_TEXTURE_2D, t);
    gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    const GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, smooth ? GL_LINEAR : GL_NEAREST);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, smooth ? GL_LINEAR : GL_NEAREST);
    return t;
}

GLuint GlTextureCache::Get(const std::shared_ptr<const void>& owner, const uint8_t* rgba, int w, int h,
                           bool repeat, bool smooth) {
    // An unusable image gets the shared white pixel, which belongs to the cache.
    if (!owner || !rgba || w <= 0 || h <= 0) return white_;
    auto it = entries_.find(owner.get());
    // A new image can be allocated at a freed one's address, so a matching key counts only while
    // its owner lives. On a hit, repeat and smooth are not consulted: the first upload's settings
    // stay.
    if (it != entries_.end() && !it->second.owner.expired()) return it->second.texture;
    if (it != entries_.end()) {
        gl::DeleteTextures(1, &it->second.texture);
        entries_.erase(it);
    }
    const GLuint t = Upload(rgba, w, h, repeat, smooth);
    entries_[owner.get()] = {t, owner};
    return t;
}

void GlTextureCache::Sweep() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.owner.expired()) {
            gl::DeleteTextures(1, &it->second.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace ft
