/*
 * Opens links through SDL and shares text by putting it on the clipboard, logging a failure with
 * SDL's reason instead of returning it to the caller.
 */
#include <SDL.h>

#include "platform/core/log.hpp"
#include "platform/sdk/system_links.hpp"

namespace ft {
namespace {

class DesktopLinks : public SystemLinks {
protected:
    void Open(const std::string& url) override {
        // SDL returns 0 on success here and for the clipboard.
        if (SDL_OpenURL(url.c_str()) != 0)
            Log::Warning(std::string("links: the system could not open the address: ") + SDL_GetError());
    }
    void Share(const std::string& text) override {
        if (SDL_SetClipboardText(text.c_str()) != 0) {
            Log::Warning(std::string("links: the text could not be put on the clipboard: ") + SDL_GetError());
            return;
        }
        Log::Info("links: the text is on the clipboard, ready to paste");
    }
};

}  // namespace

std::unique_ptr<SystemLinks> MakeDesktopLinks() {
    return std::make_unique<DesktopLinks>();
}

}  // namespace ft
