#pragma once
// GPU copies of images (material textures, interface sprites), keyed by the shared image they came
// from; images never change, so a copy lives until its image is gone. Include only from GL .cpp files.
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "platform/render/gl_api.hpp"

namespace ft {

class GlTextureCache {
public:
    GlTextureCache();
    ~GlTextureCache();

    // The texture of an image of w x h RGBA pixels (rows from the top) owned by owner.
    GLuint Get(const std::shared_ptr<const void>& owner, const uint8_t* rgba, int w, int h, bool repeat,
               bool smooth);
    // One opaque white pixel, for untextured surfaces.
    GLuint white() const { return white_; }
    void Sweep();

    // A new texture from pixels, for callers that manage its life themselves.
    static GLuint Upload(const uint8_t* rgba, int w, int h, bool repeat, bool smooth);

private:
    struct Entry {
        GLuint texture = 0;
        std::weak_ptr<const void> owner;
    };
    std::unordered_map<const void*, Entry> entries_;
    GLuint white_ = 0;
};

}  // namespace ft
