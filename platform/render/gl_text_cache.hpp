#pragma once
// Rendered strings as GL textures, keyed by (text, pixel size, bold, wrap width, alignment); a string
// not drawn for a while is dropped, so a ticking clock does not pile up textures.
// Include only from the GL renderer's .cpp files.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <tuple>

#include "platform/render/gl_api.hpp"
#include "platform/render/text_rasterizer.hpp"

namespace ft {

struct GpuText {
    GLuint texture = 0;
    int width = 0, height = 0;
    uint64_t lastUsed = 0;
};

class GlTextCache {
public:
    static constexpr uint64_t kKeepFrames = 120;

    ~GlTextCache();
    // The texture of the string, rendering it on first use; nullptr when nothing can be drawn.
    const GpuText* Get(std::string_view text, int pixelSize, bool bold, int wrapWidth, int align);
    // Starts a frame: strings unused for kKeepFrames frames are freed.
    void NextFrame();
    size_t size() const { return entries_.size(); }

private:
    struct Key {
        std::string text;
        int pixelSize, wrapWidth, align;
        bool bold;
    };
    struct KeyView {
        std::string_view text;
        int pixelSize, wrapWidth, align;
        bool bold;
    };
    // Compares stored keys with views, so a lookup builds no string.
    struct Less {
        using is_transparent = void;
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            return std::tie(a.pixelSize, a.wrapWidth, a.align, a.bold, a.text) <
                   std::tie(b.pixelSize, b.wrapWidth, b.align, b.bold, b.text);
        }
    };
    std::map<Key, GpuText, Less> entries_;
    TextRasterizer rasterizer_;
    RasterText scratch_;
    uint64_t frame_ = 0;
};

}  // namespace ft
