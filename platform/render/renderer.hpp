#pragma once
// Draws the current scene of a World, then its interface, into the window; the program's loop owns it.
#include <cstdint>
#include <vector>

#include "platform/core/math.hpp"

namespace ft {

class World;
class ShadowGovernor;

// What the last Render() cost.
struct RenderStats {
    int drawCalls = 0;
    int instances = 0;  // mesh instances drawn (a batch of n counts n)
    int triangles = 0;
    int uiItems = 0;
    int particles = 0;
    int shadowCasters = 0;  // instances drawn into the sun's shadow map (none when shadows are off)
    int shadowMapSize = 0;
};

class Renderer {
public:
    virtual ~Renderer() = default;
    // One frame of the main camera's view, the interface on top, sized windowSizePixels.
    virtual void Render(World& world, Vec2 windowSizePixels) = 0;
    // The last frame as RGBA rows from the top; false (and nothing changed) when there is none.
    // Call it after Render and before the window swaps buffers.
    virtual bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) = 0;
    virtual RenderStats stats() const = 0;
    // What steps the sun's shadow by the frames' cost; null for a renderer that draws none.
    virtual ShadowGovernor* shadowGovernor() { return nullptr; }
};

}  // namespace ft
