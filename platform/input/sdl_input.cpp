/*
 * Drains SDL's event queue and splits it in two: key and left-button changes go into Input's own
 * queue, while quitting, focus, background and resize events become flags for the application
 * loop. PollSdlEvents hands each event to OnEvent, which passes keys to OnKey and window events to
 * OnWindow. Input shows none of it to the game until its next BeginFrame, so a frame sees only
 * what was polled before that call.
 */
#include "platform/input/sdl_input.hpp"

#include <SDL.h>

#include <optional>

#include "platform/input/input.hpp"

namespace ft {
namespace {

// Matches the symbol the keyboard layout gives, not the physical position, so Key::W is wherever
// the layout puts w. OnKey drops a key that yields nullopt.
std::optional<Key> KeyOf(SDL_Keycode code) {
    switch (code) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:  // Android's back key arrives as this
            return Key::Escape;
        case SDLK_SPACE:
            return Key::Space;
        case SDLK_UP:
            return Key::Up;
        case SDLK_DOWN:
            return Key::Down;
        case SDLK_LEFT:
            return Key::Left;
        case SDLK_RIGHT:
            return Key::Right;
        case SDLK_w:
            return Key::W;
        case SDLK_a:
            return Key::A;
        case SDLK_s:
            return Key::S;
        case SDLK_d:
            return Key::D;
        default:
            return std::nullopt;
    }
}

// Mouse coordinates are in window points; the game wants 0..1 of the window.
Vec2 Normalised(Uint32 windowId, int x, int y) {
    int w = 0, h = 0;
    if (SDL_Window* window = SDL_GetWindowFromID(windowId)) SDL_GetWindowSize(window, &w, &h);
    // The size also stays 0 by 0 when no window has that id, so this one check keeps both cases
    // out of the division.
    if (w <= 0 || h <= 0) return Vec2(0.0f);
    // In an 800 by 600 window, (400, 150) becomes (0.5, 0.25).
    return Vec2(static_cast<float>(x) / static_cast<float>(w), static_cast<float>(y) / static_cast<float>(h));
}

void OnKey(const SDL_KeyboardEvent& key, bool down) {
    // Without this, a key still held down after ReleaseAll would be pressed again by its next
    // repeat.
    if (key.repeat) return;  // held keys are held, not pressed again
    if (auto k = KeyOf(key.keysym.sym)) Input::InjectKey(*k, down);
}

void OnWindow(const SDL_WindowEvent& window, AppEvents& events) {
    switch (window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
            events.focusLost = true;
            Input::ReleaseAll();  // the key-up events will never reach us
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            events.focusGained = true;
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            events.resized = true;
            events.size = Vec2(static_cast<float>(window.data1), static_cast<float>(window.data2));
            break;
        default:
            break;
    }
}

void OnEvent(const SDL_Event& e, AppEvents& events) {
    switch (e.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            events.quit = true;
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            events.enteredBackground = true;
            Input::ReleaseAll();
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            events.enteredForeground = true;
            break;
        case SDL_KEYDOWN:
            OnKey(e.key, true);
            break;
        case SDL_KEYUP:
            OnKey(e.key, false);
            break;
        // On a phone SDL turns the first finger into these mouse events, so touch needs no code of its own.
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT)
                Input::InjectPointer(Normalised(e.button.windowID, e.button.x, e.button.y),
                                     e.type == SDL_MOUSEBUTTONDOWN);
            break;
        case SDL_MOUSEMOTION:
            // A drag has to report the button as down on every move, since false here would
            // release the pointer.
            Input::InjectPointer(Normalised(e.motion.windowID, e.motion.x, e.motion.y),
                                 (e.motion.state & SDL_BUTTON_LMASK) != 0);
            break;
        case SDL_WINDOWEVENT:
            OnWindow(e.window, events);
            break;
        default:
            break;
    }
}

}  // namespace

void PrepareSdlInput() {
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
}

void PollSdlEvents(AppEvents& events) {
    // A flag left over from the last call would make the loop react to it twice.
    events = AppEvents{};
    SDL_Event e;
    while (SDL_PollEvent(&e)) OnEvent(e, events);
}

}  // namespace ft
