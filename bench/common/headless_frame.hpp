#pragma once
// One frame as the headless program runs it: input, the World, sound, then the null renderer.
#include "platform/audio/audio_system.hpp"
#include "platform/core/world.hpp"
#include "platform/input/input.hpp"
#include "platform/render/renderer.hpp"

namespace ft::bench {

inline void HeadlessFrame(World& world, Renderer& renderer, float seconds, Vec2 screen) {
    Input::BeginFrame();
    world.Frame(seconds);
    AudioSystem::Update();
    Input::EndFrame();
    renderer.Render(world, screen);
}

}  // namespace ft::bench
