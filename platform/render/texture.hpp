#pragma once
// An image in memory for materials: straight-alpha RGBA rows from the top; shared and never changed.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ft {

enum class TextureWrap { Repeat, Clamp };
enum class TextureFilter { Linear, Point };

struct Texture {
    std::string name;
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // width * height * 4 bytes
    TextureWrap wrap = TextureWrap::Repeat;
    TextureFilter filter = TextureFilter::Linear;

    bool valid() const {
        return width > 0 && height > 0 && rgba.size() == static_cast<size_t>(width) * height * 4;
    }
};

using TexturePtr = std::shared_ptr<const Texture>;

// A texture of w x h pixels filled by fn(x, y) -> RGBA bytes, for textures drawn by code.
template <class Fn>
TexturePtr MakeTexture(std::string name, int w, int h, Fn fn) {
    auto t = std::make_shared<Texture>();
    t->name = std::move(name);
    t->width = w;
    t->height = h;
    t->rgba.resize(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const auto px = fn(x, y);
            for (int c = 0; c < 4; ++c) t->rgba[(static_cast<size_t>(y) * w + x) * 4 + c] = px[c];
        }
    return t;
}

}  // namespace ft
