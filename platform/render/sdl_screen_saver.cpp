/*
 * Switches the screen saver on or off through SDL, which holds the setting itself, so the object
 * carries no state of its own.
 */
#include "platform/render/sdl_screen_saver.hpp"

#include <SDL.h>

namespace ft {
namespace {

class SdlScreenSaver final : public ScreenSaver {
public:
    void SetAllowed(bool allowed) override { allowed ? SDL_EnableScreenSaver() : SDL_DisableScreenSaver(); }
};

}  // namespace

std::unique_ptr<ScreenSaver> MakeSdlScreenSaver() {
    return std::make_unique<SdlScreenSaver>();
}

bool SdlScreenSaverAllowed() {
    return SDL_IsScreenSaverEnabled() == SDL_TRUE;
}

}  // namespace ft
