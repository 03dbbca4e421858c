/*
 * Turns a string into a tightly packed RGBA image through SDL_ttf. Render picks a font from a
 * cache filled on first use, lets the library lay out and draw the lines, then converts the
 * surface to a fixed byte order and copies it out. The constructor and destructor bracket the
 * library's use, and when its start fails Render returns false from then on.
 */
#include "platform/render/text_rasterizer.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <string>

#include "platform/core/log.hpp"

namespace ft {

namespace {
constexpr const char* kRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr int kMaxPixelSize = 512;  // a huge size from bad layout data would only waste memory
}  // namespace

TextRasterizer::TextRasterizer() {
    ready_ = TTF_Init() == 0;
    if (!ready_) Log::Error(std::string("Text rendering is off: ") + TTF_GetError());
}

TextRasterizer::~TextRasterizer() {
    // Fonts must be closed before TTF_Quit shuts the library down; failed opens left null entries
    // here.
    for (auto& [key, font] : fonts_)
        if (font) TTF_CloseFont(font);
    if (ready_) TTF_Quit();
}

TTF_Font* TextRasterizer::Font(int pixelSize, bool bold) {
    const auto key = std::make_pair(pixelSize, bold);
    // A hit may be null: a failed open is remembered too, so the disk is not tried again for that
    // size and weight.
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    TTF_Font* font = TTF_OpenFont(bold ? kBold : kRegular, pixelSize);
    if (!font && bold) font = TTF_OpenFont(kRegular, pixelSize);  // regular beats no text at all
    if (!font && !reportedMissing_) {
        Log::Error(std::string("Text rendering is off: cannot open ") + kRegular);
        reportedMissing_ = true;
    }
    fonts_[key] = font;
    return font;
}

bool TextRasterizer::Render(std::string_view text, int pixelSize, bool bold, int wrapWidth, int align,
                            RasterText& out) {
    if (!ready_ || text.empty()) return false;
    TTF_Font* font = Font(std::clamp(pixelSize, 1, kMaxPixelSize), bold);
    if (!font) return false;
    // The alignment is state kept in the cached font, so it is set before each drawing; otherwise
    // the previous caller's would remain.
    TTF_SetFontWrappedAlign(font, align == 1
                                      ? TTF_WRAPPED_ALIGN_CENTER
                                      : (align == 2 ? TTF_WRAPPED_ALIGN_RIGHT : TTF_WRAPPED_ALIGN_LEFT));
    const std::string s(text);  // SDL_ttf wants a terminated string
    SDL_Surface* raw = TTF_RenderUTF8_Blended_Wrapped(font, s.c_str(), SDL_Color{255, 255, 255, 255},
                                                      static_cast<Uint32>(std::max(wrapWidth, 0)));
    if (!raw) return false;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    if (!rgba) return false;
    out.width = rgba->w;
    out.height = rgba->h;
    out.rgba.resize(static_cast<size_t>(rgba->w) * rgba->h * 4);
    SDL_LockSurface(rgba);
    // Row by row, because a surface's pitch may exceed width * 4 while the output has no padding.
    for (int y = 0; y < rgba->h; ++y)
        std::copy_n(static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                    static_cast<size_t>(rgba->w) * 4, out.rgba.data() + static_cast<size_t>(y) * rgba->w * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return true;
}

}  // namespace ft
