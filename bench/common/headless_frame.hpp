#pragma once
// One frame as the headless program runs it: input, the World's frame, sound, the null renderer.
#include "platform/audio/audio_system.hpp"
#include "platform/core/world.hpp"
#include "platform/input/input.hpp"
#include "platform/render/renderer.hpp"

namespace ft {

inline void HeadlessFrame(World& world, Renderer& renderer, Vec2 screen, float seconds = 1.0f / 60.0f) {
    Input::BeginFrame();
    world.Frame(seconds);
    AudioSystem::Update();
    Input::EndFrame();
    renderer.Render(world, screen);
}

}  // namespace ft
