#include "platform/render/null_renderer.hpp"

#include "platform/render/camera.hpp"

namespace ft {

void NullRenderer::Render(World&, Vec2 windowSizePixels) {
    width_ = static_cast<int>(windowSizePixels.x);
    height_ = static_cast<int>(windowSizePixels.y);
    // Rays cast from presses must match the screen shape even when nothing is drawn.
    if (width_ > 0 && height_ > 0)
        for (Camera* c : Camera::allCameras()) c->aspect = windowSizePixels.x / windowSizePixels.y;
}

bool NullRenderer::ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) {
    if (width_ <= 0 || height_ <= 0) return false;
    rgba.assign(static_cast<size_t>(width_) * height_ * 4, 0);
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    width = width_;
    height = height_;
    return true;
}

}  // namespace ft
