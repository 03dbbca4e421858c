#pragma once
// The headless renderer: draws nothing, keeps the cameras' aspect current, and gives blank screenshots.
#include "platform/render/renderer.hpp"

namespace ft {

class NullRenderer : public Renderer {
public:
    void Render(World& world, Vec2 windowSizePixels) override;
    // An opaque black image of the last rendered size.
    bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) override;
    RenderStats stats() const override { return {}; }

private:
    int width_ = 0;
    int height_ = 0;
};

}  // namespace ft
