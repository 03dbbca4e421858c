/*
 * Get finds a string by its text and layout settings, rasterizes and uploads it on a miss, and
 * stamps the entry with the current frame. NextFrame advances that counter and deletes entries
 * whose stamp is too old.
 */
#include "platform/render/gl_text_cache.hpp"

#include "platform/render/gl_texture_cache.hpp"

namespace ft {

GlTextCache::~GlTextCache() {
    for (auto& [key, t] : entries_) gl::DeleteTextures(1, &t.texture);
}

const GpuText* GlTextCache::Get(std::string_view text, int pixelSize, bool bold, int wrapWidth, int align) {
    const KeyView view{text, pixelSize, wrapWidth, align, bold};
    if (auto it = entries_.find(view); it != entries_.end()) {
        it->second.lastUsed = frame_;
        return it->second.texture ? &it->second : nullptr;
    }
    GpuText t;
    t.lastUsed = frame_;
    // A string that cannot be drawn is remembered too, so it is not retried every frame.
    if (rasterizer_.Render(text, pixelSize, bold, wrapWidth, align, scratch_)) {
        t.texture =
            GlTextureCache::Upload(scratch_.rgba.data(), scratch_.width, scratch_.height, false, true);
        t.width = scratch_.width;
        t.height = scratch_.height;
    }
    // Map nodes do not move, so the returned pointer stays valid until NextFrame erases this
    // entry.
    auto [it, added] = entries_.emplace(Key{std::string(text), pixelSize, wrapWidth, align, bold}, t);
    return it->second.texture ? &it->second : nullptr;
}

void GlTextCache::NextFrame() {
    ++frame_;
    for (auto it = entries_.begin(); it != entries_.end();) {
        // An entry last used in frame 10 survives frame 130 (120 is not greater than 120) and goes
        // in frame 131.
        if (frame_ - it->second.lastUsed > kKeepFrames) {
            if (it->second.texture) gl::DeleteTextures(1, &it->second.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace ft
