#pragma once
// How a surface looks. Materials are shared and mutable: a change of colour or texture offset shows
// on every renderer that holds the same material.
#include <memory>
#include <string>

#include "platform/core/math.hpp"
#include "platform/render/texture.hpp"

namespace ft {

class Material {
public:
    std::string name;
    Color color = Color::White();  // multiplies the texture
    TexturePtr mainTexture;        // optional
    Vec2 mainTextureOffset{0.0f};
    Vec2 mainTextureScale{1.0f};
    // Blended over the opaque scene with colour alpha, drawn back to front (glass).
    bool transparent = false;
    // Drawn at full colour, no lighting (glowing or painted-on surfaces).
    bool unlit = false;
    // Added to the lit colour.
    Color emission = Color::Black();
};

using MaterialPtr = std::shared_ptr<Material>;

// A fresh material of one colour.
inline MaterialPtr MakeMaterial(Color color, std::string name = {}) {
    auto m = std::make_shared<Material>();
    m->color = color;
    m->name = std::move(name);
    return m;
}

}  // namespace ft
